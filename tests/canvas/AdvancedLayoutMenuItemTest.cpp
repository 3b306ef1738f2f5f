// The advanced layout editor against a real drop zone on a stand-in canvas: one line control
// per line, the counts and caps it shows, how a dragged or typed count and a lock click
// rewrite the zone and lay it out, when the owner hears that the canvas size changed, and
// zones whose lists do not match their line count.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorRowHost.h"
#include "canvas/AdvancedLayoutMenuItem.h"
#include "pages/IPageCanvas.h"
#include "platform/Desktop.h"

namespace {

// A canvas with a 1000 x 800 work area that counts the repaints it is asked for.
class StandInCanvas : public IPageCanvas {
 public:
  // Zones are sized in fractions of this rectangle, so 0.6 x 0.5 becomes 600 x 400.
  plat::Rect WorkArea() const override { return {0, 0, 1000, 800}; }
  std::int32_t CanvasWidth() const override { return 1000; }
  std::int32_t CanvasHeight() const override { return 800; }
  bool DynamicHeightMode() const override { return DynamicHeight; }
  std::shared_ptr<CanvasContent> ShownPage() const override { return nullptr; }
  void InvalidatePage() override { ++Invalidations; }

  bool DynamicHeight = false;
  int Invalidations = 0;
};

// The editor, its zone and the canvas are wired by Show, which a test calls once it knows how many
// images and lines it wants. Input then goes through the row's real child controls, and the
// results are read back from the zone as well as from those controls.
struct AdvancedLayoutTest : EditorRowHost {
  AdvancedLayoutTest() {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  }

  // The tests count on the zone not keeping the canvas alive: dropping this reference is how one
  // of them takes the canvas away.
  std::shared_ptr<StandInCanvas> canvas = std::make_shared<StandInCanvas>();
  DropZonePtr zone = std::make_shared<DropZone>();
  std::shared_ptr<AdvancedLayoutMenuItem> editor = AddRow<AdvancedLayoutMenuItem>();
  int sizeChanges = 0;

  void SetUp() override {
    editor->OnCanvasSizeChanged.Bind([this] { ++sizeChanges; });
  }
  // A zone of rows holding the images, laid out in the given number of lines, the given
  // lines locked at their dealt counts; then shown in the editor.
  void Show(int images, int lines, std::vector<int> lockedCounts = {}) {
    zone->SetParentCanvasLink(canvas);
    zone->Resize(0, 0, 0.6, 0.5);  // 600 x 400
    zone->LineStyle = 0;
    zone->DynamicLineCount = false;
    zone->LineCount = lines;
    // Images are appended, so calling Show twice on one zone would add them up. A test that loops
    // over Show needs a new zone per round.
    for (int i = 0; i < images; ++i) zone->ImageFrames.push_back(std::make_shared<ImageFrame>());
    zone->RowSizes = lockedCounts;
    // Both lists get the same length, as the editor shows no more lines than the shorter one
    // holds.
    zone->RowSizeLocked.assign(lockedCounts.size(), true);
    // The layout deals the images to the lines, and the editor reads those counts. It therefore
    // has to run before SetDropZone: 7 images in 3 lines are dealt as 3, 2, 2.
    zone->GenerateLayout();
    editor->SetDropZone(zone);
  }
  // The checked at() makes a missing line throw instead of reading past the list.
  AdvancedLayoutLine& Line(int i) { return *editor->Lines().at(std::size_t(i)); }
  FlatUISlider& Slider(int i) { return *Child<FlatUISlider>(Line(i)); }
  FlatUITextField& Field(int i) { return *Child<FlatUITextField>(Line(i)); }
  std::vector<int> Counts() const { return zone->RowSizes; }
  std::vector<bool> Locks() const { return zone->RowSizeLocked; }
  // The cap is what a line could hold at most: the images, less the counts of the other locked
  // lines, less one for each other unlocked line. With 7 images in 3 free lines that is 7 - 1 - 1
  // = 5.
  std::vector<int> Caps() {
    std::vector<int> caps;
    for (const auto& line : editor->Lines()) caps.push_back(Child<FlatUISlider>(*line)->UpperCap);
    return caps;
  }
  // What the line controls show: their counts and lock states.
  std::vector<int> ShownCounts() {
    std::vector<int> shown;
    // Reads the text the user sees, not the zone, so a control that was not refreshed after an
    // edit shows up here. A text that is not a number makes stoi throw and fails the test.
    for (const auto& line : editor->Lines())
      shown.push_back(std::stoi(std::string(Child<FlatUITextField>(*line)->Text)));
    return shown;
  }
};

TEST_F(AdvancedLayoutTest, OneLineControlPerLineStackedTwentyFourPixelsApart) {
  Show(7, 3);
  ASSERT_EQ(3u, editor->Lines().size());
  EXPECT_EQ(72, editor->Height());
  EXPECT_EQ(AdvancedLayoutMenuItem::kToolTip, editor->ToolTip);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i, Line(i).Index);
    EXPECT_EQ(24 * i, Line(i).Top());
    EXPECT_EQ(24, Line(i).Height());
    EXPECT_EQ(170, Field(i).Left());
    EXPECT_EQ(2, Field(i).Top());
    EXPECT_EQ(2, Field(i).LimitText);
    EXPECT_EQ(9, Slider(i).Left());
    EXPECT_EQ(7, Slider(i).Top());
    EXPECT_EQ(128, Slider(i).Width());
    // The icon follows the slider by two pixels: 9 + 128 + 2 = 139.
    EXPECT_EQ(139, Line(i).LockPicLeft());
    EXPECT_EQ(2, Line(i).LockPicTop());
  }
}

