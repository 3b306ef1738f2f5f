// The album view's commands: adding and paging through spreads, duplicating spreads and
// drop zones, the new text box, layouts, background, undo and redo, and the share picture.

#include <set>
#include <vector>

#include "AlbumVovovodaViewTestSupport.h"
#include "canvas/DropZoneControl.h"
#include "foundation/EventCode.h"
#include "foundation/EventDelegate.h"
#include "pages/CanvasText.h"
#include "pages/PageItemControls.h"
#include "platform/Keys.h"
#include "shell/MenuCommands.h"

namespace {

using AlbumViewCommandsTest = AlbumVovovodaViewTest;

// Reads the index stored in the page objects, in list order. Compared with Positions, it shows
// whether an insertion renumbered the pages behind it as well.
std::vector<std::int32_t> PageIndexes(const Album& album) {
  std::vector<std::int32_t> indexes;
  for (const auto& page : album.Pages) indexes.push_back(page->PageIndex);
  return indexes;
}

// Builds the expected indexes 0 to count - 1, so a count of 3 gives 0, 1, 2 and a count of 0 gives
// an empty list.
std::vector<std::int32_t> Positions(std::size_t count) {
  std::vector<std::int32_t> positions;
  for (std::size_t i = 0; i < count; ++i) positions.push_back(static_cast<std::int32_t>(i));
  return positions;
}

TEST_F(AlbumViewCommandsTest, ANewSpreadFollowsThePageShownButStaysInsideTheSinglePages) {
  // Kinds and After spell an album with one letter per page: C for the cover, S for a single page,
  // D for a spread. Expected is the index at which the new spread has to land.
  struct Case {
    const char* Kinds;
    std::size_t Shown;
    std::size_t Expected;
    const char* After;
  };
  // The plain rule is the index after the page shown, bent where that would part a single page
  // from its end of the album. From the cover of CSDDDS, index 1 would come before the single
  // first page, so the spread lands at 2. From page 5, index 6 would follow the single last page,
  // so it lands at 5 and the last page moves to 6.
  const Case cases[] = {
      {"CSDDDS", 0, 2, "CSDDDDS"},  // the cover: after the single first page
      {"CSDDDS", 1, 2, "CSDDDDS"},  // the single first page
      {"CSDDDS", 3, 4, "CSDDDDS"},  // the second spread
      {"CSDDDS", 5, 5, "CSDDDDS"},  // the single last page: before it
      {"SDDS", 0, 1, "SDDDS"},      // no cover: after the single first page
      {"CDD", 0, 1, "CDDD"},        // a cover and spreads only
      {"CSS", 0, 2, "CSDS"},        // a cover and the two single pages only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Kinds) + " showing page " + std::to_string(c.Shown));
    MakeAlbum(c.Kinds);
    ShowInDesigner(c.Shown);
    AddSpread();
    // The kinds read the same whichever D is the new one, so this alone can't tell where the
    // spread went. The checks of the shown page and of the undo subject below pin it to the
    // expected index.
    EXPECT_EQ(Kinds(), c.After);
    const auto& added = mAlbum->Pages.at(c.Expected);
    EXPECT_EQ(added->PageType, AlbumPage::kDouble);
    EXPECT_TRUE(added->Children.empty());
    EXPECT_EQ(Shown(), added);
    // Pages behind the insertion move up by one, and their stored indexes have to move with them.
    // Seven pages must read 0 to 6 with no gap or repeat.
    EXPECT_EQ(PageIndexes(*mAlbum), Positions(mAlbum->Pages.size()));
    EXPECT_EQ(History::Instance().Subject, added) << "the new spread is the undo subject";
    // The planner's tiles follow the album at once.
    EXPECT_EQ(mView->PlannerView->Pages.at(c.Expected)->Content, added);
  }
}

TEST_F(AlbumViewCommandsTest, PagingWrapsAroundEveryKindOfPage) {
  MakeAlbum("CSDS");
  ShowInDesigner(0);
  PreviousPage();
  EXPECT_EQ(Shown(), mAlbum->Pages[3]) << "from the cover to the single last page";
  NextPage();
  EXPECT_EQ(Shown(), mAlbum->Pages[0]) << "from the last page to the cover";
  // The step before ended on the cover, so the loop starts at 1 and walks the single page, the
  // spread and the last page in turn.
  for (std::size_t i = 1; i < 4; ++i) {
    NextPage();
    EXPECT_EQ(Shown(), mAlbum->Pages[i]);
  }
  // Each page turn makes a new history for the page shown: nothing to undo right after.
  EXPECT_EQ(History::Instance().Subject, Shown());
  // The count is taken after several page turns, so it also shows that turning a page is not
  // itself something to undo.
  EXPECT_EQ(UndoPoints(), 0u);
}

// Collects the ids of a page so that a page and its copy can be compared as two sets.
class DuplicateTest : public AlbumViewCommandsTest {
 protected:
  // The ids of a page, its zones, their frames and its texts.
  static std::set<std::string> Ids(const CanvasContent& page) {
    // The ids go in as strings, so two id objects with equal values count as the same id. Being a
    // set, it also merges repeats within one page; it serves to compare two pages, not to find
    // repeats inside one.
    std::set<std::string> ids{page.Id->GuidString()};
    for (const auto& item : page.Children) {
      if (auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
        ids.insert(zone->Id->GuidString());
        for (const auto& frame : zone->ImageFrames) ids.insert(frame->Id->GuidString());
      } else if (auto text = std::dynamic_pointer_cast<CanvasText>(item)) {
        // An item that is neither a zone nor a text fails both casts and adds nothing to the set.
        ids.insert(text->Id->GuidString());
      }
    }
    return ids;
  }
};

TEST_F(DuplicateTest, ASpreadIsCopiedRightAfterItselfWithEmptyFrames) {
  MakeAlbum("CSDDDS");
  // The reference is to the page object, not to its slot in the list, so it stays valid when the
  // duplicate is inserted into Pages.
  auto& source = *mAlbum->Pages[4];
  // Two zones with two frames and one frame make the frame counts differ, so a copy that swapped
  // the zones or evened out their frames would be noticed.
  AddZone(source, {MakeImage(300, 200), MakeImage(200, 300)}, 0, 0, 0.5, 1);
  AddZone(source, {MakeImage(300, 200)}, 0.5, 0, 0.5, 1);
  auto text = CanvasText::ForPage(source.Id);
  text->Text = "Summer";
  source.Children.push_back(text);
  Activate();
  Advance(500);
  // The command works on the tile selected in the planner, here the third spread, so the selection
  // has to be set first.
  mView->PlannerView->SetSelectedPageIndex(4);
  mView->DuplicateSpread();
  ASSERT_EQ(Kinds(), "CSDDDDS") << "before the single last page";
  EXPECT_EQ(UndoPoints(), 1u);
  const auto& copy = *mAlbum->Pages[5];
  EXPECT_EQ(FramesPerZone(copy), FramesPerZone(source));
  // ImagesOn gives one entry per frame, with null for an empty one. The parentheses build a list
  // of three null entries, one for each frame of the copy.
  EXPECT_EQ(ImagesOn(copy), (std::vector<std::shared_ptr<Image>>(3, nullptr)));
  EXPECT_EQ(ImagesOn(source).size(), 3u);
  // This must stop the test on failure, because the next check indexes the third child. The text
  // is third because it was added after the two zones.
  ASSERT_EQ(copy.Children.size(), 3u);
  EXPECT_EQ(std::dynamic_pointer_cast<CanvasText>(copy.Children[2])->Text, "Summer");
  std::set<std::string> shared;
  const auto copyIds = Ids(copy);
  // Looks for source ids that turn up in the copy. The source gives seven: the page, two zones,
  // three frames and one text.
  for (const auto& id : Ids(source)) {
    if (copyIds.count(id)) shared.insert(id);
  }
  EXPECT_TRUE(shared.empty()) << "every id of the copy is its own";
  EXPECT_EQ(PageIndexes(*mAlbum), Positions(mAlbum->Pages.size()));
  EXPECT_EQ(mView->PlannerView->Pages.at(5)->Content, mAlbum->Pages[5]);
}

TEST_F(DuplicateTest, OnlySpreadsAreDuplicated) {
  MakeAlbum("CSDS");
  Activate();
  Advance(500);
  // The tiles stand for no selection, the cover and the single first page. The album is built once
  // and nothing is reset between rounds, so a change made by one round would still show in the
  // next.
  for (int tile : {-1, 0, 1}) {
    SCOPED_TRACE(tile);
    mView->PlannerView->SetSelectedPageIndex(tile);
    mView->DuplicateSpread();
    EXPECT_EQ(Kinds(), "CSDS");
    EXPECT_EQ(UndoPoints(), 0u);
  }
}

TEST_F(DuplicateTest, ADropZoneCopyMovesTwentyPixelsTowardsTheMiddle) {
  // The canvas is 1000 x 600: its middle is at (500, 300).
  struct Case {
    const char* Name;
    double Left, Top, Width, Height;
    int Dx, Dy;
  };
  // The zone's top left corner is what is compared with the middle. In the first case it is at
  // (100, 360), left of 500 and below 300, so the copy moves by (20, -20). A corner exactly at
  // (500, 300) counts as right and below. In the last case the corner at 400 asks for a move
  // right, but the zone is 600 wide and already ends at 1000, so it can't move sideways.
  const Case cases[] = {
      {"left of the middle and below it: right and up", 0.1, 0.6, 0.2, 0.2, 20, -20},
      {"right of the middle and above it: left and down", 0.7, 0.1, 0.2, 0.2, -20, 20},
      {"exactly on the middle: left and up", 0.5, 0.5, 0.2, 0.2, -20, -20},
      {"at the right edge of the work area: stopped there", 0.4, 0.0, 0.6, 0.3, 0, 20},
  };
  MakeAlbum("D");
  ShowInDesigner(0);
  auto& page = *mAlbum->Pages[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The album is shared by the cases, so the page is emptied to keep the child count at three in
    // each round.
    page.Children.clear();
    auto source = AddZone(page, {MakeImage(300, 200)}, c.Left, c.Top, c.Width, c.Height);
    auto text = CanvasText::ForPage(page.Id);
    page.Children.push_back(text);
    source->SetParentCanvas(mView->DesignCanvas()->PageLink());
    mView->DesignCanvas()->SetSelectedChild(source);
    Advance(500);
    // The history goes on from case to case, so the check compares with this count and not with a
    // fixed number.
    const std::size_t points = UndoPoints();
    mView->DuplicateDropZone();
    EXPECT_EQ(UndoPoints(), points + 1);
    ASSERT_EQ(page.Children.size(), 3u);
    // The children are now the source, the text and the copy. Finding the copy last proves that it
    // was appended and not placed next to its source.
    auto copy = std::dynamic_pointer_cast<DropZone>(page.Children.back());
    ASSERT_NE(copy, nullptr) << "drawn above every item, texts included";
    // The ids are dereferenced to compare their values; two pointers would differ even if the id
    // had been copied.
    EXPECT_NE(*copy->Id, *source->Id);
    ASSERT_EQ(copy->ImageFrames.size(), 1u);
    EXPECT_EQ(copy->ImageFrames[0]->Image(), nullptr);
    EXPECT_NE(*copy->ImageFrames[0]->Id, *source->ImageFrames[0]->Id);
    // Emptying the copy's frame must not reach back into the source, which keeps its image.
    EXPECT_NE(source->ImageFrames[0]->Image(), nullptr);
    const plat::Point from = source->GetPosition();
    const plat::Point to = copy->GetPosition();
    EXPECT_EQ(to.X - from.X, c.Dx);
    EXPECT_EQ(to.Y - from.Y, c.Dy);
    EXPECT_EQ(mView->DesignCanvas()->SelectedChild(), source) << "the source stays selected";
  }
  mView->DesignCanvas()->DeselectAll();
  const std::size_t children = page.Children.size();
  mView->DuplicateDropZone();
  EXPECT_EQ(page.Children.size(), children) << "nothing without a selected zone";
}

TEST_F(AlbumViewCommandsTest, TheTextButtonAddsAHalfWideQuarterHighBoxOnTop) {
  MakeAlbum("D");
  ShowInDesigner(0);
  auto& page = *mAlbum->Pages[0];
  AddZone(page, {MakeImage(300, 200)});
  // The pixel sizes expected below hold for a canvas of 1000 x 600, so the test stops here if it
  // has another size.
  ASSERT_EQ(mView->DesignCanvas()->Width(), 1000);
  ASSERT_EQ(mView->DesignCanvas()->Height(), 600);
  Advance(500);
  TextButton();
  ASSERT_EQ(page.Children.size(), 2u);
  auto text = std::dynamic_pointer_cast<CanvasText>(page.Children.back());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "Custom Text Area");
  EXPECT_EQ(text->GetSize(), (plat::Point{500, 150}));
  // The box is centred across the page, (1000 - 500) / 2 = 250, but starts a quarter of the height
  // down, at 150, and not at the 225 that would centre it.
  EXPECT_EQ(text->GetPosition(), (plat::Point{250, 150}));
  EXPECT_EQ(UndoPoints(), 1u);
  EXPECT_EQ(mView->DesignCanvas()->SelectedChild(), nullptr) << "the new text is not selected";
}

