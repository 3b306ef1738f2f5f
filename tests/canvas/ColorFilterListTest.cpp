// The colour-filter list under a control's bar: its rows and what each writes, where it
// opens, opening and closing, and the zone and frame edits with their undo points.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ManualHistory.h"
#include "canvas/CanvasSelectionControl.h"
#include "canvas/ColorFilterList.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuPanel.h"
#include "pages/StampraLook.h"
#include "projects/History.h"

namespace {

using Filter = ColorFilterList::Filter;

constexpr plat::Color kOrange = plat::Color::RGB(200, 100, 50);
// The three channels are equal, so this is a plain grey. The redraw test compares against it with
// a tolerance of one step per channel.
constexpr plat::Color kOrangeInBw1 = plat::Color::RGB(124, 124, 124);

using canvastest::ManualHistory;

// The numbers are written out because they are what a zone or frame holds in RecolorType. They do
// not follow the captions: Sepia 1 is 6 and Sepia 2 is 5. A caption that matches no filter, such
// as "Sepia" without a number or an empty one, gives 0.
TEST(ColorFilterCaptions, EachCaptionNamesItsStoredValue) {
  const struct {
    std::string caption;
    std::int32_t value;
  } cases[] = {
      {"Original Color", 8},  {"Black & White 1", 1},
      {"Black & White 2", 2}, {"Black & White 3", 3},
      {"Black & White 4", 4}, {"Sepia 1", 6},
      {"Sepia 2", 5},         {"Sepia 3", 7},
      {"Sepia", 0},           {"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value, static_cast<std::int32_t>(ColorFilterList::FilterOfCaption(c.caption)))
        << c.caption;
}

// "Black & White 4" can still be looked up by caption but has no row. Caption and filter are
// stored separately in a row, so this ties them together; the size is asserted first because the
// loop indexes both lists.
TEST(ColorFilterCaptions, SevenRowsInOrderEachCarryingTheValueItsCaptionNames) {
  const std::vector<std::string> captions = {
      "Original Color", "Black & White 1", "Black & White 2", "Black & White 3",
      "Sepia 1",        "Sepia 2",         "Sepia 3"};
  const auto& rows = ColorFilterList::Rows();
  ASSERT_EQ(captions.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(captions[i], rows[i].caption());
    EXPECT_EQ(ColorFilterList::FilterOfCaption(captions[i]), rows[i].filter) << captions[i];
  }
}

// A control whose 400 x 40 bar sits on a hosted canvas's root at (100, 50), over a zone of
// three frames that each carry a filter of their own.
struct ColorFilter : canvastest::HostedCanvasTest {
  std::shared_ptr<CanvasSelectionControl> mControl = std::make_shared<CanvasSelectionControl>();
  // The button is never added to the widget tree. Its left edge and width, measured within the
  // bar, are what the placement cases vary.
  MiniMenuButton mButton{40, 40};
  DropZonePtr mZone;
  std::vector<ImagePtr> mImages;
  std::unique_ptr<ManualHistory> mHistory;
  std::vector<Filter> mChosen;

  // The history is created last, after the zone has its starting filter, so the undo test can
  // expect a total of exactly 1 after its first choice.
  ColorFilter() {
    mControl->Menu = std::make_shared<MiniMenu>(0, 0);
    mHost->FlatUI->AddChild(mControl->Menu);
    PlaceMenu(50);
    mButton.SetLeft(180);
    mZone = canvastest::AddZone(*mPage, 0.1, 0.1, 0.5, 0.5);
    // Frames start at 10, 70 and 130 in the zone and are 50 wide, so they never overlap and each
    // centre pixel belongs to one frame.
    for (int i = 0; i < 3; ++i) {
      mImages.push_back(canvastest::SolidImage(20, 20, kOrange));
      auto frame = canvastest::AddFrame(mZone, 10 + 60 * i, 10, 50, 50, mImages.back());
      frame->RecolorType = static_cast<std::int32_t>(Filter::Sepia20);
    }
    mZone->SetRecolorType(static_cast<std::int32_t>(Filter::Greyscale0));
    mHistory = std::make_unique<ManualHistory>();
  }
  // The history goes first, while the zone, the control and the canvas still exist; the base
  // destructor closes the canvas afterwards.
  ~ColorFilter() override { mHistory.reset(); }

  void PlaceMenu(int top) {
    auto& m = *mControl->Menu;
    m.SetLeft(100);
    m.SetTop(top);
    m.SetWidth(400);
    m.SetHeight(40);
  }
  // Returns true when the call leaves a list open and false when it closed one. The callback only
  // records the choice, so a row pressed through it would not close the list.
  bool Toggle(bool liftAboveHost = false) {
    return ColorFilterList::Toggle(
        *mControl, mButton, [this](Filter f) { mChosen.push_back(f); }, liftAboveHost);
  }
  // The colour the window shows at the centre of a frame after a paint.
  plat::Color Shown(std::size_t frameIndex) {
    // Pending paints run first, otherwise the pixel would still show the picture from before the
    // edit. Read colours only with the list closed: with the bar at its default place the open
    // list covers the third frame's centre at (255, 135).
    mSurface.PaintPending();
    const auto& f = *mZone->ImageFrames.at(frameIndex);
    const int x = mCanvas->AbsoluteLeft() + int(mZone->Left() + f.Left() + f.Width() / 2);
    const int y = mCanvas->AbsoluteTop() + int(mZone->Top() + f.Top() + f.Height() / 2);
    return mSurface.Screen()->Pixel(x, y);
  }
  // Despite the name, this fills every cache with a 1 x 1 placeholder. A null cache after an edit
  // then proves that the edit cleared it, and a non-null one that it was left alone.
  void DropAllCaches() {
    for (const auto& frame : mZone->ImageFrames) frame->ImageCache = plat::Picture::Create(1, 1);
    mZone->ImagesCache = plat::Picture::Create(1, 1);
  }
};

TEST_F(ColorFilter, OpensAFreshListOfSevenRowsUnderTheBar) {
  ASSERT_TRUE(Toggle());
  auto list = mControl->DropDown();
  ASSERT_TRUE(list);
  EXPECT_EQ("ColorFilter", list->IdString);
  EXPECT_EQ(mControl->Menu, list->Parent());
  // The list is a child of the bar, so its position is relative to it: the bar's height of 40 plus
  // a gap of 3.
  EXPECT_EQ(40 + 3, list->Top());
  EXPECT_EQ(160, list->Width());
  EXPECT_EQ(4 + 7 * 32, list->Height());
  ASSERT_EQ(7u, list->Buttons.size());
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(ColorFilterList::Rows()[i].caption(), list->Buttons[i]->Text);
    EXPECT_EQ(160, list->Buttons[i]->Width());
  }
}

TEST_F(ColorFilter, TheButtonClosesItsOwnListAndReplacesAnyOther) {
  // A list with a different IdString is open, so the press has to replace it and detach it from
  // the tree instead of just closing it.
  auto other = std::make_shared<SubMenuPanel>();
  other->IdString = "Alignment";
  mControl->SetDropDown(other);
  ASSERT_TRUE(Toggle());
  const auto first = mControl->DropDown();
  EXPECT_EQ("ColorFilter", first->IdString);
  EXPECT_EQ(nullptr, other->Parent());
  EXPECT_FALSE(Toggle());
  EXPECT_EQ(nullptr, mControl->DropDown());
  EXPECT_EQ(nullptr, first->Parent());
  ASSERT_TRUE(Toggle());
  // Holding the closed list in first keeps its address from being reused, so unequal pointers
  // really mean a new object.
  EXPECT_NE(first, mControl->DropDown());  // built afresh
}

// The wanted left is the button's centre less half the list's 160, then limited to 0 at one end
// and 400 - 160 - 40 - 1 = 199 at the other. A button at 300 asks for 300 + 20 - 80 = 240 and gets
// 199.
TEST_F(ColorFilter, ListIsCentredUnderTheButtonButKeptWithinTheBar) {
  // The bar is 400 wide and 40 high with a spacing of 1: the rightmost left is 199.
  const struct {
    int buttonLeft, buttonWidth, left;
  } cases[] = {
      {0, 40, 0},      // near the left end
      {50, 40, 0},     // 70 - 80 is below the bar's edge
      {100, 40, 40},   // centred: 120 - 80
      {101, 41, 41},   // 141.5 - 80 drops its fraction
      {180, 40, 120},  // centred
      {300, 40, 199},  // near the right end
      {360, 40, 199},
  };
  for (const auto& c : cases) {
    mButton.SetLeft(c.buttonLeft);
    mButton.SetWidth(c.buttonWidth);
    // Toggle closes a list of its own that is still open and returns false, so the one from the
    // previous case must go first.
    mControl->SetDropDown(nullptr);
    ASSERT_TRUE(Toggle());
    EXPECT_EQ(c.left, mControl->DropDown()->Left()) << c.buttonLeft;
  }
}

// At bar top 829 the list ends at 829 + 43 + 228 = 1100, which still fits; at 830 it would end at
// 1101. Above the bar its top is -(228 + 3) = -231, which keeps the same gap of 3.
TEST_F(ColorFilter, AFramesListGoesAboveTheBarOnlyWhenItWouldPassTheHostsBottom) {
  // The host is 1100 high; a list below a bar at top t ends at t + 40 + 3 + 228.
  const struct {
    int menuTop;
    bool lift;
    int top;
  } cases[] = {
      {50, true, 43},     // room below
      {829, true, 43},    // ends exactly at the bottom edge
      {830, true, -231},  // one pixel past: above the bar
      {900, false, 43},   // a zone's list always stays below
  };
  for (const auto& c : cases) {
    PlaceMenu(c.menuTop);
    mControl->SetDropDown(nullptr);
    ASSERT_TRUE(Toggle(c.lift));
    EXPECT_EQ(c.top, mControl->DropDown()->Top()) << c.menuTop;
  }
}

TEST_F(ColorFilter, PressingARowHandsItsValueToTheControlAndMayCloseTheList) {
  // The control closes the list from inside the row's own press.
  const auto& rows = ColorFilterList::Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    mControl->SetDropDown(nullptr);
    mChosen.clear();
    // The fixture's Toggle is not used here because its callback leaves the list open. Closing
    // from inside the callback can release the row whose press is still being handled, and that
    // must not break the press.
    ASSERT_TRUE(ColorFilterList::Toggle(
        *mControl, mButton,
        [this](Filter f) {
          mChosen.push_back(f);
          mControl->SetDropDown(nullptr);
        },
        false));
    // Only the widget tree holds the list and its rows during the press.
    const auto& row = *mControl->DropDown()->Buttons[i];
    // The point is worked out before the press, since the row may no longer exist once the
    // callback has closed the list.
    const int x = row.AbsoluteLeft() + 10, y = row.AbsoluteTop() + 10;
    EXPECT_TRUE(mSurface.MouseDown(x, y));
    mSurface.MouseUp(x, y);
    // Checked after the mouse button is up as well, so press and release together must give
    // exactly one choice.
    ASSERT_EQ(1u, mChosen.size()) << i;
    EXPECT_EQ(rows[i].filter, mChosen[0]);
    EXPECT_EQ(nullptr, mControl->DropDown());
  }
}

TEST_F(ColorFilter, AZoneFilterResetsEveryFrameAndDropsTheCachedPictures) {
  const struct {
    Filter filter;
    bool withLook;
  } cases[] = {
      {Filter::Sepia15, false},
      {Filter::OriginalColor, true},
      {Filter::Greyscale0, false},  // the filter already in force
      {Filter::Sepia10, true},
  };
  for (const auto& c : cases) {
    auto look = std::make_shared<StampraLook>();
    // The look starts with a filter that no case applies, so it shows whether the look was
    // written. It must change only when it is passed in.
    look->RecolorType = Filter::Greyscale2;
    for (const auto& frame : mZone->ImageFrames)
      frame->RecolorType = static_cast<std::int32_t>(Filter::Sepia20);
    DropAllCaches();
    ASSERT_TRUE(Toggle());
    const auto points = mHistory->Points();
    // Without this wait the edit could merge with the previous round's, which has the same change
    // type, and add no undo point.
    mHistory->Advance(200);
    ColorFilterList::ApplyToZone(*mControl, *mZone, c.withLook ? look.get() : nullptr, c.filter);
    EXPECT_EQ(points + 1, mHistory->Points());
    EXPECT_EQ(mZone->Id->GuidString() + " ColorFilter", History::Instance().LastChangeType());
    EXPECT_EQ(nullptr, mControl->DropDown());
    EXPECT_EQ(static_cast<std::int32_t>(c.filter), mZone->RecolorType);
    EXPECT_EQ(c.withLook ? c.filter : Filter::Greyscale2, look->RecolorType);
    EXPECT_EQ(nullptr, mZone->ImagesCache);
    for (const auto& frame : mZone->ImageFrames) {
      // Zero clears the frame's own filter, so the frame follows the zone's again.
      EXPECT_EQ(0, frame->RecolorType);
      EXPECT_EQ(nullptr, frame->ImageCache);
    }
  }
}

TEST_F(ColorFilter, AFrameFilterSetsThatFrameAlone) {
  const auto& target = mZone->ImageFrames[1];
  const struct {
    Filter filter;
  } cases[] = {{Filter::OriginalColor}, {Filter::Greyscale1}, {Filter::Sepia20}};
  for (const auto& c : cases) {
    DropAllCaches();
    ASSERT_TRUE(Toggle(true));
    mHistory->Advance(200);
    const auto points = mHistory->Points();
    ColorFilterList::ApplyToFrame(*mControl, *target, c.filter);
    EXPECT_EQ(points + 1, mHistory->Points());
    // Unlike a zone edit, a frame edit records an empty change type.
    EXPECT_EQ("", History::Instance().LastChangeType());
    EXPECT_EQ(nullptr, mControl->DropDown());
    EXPECT_EQ(static_cast<std::int32_t>(c.filter), target->RecolorType);
    EXPECT_EQ(nullptr, target->ImageCache);
    // The zone's cached picture contains the changed frame, so it has to go too, while the other
    // frames keep their own caches.
    EXPECT_EQ(nullptr, mZone->ImagesCache);
    EXPECT_EQ(static_cast<std::int32_t>(Filter::Greyscale0), mZone->RecolorType);
    EXPECT_EQ(static_cast<std::int32_t>(Filter::Sepia20), mZone->ImageFrames[0]->RecolorType);
    EXPECT_NE(nullptr, mZone->ImageFrames[0]->ImageCache);
  }
}

// The counts are running totals over one sequence. A choice 200 ms after the last one adds a
// point, and one after 50 ms joins the previous point. Repeats apply the same filter again, so a
// point is added even when the value does not change.
TEST_F(ColorFilter, EveryChoiceIsItsOwnUndoStepOutsideTheMergeWindow) {
  const struct {
    const char* what;
    bool onZone;
    int msBefore;
    std::size_t points;  // undo points after it
  } sequence[] = {
      {"zone", true, 200, 1},
      {"zone again", true, 200, 2},
      {"zone quickly", true, 50, 2},
      {"frame", false, 200, 3},
      {"frame again", false, 200, 4},
      {"frame quickly", false, 50, 4},
      {"zone after frame", true, 200, 5},
  };
  for (const auto& s : sequence) {
    mHistory->Advance(s.msBefore);
    // This also checks that the previous choice closed its list; had it stayed open, Toggle would
    // close it and return false.
    ASSERT_TRUE(Toggle());
    if (s.onZone)
      ColorFilterList::ApplyToZone(*mControl, *mZone, nullptr, Filter::Sepia10);
    else
      ColorFilterList::ApplyToFrame(*mControl, *mZone->ImageFrames[0], Filter::Greyscale1);
    EXPECT_EQ(s.points, mHistory->Points()) << s.what;
  }
}

// Each step builds on the one before. Original Color on frame 1 overrides the zone's grey for that
// frame alone, and the later zone-wide Original Color also wipes the filter given to frame 0 in
// between.
TEST_F(ColorFilter, TheCanvasRedrawsTheFramesWithTheChosenFilter) {
  const struct {
    const char* caption;
    int frame;  // -1: the whole zone
    plat::Color shown[3];
  } sequence[] = {
      {"Black & White 1", -1, {kOrangeInBw1, kOrangeInBw1, kOrangeInBw1}},
      {"Original Color", 1, {kOrangeInBw1, kOrange, kOrangeInBw1}},
      {"Black & White 1", 0, {kOrangeInBw1, kOrange, kOrangeInBw1}},
      {"Original Color", -1, {kOrange, kOrange, kOrange}},
      {"Black & White 1", 2, {kOrange, kOrange, kOrangeInBw1}},
  };
  for (const auto& s : sequence) {
    // The caches must hold the old colours here, or a choice that failed to clear them would go
    // unnoticed.
    Shown(0);  // every frame drawn and cached with the filter before the choice
    ASSERT_TRUE(Toggle());
    const Filter filter = ColorFilterList::FilterOfCaption(s.caption);
    if (s.frame < 0)
      ColorFilterList::ApplyToZone(*mControl, *mZone, nullptr, filter);
    else
      ColorFilterList::ApplyToFrame(*mControl, *mZone->ImageFrames[std::size_t(s.frame)], filter);
    for (std::size_t i = 0; i < 3; ++i) {
      const plat::Color got = Shown(i);
      // The effects round on their own; one step either way is the same colour.
      EXPECT_NEAR(s.shown[i].Red(), got.Red(), 1)
          << s.caption << " on " << s.frame << ", frame " << i;
      EXPECT_NEAR(s.shown[i].Green(), got.Green(), 1) << s.caption << " on " << s.frame;
      EXPECT_NEAR(s.shown[i].Blue(), got.Blue(), 1) << s.caption << " on " << s.frame;
    }
  }
}

}  // namespace