TEST_F(AdvancedLayoutTest, TheLinesShowTheZoneCountsWithTheirRangeAndCaps) {
  Show(7, 3);
  EXPECT_EQ((std::vector<int>{3, 2, 2}), ShownCounts());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(1, Slider(i).Minimum);
    // The range ends one above the cap of 5, so the cap and not the end of the slider is what
    // holds the count down.
    EXPECT_EQ(6, Slider(i).Maximum);
    EXPECT_FALSE(Line(i).Locked());
  }
  EXPECT_EQ((std::vector<int>{5, 5, 5}), Caps());
  EXPECT_EQ(0, canvas->Invalidations);
}

TEST_F(AdvancedLayoutTest, ADraggedCountLocksTheLineAndTheOthersShareTheRest) {
  Show(7, 3);
  DragTo(Slider(2), 3);
  EXPECT_EQ((std::vector<int>{2, 2, 3}), Counts());
  EXPECT_EQ((std::vector<bool>{false, false, true}), Locks());
  EXPECT_EQ((std::vector<int>{2, 2, 3}), ShownCounts());
  EXPECT_EQ((std::vector<int>{3, 3, 5}), Caps());
  EXPECT_TRUE(Line(2).Locked());
  EXPECT_FALSE(zone->DynamicLineCount);
  EXPECT_FALSE(zone->LayoutInvalid);
  EXPECT_EQ(1, canvas->Invalidations);
}

TEST_F(AdvancedLayoutTest, PressingTheBallWithoutMovingItChangesNothing) {
  Show(7, 3);
  // One pixel into the ball, so the press takes hold of it without asking for another value.
  const int x = Slider(1).AbsoluteLeft() + Slider(1).SliderPosition() + 1;
  const int y = Slider(1).AbsoluteTop() + 5;
  ASSERT_TRUE(surface.MouseDown(x, y));
  surface.MouseUp(x, y);
  EXPECT_EQ((std::vector<bool>{false, false, false}), Locks());
  EXPECT_FALSE(Line(1).Locked());
  EXPECT_EQ(0, canvas->Invalidations);
}

TEST_F(AdvancedLayoutTest, WhenEveryLineIsLockedTheFirstOtherLineIsFreed) {
  Show(7, 3);
  for (int i = 0; i < 3; ++i) ClickAt(Line(i), Line(i).LockPicLeft(), Line(i).LockPicTop());
  EXPECT_EQ((std::vector<bool>{true, true, true}), Locks());
  EXPECT_EQ((std::vector<int>{3, 2, 2}), Counts());
  EXPECT_EQ((std::vector<int>{3, 2, 2}), Caps());  // no spare image is left
  DragTo(Slider(2), 1);
  EXPECT_EQ((std::vector<int>{4, 2, 1}), Counts());
  EXPECT_EQ((std::vector<bool>{false, true, true}), Locks());

  // Clicks just the line that was freed, since a click on a locked line would unlock it.
  for (int i = 0; i < 3; ++i)
    if (!Line(i).Locked()) ClickAt(Line(i), Line(i).LockPicLeft(), Line(i).LockPicTop());
  DragTo(Slider(0), 3);  // line 0 changed: line 1 absorbs the difference
  EXPECT_EQ((std::vector<bool>{true, false, true}), Locks());
  EXPECT_EQ((std::vector<int>{3, 3, 1}), Counts());
}

// There is no other line to take the remaining 3 images, so the dragged line itself is freed again
// and goes back to 5.
TEST_F(AdvancedLayoutTest, ASingleLineAlwaysEndsHoldingEveryImage) {
  Show(5, 1);
  EXPECT_EQ(6, Slider(0).Maximum);
  EXPECT_EQ(std::vector<int>{5}, Caps());
  DragTo(Slider(0), 2);
  EXPECT_EQ(std::vector<int>{5}, Counts());
  EXPECT_EQ(std::vector<bool>{false}, Locks());
}