// The zone's Style and Layout panel, opened by a press on its edit button, goes when the
// text tool adds a text: one on-canvas drop-down is open at a time, and the new text is not
// to be hidden under it. The zone stays selected.
TEST_F(AlbumViewCommandsTest, TheTextButtonClosesTheZonesOpenPanel) {
  // The zone's controls come from a factory held by a shared instance, so the test puts in its own
  // to get a real drop zone control on the canvas.
  PageItemControls::Instance().mForZone = [](const DropZonePtr& zone) {
    return std::make_shared<DropZoneControl>(zone, nullptr);
  };
  // Presses and releases at the middle of a control, in window coordinates, so the click takes the
  // same route as the user's.
  const auto click = [this](const FlatUIObject& w) {
    const int x = w.AbsoluteLeft() + w.Width() / 2, y = w.AbsoluteTop() + w.Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  };
  MakeAlbum("D");
  ShowInDesigner(0);
  auto zone = AddZone(*mAlbum->Pages[0], {Photo(300, 200), Photo(200, 300)});
  auto canvas = mView->DesignCanvas();
  mSurface.PaintAreas({});
  // The zone's position is relative to the canvas, so the canvas's own place in the window is
  // added to get the point to press.
  const int x = canvas->AbsoluteLeft() + static_cast<int>(zone->Left() + zone->Width() / 2);
  const int y = canvas->AbsoluteTop() + static_cast<int>(zone->Top() + zone->Height() / 2);
  mSurface.MouseDown(x, y);
  mSurface.MouseUp(x, y);
  mSurface.PaintAreas({});
  auto control = canvas->ChildControls();
  ASSERT_TRUE(control && control->Menu);
  constexpr std::size_t kEditButton = 8;
  click(*control->Menu->Children.at(kEditButton));
  // The panel has to be open at this point, or finding it closed after the text button would prove
  // nothing.
  ASSERT_TRUE(control->DropDown());
  Advance(500);
  click(Button(mView->CanvasTools(), 2));
  EXPECT_EQ(mAlbum->Pages[0]->Children.size(), 2u) << "the text was added";
  EXPECT_FALSE(control->DropDown());
  EXPECT_EQ(canvas->SelectedChild(), zone);
  // The instance is shared by the whole test program, so it is put back to its default state for
  // the tests that follow.
  PageItemControls::Instance() = PageItemControls{};
}

TEST_F(AlbumViewCommandsTest, TheLayoutsButtonOpensThePickerOverTheCanvasAndClosesIt) {
  MakeAlbum("D");
  AddZone(*mAlbum->Pages[0], {Photo(300, 200), Photo(200, 300)});
  ShowInDesigner(0);
  const auto& canvas = *mView->DesignCanvas();
  Press(mView->CanvasTools(), 0);
  // A reference to the live picker, so the visibility checks below read its state after each
  // press.
  const auto& picker = *mView->LayoutArray;
  ASSERT_TRUE(picker.Visible());
  EXPECT_EQ(picker.Left(), canvas.Left());
  EXPECT_EQ(picker.Top(), canvas.Top());
  EXPECT_EQ(picker.Width(), canvas.Width());
  EXPECT_EQ(picker.Height(), canvas.Height());
  EXPECT_EQ(picker.Thumbnails.size(), 12u);
  Press(mView->CanvasTools(), 0);
  // The same button works as a toggle: the first press opens the picker and the second closes it.
  EXPECT_FALSE(picker.Visible());
  // Leaving the designer always hides it.
  Press(mView->CanvasTools(), 0);
  ToPlanner();
  EXPECT_FALSE(picker.Visible());
}

TEST_F(AlbumViewCommandsTest, EscapeClosesTheLayoutPickerChoosingNothing) {
  MakeAlbum("D");
  AddZone(*mAlbum->Pages[0], {Photo(300, 200), Photo(200, 300)});
  ShowInDesigner(0);
  // A copy of the list, not a reference to it. Comparing it later shows that the very same items
  // are there in the same order.
  const auto children = mAlbum->Pages[0]->Children;
  Advance(500);
  Press(mView->CanvasTools(), 0);
  ASSERT_TRUE(mView->LayoutArray->Visible());
  // KeyDown tells whether the key was handled, so the open picker has to take Escape for itself.
  EXPECT_TRUE(mSurface.KeyDown(std::string(1, plat::KeyCode::Escape)));
  EXPECT_FALSE(mView->LayoutArray->Visible());
  EXPECT_EQ(mAlbum->Pages[0]->Children, children) << "the page keeps its layout";
  EXPECT_EQ(UndoPoints(), 0u);
  EXPECT_EQ(Shown(), mAlbum->Pages[0]);
  // Closed, the picker lets Escape pass.
  EXPECT_FALSE(mSurface.KeyDown(std::string(1, plat::KeyCode::Escape)));
}