// Text that is no number counts as 0 and is raised to 1, and 99 is lowered to the cap of 5. The
// other lines then share the rest: a 1 leaves 6 as 3 and 3, a 4 leaves 3 as 1 and 2.
TEST_F(AdvancedLayoutTest, ATypedCountIsHeldToOneAndTheLineCap) {
  Show(7, 3);
  struct Case {
    const char* typed;
    std::vector<int> counts;
  } cases[] = {
      {"", {1, 3, 3}},   {"0", {1, 3, 3}},  {"-3", {1, 3, 3}},
      {"ab", {1, 3, 3}}, {"99", {5, 1, 1}},  // never more than leaves one image per line
      {"4", {4, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The previous case has rewritten both lists, so they are put back to the dealt state and the
    // editor reads them again.
    zone->RowSizes = {3, 2, 2};
    zone->RowSizeLocked = {false, false, false};
    editor->SetDropZone(zone);
    if (std::string(c.typed).empty()) Field(0).Text = "5";  // something to erase
    Type(Field(0), c.typed);
    EXPECT_EQ(c.counts, Counts());
    EXPECT_TRUE(zone->RowSizeLocked[0]);
    EXPECT_EQ(c.counts, ShownCounts());
  }
}

// The icon's square is 20 x 20 with its far edges excluded: offsets 0 and 19 hit, offset 20 misses
// on either axis. A miss is declined and causes no repaint, a hit causes one.
TEST_F(AdvancedLayoutTest, TheLockIconTogglesTheLineInsideItsSquareOnly) {
  Show(7, 3);
  auto& line = Line(1);
  EXPECT_FALSE(ClickAt(line, line.LockPicLeft() + 20, line.LockPicTop() + 5));
  EXPECT_FALSE(ClickAt(line, line.LockPicLeft() + 5, line.LockPicTop() + 20));
  EXPECT_EQ(0, canvas->Invalidations);
  EXPECT_TRUE(ClickAt(line, line.LockPicLeft(), line.LockPicTop()));
  EXPECT_EQ((std::vector<bool>{false, true, false}), Locks());
  EXPECT_EQ((std::vector<int>{3, 2, 2}), Counts());  // fixing a line keeps its count
  EXPECT_TRUE(ClickAt(line, line.LockPicLeft() + 19, line.LockPicTop() + 19));
  EXPECT_EQ((std::vector<bool>{false, false, false}), Locks());
  EXPECT_EQ(2, canvas->Invalidations);
}

TEST_F(AdvancedLayoutTest, TheOwnerHearsOfEveryChangeOnlyInDynamicHeightMode) {
  struct Case {
    bool dynamicHeight;
    // Three, because a drag, a typed count and a lock click are one change each.
    int heard;
  } cases[] = {{false, 0}, {true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dynamicHeight);
    zone = std::make_shared<DropZone>();
    canvas->DynamicHeight = c.dynamicHeight;
    sizeChanges = 0;
    Show(7, 3);
    DragTo(Slider(2), 3);
    Type(Field(0), "1");
    ClickAt(Line(1), Line(1).LockPicLeft(), Line(1).LockPicTop());
    EXPECT_EQ(c.heard, sizeChanges);
  }
}

TEST_F(AdvancedLayoutTest, AZoneWithoutLineSizesGivesNoLines) {
  Show(0, 0);
  EXPECT_TRUE(editor->Lines().empty());
  EXPECT_EQ(0, editor->Height());
}

// Three sizes but two lock states give two lines, whatever LineCount says. The third size has no
// control, and editing a shown line must leave it as it was.
TEST_F(AdvancedLayoutTest, OnlyLinesBothListsHoldAreShownAndEdited) {
  // A zone without images keeps whatever lists it was loaded with.
  zone->LineCount = 4;
  zone->RowSizes = {2, 3, 1};
  zone->RowSizeLocked = {true, false};
  editor->SetDropZone(zone);
  ASSERT_EQ(2u, editor->Lines().size());
  EXPECT_EQ(48, editor->Height());
  EXPECT_EQ(1, Slider(0).Maximum);  // no images: still a range of one
  EXPECT_EQ((std::vector<int>{2, 3}), ShownCounts());
  ClickAt(Line(1), Line(1).LockPicLeft(), Line(1).LockPicTop());
  EXPECT_EQ((std::vector<bool>{true, true}), Locks());
  EXPECT_EQ((std::vector<int>{2, 3, 1}), Counts());
}

// The count and the lock are written first and do not need the canvas. The new layout does, so the
// zone stays marked as invalid, where the same drag with a canvas clears that mark.
TEST_F(AdvancedLayoutTest, WithoutItsCanvasTheEditorStillWritesTheZone) {
  Show(7, 3);
  canvas.reset();
  DragTo(Slider(1), 3);
  EXPECT_EQ(3, zone->RowSizes[1]);
  EXPECT_TRUE(zone->RowSizeLocked[1]);
  EXPECT_TRUE(zone->LayoutInvalid);
  EXPECT_EQ(0, sizeChanges);
}

}  // namespace