TEST_F(AlbumViewCommandsTest, TheFlipButtonMirrorsThePageAsOneUndoStep) {
  MakeAlbum("D");
  auto zone = AddZone(*mAlbum->Pages[0], {MakeImage(300, 200)}, 0, 0, 0.25, 1);
  ShowInDesigner(0);
  Advance(500);
  Press(mView->CanvasTools(), 3);
  // Mirroring turns the left edge into 1 - left - width: 1 - 0 - 0.25 = 0.75. The same zone object
  // is moved, so the test can go on reading it.
  EXPECT_DOUBLE_EQ(zone->LeftPercent, 0.75);
  EXPECT_EQ(UndoPoints(), 1u);
}

TEST_F(AlbumViewCommandsTest, TheAutoDesignToggleReachesThePlanner) {
  MakeAlbum("D");
  Activate();
  auto& toggle = Button(mView->PlannerMenu, 0);
  const int x = toggle.AbsoluteLeft() + toggle.Width() / 2;
  const int y = toggle.AbsoluteTop() + toggle.Height() / 2;
  mSurface.MouseDown(x, y);
  mSurface.MouseUp(x, y);
  // The toggle starts switched on, so the first click turns automatic design off and the second
  // turns it on again.
  EXPECT_FALSE(mView->PlannerView->AutoDesignNewPages());
  mSurface.MouseDown(x, y);
  mSurface.MouseUp(x, y);
  EXPECT_TRUE(mView->PlannerView->AutoDesignNewPages());
}

TEST_F(AlbumViewCommandsTest, TheBackgroundChangesOnlyWhenTheDialogIsConfirmed) {
  MakeAlbum("D");
  ShowInDesigner(0);
  auto& page = *mAlbum->Pages[0];
  const plat::Color before = page.GetBackgroundColor();
  Advance(500);
  // The answer is set before the press, because the dialog is asked and answered while the press
  // is being handled.
  mColors->CancelNext();
  Press(mView->CanvasTools(), 1);
  EXPECT_EQ(page.GetBackgroundColor(), before);
  EXPECT_EQ(UndoPoints(), 0u);
  // A cancelled dialog still leaves its request on record, which lets its prompt and first colour
  // be checked.
  ASSERT_EQ(mColors->Requests().size(), 1u);
  EXPECT_EQ(mColors->Requests()[0].prompt, "Select Background Color");
  EXPECT_EQ(mColors->Requests()[0].initial, before) << "opens on the album's colour";
  mColors->ConfirmNext(plat::Color{0x336699u});
  Press(mView->CanvasTools(), 1);
  EXPECT_EQ(page.GetBackgroundColor(), plat::Color{0x336699u});
  EXPECT_EQ(UndoPoints(), 1u);
}

TEST_F(AlbumViewCommandsTest, UndoInTheDesignerRebuildsTheHiddenTilesAndAnnouncesImages) {
  MakeAlbum("DD");
  ShowInDesigner(1);
  int announced = 0;
  auto listener = std::make_shared<FlatUIObject>();
  AddEventListener(*listener, EventCode::UsedImagesChanged,
                   EventDelegate([&announced](const EventObjectPtr&) { ++announced; }, nullptr),
                   false);
  Advance(500);
  // The added text is the step that Undo takes back.
  TextButton();
  auto zone = AddZone(*mAlbum->Pages[1], {nullptr});
  mView->DesignCanvas()->SetSelectedChild(zone);
  // Holding the old tile by shared pointer keeps it alive, so a new tile can't be given the same
  // address and pass for the old one.
  const auto tileBefore = mView->PlannerView->Pages.at(1);
  FireSimpleEvent(MenuCommands::kUndoEvent);
  // Accepts two outcomes: the page emptied in place, or a different page object on the canvas.
  EXPECT_TRUE(Shown()->Children.empty() || Shown() != mAlbum->Pages[1]);
  EXPECT_NE(mView->PlannerView->Pages.at(1), tileBefore) << "tiles rebuilt while hidden";
  EXPECT_EQ(mView->DesignCanvas()->SelectedChild(), nullptr);
  EXPECT_EQ(announced, 1);
}

TEST_F(AlbumViewCommandsTest, TheSharePictureIsAtMost2400OnItsLongerSide) {
  struct Case {
    int Width, Height;
    int ExpectedWidth, ExpectedHeight;
  };
  // The larger pages shrink by 2400 divided by the longer side, which keeps their shape. For 2000
  // x 3000 that is 0.8, giving 1600 x 2400. A page exactly at the limit keeps its size.
  const Case cases[] = {
      {2400, 1200, 2400, 1200},
      {4800, 2400, 2400, 1200},
      {2000, 3000, 1600, 2400},
      {3000, 3000, 2400, 2400},
  };
  for (const auto& c : cases) {
    // Runs with export mode both off and on, because taking the picture has to leave the flag as
    // it found it and not simply switch it off.
    for (bool exportMode : {false, true}) {
      SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) +
                   (exportMode ? ", export mode on" : ""));
      MakeAlbum("D", c.Width, c.Height);
      ShowInDesigner(0);
      auto canvas = mView->DesignCanvas();
      const int canvasWidth = canvas->Width();
      canvas->ExportMode = exportMode;
      const plat::PicturePtr picture = mView->GetSpreadAsImage();
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->Width(), c.ExpectedWidth);
      EXPECT_EQ(picture->Height(), c.ExpectedHeight);
      EXPECT_EQ(canvas->ExportMode, exportMode);
      EXPECT_EQ(canvas->Width(), canvasWidth) << "the canvas is fitted to the view again";
    }
  }
}

}  // namespace
