// The grid towards the user: selection, dragging out, hover texts, preview, file drops,
// the right-click menu and its commands.

#include <gmock/gmock.h>

#include <QMimeData>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "FullDisk.h"
#include "ThumbnailViewFixture.h"
#include "canvas/PrivateDrag.h"
#include "common/HomeScope.h"
#include "common/QtWindowOver.h"
#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/EventCode.h"
#include "foundation/EventManager.h"
#include "persistence/SqlConnection.h"
#include "platform/ContextMenuItem.h"
#include "platform/MessageBoxFake.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Answer = plat::MessageBox::Answer;
using Behavior = GlobalDefs::EnumImportBehaviorType;
using FileState = ThumbnailViewFixture::FileState;

namespace {

constexpr plat::Color kRed{0xFF0000u};
// The position of the true flag picks the key: first shift, second command, third control.
constexpr plat::Modifiers kNone{};
constexpr plat::Modifiers kShift{true, false, false, false};
constexpr plat::Modifiers kCommand{false, true, false, false};
constexpr plat::Modifiers kControl{false, false, true, false};

}  // namespace

class ThumbnailViewInputTest : public ThumbnailViewFixture {
 protected:
  void SetUp() override {
    ThumbnailViewFixture::SetUp();
    // Dates in name order, so both sort orders agree.
    for (int i = 0; i < 8; ++i)
      AddImage("img" + std::to_string(i) + ".jpg", kRed, Date(2024, 1, 1 + i));
    // The cells are built during the paint; without it Select and the tests would index into cells
    // that do not exist yet.
    Paint();
  }
  // A gap between cells 0 and 1.
  static plat::Point Gap() { return {120, 60}; }

  // Opens the right-click menu at the point and chooses the item with the text (none:
  // dismisses); returns the texts the menu offered.
  std::vector<std::string> RightClick(plat::Point at, const std::string& choose = {}) {
    // The surface keeps this callback after RightClick returns, so the text is captured by copy.
    // Returning nullptr dismisses the menu.
    surface.ChooseMenuItem = [choose](const plat::ContextMenuItem& menu) {
      return choose.empty() ? nullptr : menu.Find(choose);
    };
    // The count tells whether this press opened a menu. Without it, a press that opens none would
    // report the texts of the menu shown before.
    const int before = surface.MenusShown();
    pointer.MouseDown(at.X, at.Y, true);
    if (surface.MenusShown() == before) return {};
    return surface.LastMenuTexts();
  }
  // Sets the flags directly, so neither the anchor in FirstSelectedIndex nor the drawn pages
  // change as they would after a click. The indexes must name existing cells.
  void Select(const std::vector<int>& cells) {
    grid->DeselectAll();
    for (int i : cells) grid->Thumbs[static_cast<size_t>(i)]->Selected = true;
  }
  // Names in the project's own order, taken from the manager and not from the cells, so a deletion
  // shows here before the grid is repainted.
  std::vector<std::string> ProjectNames() {
    std::vector<std::string> names;
    for (const ImagePtr& image : Manager().Images) names.push_back(image->FileName());
    return names;
  }
};

// ---- selection

TEST_F(ThumbnailViewInputTest, PressesAndReleasesWithModifiersBuildTheSelection) {
  // Each step: press on a cell (-1: the gap) with the keys held, release there with the
  // same keys (unless a release key set is given), then the selection expected.
  struct Step {
    int cell;
    plat::Modifiers keys;
    std::vector<int> selected;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the case that keeps cells outside the range, cell 5 is clicked plainly, 0 is added with
  // command and 7 is pressed with shift. The result is 0, 5, 6, 7: the command click did not move
  // the anchor to 0, or cells 1 to 4 would be selected too.
  const Case cases[] = {
      {"plain clicks select one cell each", {{1, kNone, {1}}, {3, kNone, {3}}}},
      {"a plain click on empty space clears", {{1, kNone, {1}}, {-1, kNone, {}}}},
      {"a click with a modifier on empty space keeps", {{1, kNone, {1}}, {-1, kCommand, {1}}}},
      {"command adds", {{1, kNone, {1}}, {4, kCommand, {1, 4}}}},
      {"command on a selected cell removes it at the release",
       {{1, kNone, {1}}, {4, kCommand, {1, 4}}, {1, kCommand, {4}}}},
      {"control toggles like command",
       {{2, kControl, {2}}, {5, kControl, {2, 5}}, {2, kControl, {5}}}},
      {"shift extends forward from the anchor", {{2, kNone, {2}}, {6, kShift, {2, 3, 4, 5, 6}}}},
      {"shift extends backward from the anchor", {{6, kNone, {6}}, {2, kShift, {2, 3, 4, 5, 6}}}},
      {"shift keeps what was selected outside the range",
       {{5, kNone, {5}}, {0, kCommand, {0, 5}}, {7, kShift, {0, 5, 6, 7}}}},
      {"a plain click on one of several selected keeps only it",
       {{1, kNone, {1}}, {3, kCommand, {1, 3}}, {1, kNone, {1}}}},
      {"the last cell can be the one kept",
       {{0, kNone, {0}}, {7, kCommand, {0, 7}}, {7, kNone, {7}}}},
  };
  for (const Case& c : cases) {
    grid->DeselectAll();
    // DeselectAll leaves the anchor where it was, so it is reset by hand; otherwise a case would
    // start from the anchor of the one before.
    grid->FirstSelectedIndex = -1;
    for (const Step& s : c.steps) {
      Click(s.cell < 0 ? Gap() : CellCentre(s.cell), s.keys);
      EXPECT_EQ(Selected(), s.selected) << c.name << ", after cell " << s.cell;
    }
  }
}

// A command press on a selected cell can't tell yet whether a click or a drag follows. The press
// therefore just sets DeselectOnMouseUp, and the release carries the removal out.
TEST_F(ThumbnailViewInputTest, ACommandPressOnASelectedCellKeepsItUntilTheRelease) {
  Click(CellCentre(1));
  Hold(kCommand);
  pointer.MouseDown(CellCentre(1).X, CellCentre(1).Y);
  EXPECT_THAT(Selected(), ElementsAre(1));
  EXPECT_TRUE(grid->DeselectOnMouseUp);
  pointer.MouseUp(CellCentre(1).X, CellCentre(1).Y);
  EXPECT_THAT(Selected(), IsEmpty());
}

TEST_F(ThumbnailViewInputTest, TheReleasePointNamesTheCellThatStaysSelected) {
  Click(CellCentre(1));
  Click(CellCentre(2), kCommand);
  Hold(kNone);
  // Cells 1 and 2 are both selected, so a plain press on either keeps the pair for now. The
  // release then looks up the cell under its own point, here 2, and keeps that one as selection
  // and anchor. No MouseDrag is sent in between, so no drag begins.
  pointer.MouseDown(CellCentre(1).X, CellCentre(1).Y);
  pointer.MouseUp(CellCentre(2).X, CellCentre(2).Y);
  EXPECT_THAT(Selected(), ElementsAre(2));
  EXPECT_EQ(grid->FirstSelectedIndex, 2);
  // Released over the gap, nothing stays selected.
  Click(CellCentre(3), kCommand);
  Hold(kNone);
  pointer.MouseDown(CellCentre(2).X, CellCentre(2).Y);
  pointer.MouseUp(Gap().X, Gap().Y);
  EXPECT_THAT(Selected(), IsEmpty());
}

// A drawn page is kept until something drops it. The click must drop page 0, or the next paint
// would show the old selection.
TEST_F(ThumbnailViewInputTest, EveryChangeOfTheSelectionRedrawsThePages) {
  ASSERT_TRUE(grid->ThumbPageDrawn(0));
  Click(CellCentre(1));
  EXPECT_FALSE(grid->ThumbPageDrawn(0));
  Paint();
  // Cell 1 is filled with red, so a point 58 pixels left of its centre reads SelectionColor only
  // where the selected cell's surround is drawn, outside the picture.
  EXPECT_EQ(ScreenPixel(CellCentre(1).X - 58, CellCentre(1).Y), grid->SelectionColor);
}

// ---- dragging out

TEST_F(ThumbnailViewInputTest, ADragStartsPastFourPixelsAndCarriesTheSelection) {
  std::vector<plat::DragItem> drags;
  std::vector<std::string> carried;  // the project manager's payload while the drag runs
  // Runs inside MouseDrag, while the drag is under way. The manager's DraggedImages has to be read
  // here, since it is empty again by the time MouseDrag returns.
  surface.PerformDrag = [&](plat::DragItem& item) {
    drags.push_back(item);
    carried.clear();
    for (const auto& image : Manager().DraggedImages) carried.push_back(image->FileName());
    return plat::DragAction::Copy;
  };
  struct Case {
    int dx, dy;
    bool drags;
  };
  // Each axis is measured alone: (4, 4) is more than five pixels away in a straight line and still
  // starts nothing, while 5 on one axis is enough. The negative values check that the direction
  // does not matter.
  for (const Case& c :
       {Case{4, 4, false}, Case{-4, 0, false}, Case{5, 0, true}, Case{0, -5, true}}) {
    drags.clear();
    Click(CellCentre(1));
    Click(CellCentre(3), kCommand);
    const plat::Point from = CellCentre(3);
    // A plain press on a cell that is already selected leaves the others selected until the
    // release, which is what lets the drag carry both img1 and img3.
    Hold(kNone);
    pointer.MouseDown(from.X, from.Y);
    pointer.MouseDrag(from.X + c.dx, from.Y + c.dy);
    pointer.MouseUp(from.X + c.dx, from.Y + c.dy);
    ASSERT_EQ(drags.size(), c.drags ? 1u : 0u) << c.dx << "," << c.dy;
    if (!c.drags) {
      // Without a drag the release settles the selection on the pressed cell.
      EXPECT_THAT(Selected(), ElementsAre(3));
      continue;
    }
    EXPECT_EQ(PrivateDrag::Of(drags[0]), PrivateDrag::Kind::Images);
    ASSERT_TRUE(drags[0].DragPicture());
    EXPECT_EQ(drags[0].DragPicture()->Width(), 32);
    // The drop position is in the host's coordinates, so the grid's offset of (72, 40) is added to
    // the grid point.
    EXPECT_EQ(drags[0].DropLeft, kGridAt.X + from.X + c.dx);
    EXPECT_EQ(drags[0].DropTop, kGridAt.Y + from.Y + c.dy);
    EXPECT_THAT(carried, ElementsAre("img1.jpg", "img3.jpg"));
    EXPECT_TRUE(Manager().DraggedImages.empty());  // cleared once the drag ended
    // Dropped or not, the cells are rebuilt and nothing is selected.
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_EQ(grid->PictureCount(), 8);
  }
}

// The second move is also well past the threshold, yet the press has already had its drag. The
// later press on the gap shows the other condition: enough movement, but no selected image to
// carry.
TEST_F(ThumbnailViewInputTest, OnePressStartsOneDragAndAnEmptySelectionNone) {
  int drags = 0;
  surface.PerformDrag = [&](plat::DragItem&) {
    ++drags;
    return plat::DragAction::Default;
  };
  const plat::Point from = CellCentre(2);
  Hold(kNone);
  pointer.MouseDown(from.X, from.Y);
  pointer.MouseDrag(from.X + 10, from.Y);
  pointer.MouseDrag(from.X + 20, from.Y);
  pointer.MouseUp(from.X + 20, from.Y);
  EXPECT_EQ(drags, 1);
  // A press on empty space selects nothing, so moving from there drags nothing.
  pointer.MouseDown(Gap().X, Gap().Y);
  pointer.MouseDrag(Gap().X + 30, Gap().Y);
  pointer.MouseUp(Gap().X + 30, Gap().Y);
  EXPECT_EQ(drags, 1);
}

// ---- hover, double click, drops

TEST_F(ThumbnailViewInputTest, HoverTextsNameTheFileAndWarnAtOnceAboutProblems) {
  // Older than the others, so they take the first two cells.
  AddImage("zmissing.jpg", kRed, Date(2023, 2, 1), FileState::Missing);
  AddImage("zchanged.jpg", kRed, Date(2023, 2, 2), FileState::Modified);
  grid->SyncImages();
  Paint();
  struct Case {
    int cell;
    std::string text;
    bool atOnce;
  };
  const Case cases[] = {
      {-1, "", false},
      {2, std::string("img0.jpg\n") + ThumbnailView::kPrimaryToolTip, false},
      {0, std::string("zmissing.jpg\n") + ThumbnailView::kMissingFileTooltip, true},
      {1, std::string("zchanged.jpg\n") + ThumbnailView::kFileOutOfDateTooltip, true},
  };
  for (const Case& c : cases) {
    // Starts the full delay anew for each case. The clock then advances by a single millisecond,
    // so an ordinary text is still waiting while a warning about the file is already visible.
    host->ResetToolTipTime(FlatUIRoot::kToolTipDelayMs);
    // Leaves the previous cell first, so that the next move enters the tested one afresh.
    pointer.MouseMove(0, 0);
    const plat::Point at = c.cell < 0 ? Gap() : CellCentre(c.cell);
    pointer.MouseMove(at.X, at.Y);
    EXPECT_EQ(grid->ToolTip, c.text) << c.cell;
    // The host weighs the text on the next move.
    pointer.MouseMove(at.X + 1, at.Y);
    mClock->Advance(1);
    // Both the visibility and the text are compared, so a tip left from another cell would not
    // pass for this one. For the gap the text is empty and no tip is expected.
    EXPECT_EQ(surface.ToolTipVisible() && surface.ToolTipText() == c.text, c.atOnce) << c.cell;
    surface.HideToolTip();
  }
}

TEST_F(ThumbnailViewInputTest, ADoubleClickOnACellPreviewsItsProxyUnderItsNameAndElsewhereNothing) {
  auto proxy = plat::Picture::Create(30, 20);
  Manager().SortedImagesByDate();
  grid->Thumbs[2]->Image->SetProxy(proxy);
  pointer.DoubleClick(Gap().X, Gap().Y);
  EXPECT_THAT(grid->Previews, IsEmpty());
  // A real double click follows a complete first click, so the cell is pressed and released before
  // DoubleClick is sent.
  Hold(kNone);
  pointer.MouseDown(CellCentre(2).X, CellCentre(2).Y);
  pointer.MouseUp(CellCentre(2).X, CellCentre(2).Y);
  pointer.DoubleClick(CellCentre(2).X, CellCentre(2).Y);
  ASSERT_EQ(grid->Previews.size(), 1u);
  // Compares pointers: the preview gets the very proxy object set on the image, not a picture
  // loaded anew from the file.
  EXPECT_EQ(grid->Previews[0], proxy);
  EXPECT_EQ(grid->PreviewTitles, std::vector<std::string>{grid->Thumbs[2]->Image->FileName()});
}

TEST_F(ThumbnailViewInputTest, DroppedFilesAreImportedAndOtherDropsIgnored) {
  plat::DragItem files;
  files.AddFile("/photos/a.jpg");
  files.AddFile("/photos/b.jpg");
  pointer.Drop(60, 60, files);
  plat::DragItem text;
  // Text is no file, whatever it says, so this drop must not reach the import. The count of one
  // below covers both this and that the two files arrive as a single drop.
  text.SetText("DraggedImages");
  pointer.Drop(60, 60, text);
  ASSERT_EQ(grid->Drops.size(), 1u);
  EXPECT_THAT(grid->Drops[0], ElementsAre("/photos/a.jpg", "/photos/b.jpg"));
}

TEST_F(ThumbnailViewInputTest, FilesDraggedInFromAFileManagerAreTakenThroughTheWindow) {
  // What a file manager drags: local file URLs, of photographs or of their folder.
  testsupport::QtWindowOver window(surface, host);
  // The window takes host coordinates and does not go through the pointer helper, so the grid's
  // offset is added here: (72 + 60, 40 + 60) = (132, 100).
  const QPoint at(kGridAt.X + 60, kGridAt.Y + 60);
  struct Case {
    const char* name;
    QList<QUrl> urls;
    std::vector<std::string> dropped;
  } cases[] = {
      {"two photographs",
       {QUrl::fromLocalFile("/photos/a.jpg"), QUrl::fromLocalFile("/photos/b.jpg")},
       {"/photos/a.jpg", "/photos/b.jpg"}},
      {"their folder", {QUrl::fromLocalFile("/photos")}, {"/photos"}},
  };
  // The folder case expects the folder's own path: the grid hands it on as it came and does not
  // list its files.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->Drops.clear();
    QMimeData data;
    data.setUrls(c.urls);
    EXPECT_TRUE(window.DragAndDrop(data, at));
    ASSERT_EQ(grid->Drops.size(), 1u);
    EXPECT_EQ(grid->Drops[0], c.dropped);
  }
  // Neither a web address nor plain text is anything the grid can import.
  grid->Drops.clear();
  QMimeData web;
  web.setUrls({QUrl("https://example.com/a.jpg")});
  // Refused while the drag is still hovering, before any drop, so Drops stays empty.
  EXPECT_FALSE(window.AcceptsDrag(web, at));
  QMimeData text;
  text.setText("DraggedImages");
  EXPECT_FALSE(window.AcceptsDrag(text, at));
  EXPECT_THAT(grid->Drops, IsEmpty());
}

// ---- the right-click menu

TEST_F(ThumbnailViewInputTest, TheMenuOffersOneOrSeveralImageItemsForWhatTheClickSelects) {
  const std::vector<std::string> one = {"Edit Image", "Update Image", "Re-Sync Image",
                                        "Replace Image", "Delete Image"};
  // Replace Image is missing from the items for several images, as one chosen file can take the
  // place of just one record.
  const std::vector<std::string> several = {"Edit Images", "Update Images", "Re-Sync Images",
                                            "Delete Images"};
  struct Case {
    const char* name;
    std::vector<int> before;
    int cell;
    std::vector<std::string> items;
    std::vector<int> after;
  };
  // A right click inside the selection keeps it, so the command applies to all of it. A click on
  // an unselected cell first makes that cell the whole selection: with 1 and 2 selected, clicking
  // 4 leaves 4 alone and offers the items for one image.
  const Case cases[] = {
      {"nothing selected", {}, 2, one, {2}},
      {"on the one selected", {2}, 2, one, {2}},
      {"on one of several selected", {1, 2, 5}, 5, several, {1, 2, 5}},
      {"on an unselected cell beside a selection", {1, 2}, 4, one, {4}},
      {"on empty space", {1, 2}, -1, {}, {1, 2}},
  };
  for (const Case& c : cases) {
    Select(c.before);
    const auto items = RightClick(c.cell < 0 ? Gap() : CellCentre(c.cell));
    EXPECT_EQ(items, c.items) << c.name;
    EXPECT_EQ(Selected(), c.after) << c.name;
  }
  // The anchor comes from the fourth case, where the click selected cell 4. The last case, on
  // empty space, leaves it alone.
  EXPECT_EQ(grid->FirstSelectedIndex, 4);
}

TEST_F(ThumbnailViewInputTest, QuestionsNameTheCountAndOnlyOkRunsTheCommand) {
  struct Case {
    std::vector<int> selected;
    const char* item;
    std::string question;
  };
  const Case cases[] = {
      {{1, 2},
       "Delete Images",
       "Delete 2 Selected Images\n\nYour project will be saved before deleting the selected "
       "images"},
      {{3},
       "Delete Image",
       "Delete 1 Selected Image\n\nYour project will be saved before deleting the selected images"},
      {{1, 2, 3}, "Edit Images", "Edit 3 Images in External Editor"},
      {{1, 2}, "Update Images", "Update 2 Images"},
      {{4, 5}, "Re-Sync Images", "Re-Sync 2 Images"},
  };
  for (const Case& c : cases) {
    Select(c.selected);
    mBoxes->AnswerNext(Answer::Cancel);
    // The fake keeps the boxes and dialogs of earlier cases, so each case compares with the counts
    // taken just before its click.
    const size_t shown = mBoxes->ShownBoxes().size();
    const int dialogsBefore = static_cast<int>(dialogs->OpenedDialogs().size());
    // The click lands on a cell of the selection; on any other cell it would replace the selection
    // and change the count in the question.
    RightClick(CellCentre(c.selected.back()), c.item);
    ASSERT_EQ(mBoxes->ShownBoxes().size(), shown + 1) << c.item;
    EXPECT_EQ(mBoxes->ShownBoxes().back().text, c.question);
    EXPECT_EQ(mBoxes->ShownBoxes().back().buttons, plat::MessageBox::Buttons::OkCancel);
    // Cancelled: nothing deleted, asked or imported; the pages are redrawn all the same.
    EXPECT_EQ(ProjectNames().size(), 8u) << c.item;
    // For Re-Sync this also fixes the order: the question comes first, and the folder dialog opens
    // only after Ok.
    EXPECT_EQ(static_cast<int>(dialogs->OpenedDialogs().size()), dialogsBefore) << c.item;
    EXPECT_THAT(grid->Imports, IsEmpty()) << c.item;
    EXPECT_FALSE(grid->ThumbPageDrawn(0)) << c.item;
    // Draws page 0 again, so that the next case's check of ThumbPageDrawn sees its own redraw and
    // not this one's.
    Paint();
  }
}

// ---- commands

TEST_F(ThumbnailViewInputTest, DeleteRemovesTheFreeImagesAndNamesTheOnesInUse) {
  // img2 is shown in a stored frame of some page.
  Exec(Manager().ProjectDbFile(), "INSERT INTO ImageFrame (Id, ImageId) VALUES ('" +
                                      Guid().NewGuid() + "', '" +
                                      grid->Thumbs[2]->Image->Id->GuidString() + "')");
  Select({1, 2, 3});
  // Empties the list of overlays shown so far, so that the check after the command sees only its
  // own.
  TakeOverlays();
  mBoxes->AnswerNext(Answer::Ok);
  RightClick(CellCentre(2), "Delete Images");
  EXPECT_THAT(TakeOverlays(), ElementsAre("Saving: Grid"));
  EXPECT_THAT(ProjectNames(),
              ElementsAre("img0.jpg", "img2.jpg", "img4.jpg", "img5.jpg", "img6.jpg", "img7.jpg"));
  // The project's list and the stored table must agree: eight images less img1 and img3 makes six
  // in both.
  EXPECT_EQ(Column(Manager().ProjectDbFile(), "SELECT COUNT(*) FROM Images"),
            std::vector<std::string>{"6"});
  ASSERT_EQ(mBoxes->ShownBoxes().size(), 2u);
  EXPECT_EQ(mBoxes->ShownBoxes()[1].text,
            "Could not delete the following images because they are currently being used: "
            "\n\nimg2.jpg\n");
  // The command only marks the list stale; the cells follow at the next paint, which is why the
  // count of cells is read after Paint.
  EXPECT_TRUE(grid->ImageListInvalid);
  Paint();
  EXPECT_EQ(grid->PictureCount(), 6);
}

// A failed count is not taken as zero. Treating it so would delete images that pages may still
// show, so the images stay and get a message of their own, different from the one for images known
// to be in use.
TEST_F(ThumbnailViewInputTest, ImagesWhoseFramesCannotBeCountedAreKeptAndNamed) {
  // The frames cannot be read: whether a page shows the images is not known.
  Exec(Manager().ProjectDbFile(), "DROP TABLE ImageFrame");
  SqlConnection::ReleaseCachedHandles(Manager().ProjectDbFile());
  Select({1, 2});
  mBoxes->AnswerNext(Answer::Ok);
  RightClick(CellCentre(2), "Delete Images");
  EXPECT_EQ(ProjectNames().size(), 8u);
  EXPECT_EQ(Column(Manager().ProjectDbFile(), "SELECT COUNT(*) FROM Images"),
            std::vector<std::string>{"8"});
  ASSERT_EQ(mBoxes->ShownBoxes().size(), 2u);
  EXPECT_EQ(mBoxes->ShownBoxes()[1].text,
            "Could not check whether the following images are being used, so they were kept: "
            "\n\nimg1.jpg\nimg2.jpg\n");
}

TEST_F(ThumbnailViewInputTest, DeleteOnAFullDiskTellsTheUserAndKeepsEveryImage) {
  Select({1, 2});
  mBoxes->AnswerNext(Answer::Ok);
  {
    // The disk is full only for the command itself. The scope ends before the checks, which read
    // the project file under normal conditions.
    FullDisk full;
    RightClick(CellCentre(2), "Delete Images");
  }
  // The frames could not be stored, so none is counted and none deleted; told, not crashed.
  EXPECT_EQ(ProjectNames().size(), 8u);
  EXPECT_EQ(Column(Manager().ProjectDbFile(), "SELECT COUNT(*) FROM Images"),
            std::vector<std::string>{"8"});
  // The first box is the question, the second the warning about the failed save. There is no third
  // one listing images, since the command stops at the save.
  ASSERT_EQ(mBoxes->ShownBoxes().size(), 2u);
  EXPECT_THAT(mBoxes->ShownBoxes()[1].text,
              ::testing::HasSubstr("could not be saved: the disk is full."));
  EXPECT_EQ(mBoxes->ShownBoxes()[1].icon, plat::MessageBox::Icon::Warning);
}

TEST_F(ThumbnailViewInputTest, UpdateImportsOnlyTheFilesChangedSinceTheirImport) {
  Manager().SortedImagesByDate();
  const fs::path changed = FileOf("img1.jpg"), missing = FileOf("img3.jpg");
  // The touched file is two hours newer than at its import. The removed one has no time to compare
  // and nothing to read, so it must be left out and not end the run for the others.
  fs::last_write_time(changed, fs::last_write_time(changed) + std::chrono::hours(2));
  fs::remove(missing);
  // One image unchanged: nothing happens and nothing is said.
  Select({0});
  RightClick(CellCentre(0), "Update Image");
  EXPECT_THAT(grid->Imports, IsEmpty());
  EXPECT_THAT(mBoxes->ShownBoxes(), IsEmpty());

  // Of the three selected, img0 is unchanged and img3 is gone, which leaves img1 as the one file
  // to import.
  Select({0, 1, 3});
  mBoxes->AnswerNext(Answer::Ok);
  RightClick(CellCentre(1), "Update Images");
  ASSERT_EQ(grid->Imports.size(), 1u);
  EXPECT_THAT(grid->Imports[0].files, ElementsAre(changed));
  EXPECT_EQ(grid->Imports[0].behavior, Behavior::UpdateExistingOnly);
  // The file is still at the path the image is linked to, so the path alone identifies the record
  // and no candidates by name are passed.
  EXPECT_EQ(grid->Imports[0].matching, ImportWindow::Matching::ByPath);
  EXPECT_THAT(grid->Imports[0].nameCandidates, IsEmpty());
}

TEST_F(ThumbnailViewInputTest, TheFileDialogsOfTheMenuStartInPicturesOrElseTheHomeFolder) {
  for (const char* item : {"Re-Sync Image", "Replace Image"}) {
    for (const bool withPictures : {true, false}) {
      // Replaces the home folder for this round only, with or without a Pictures folder in it, so
      // the result does not depend on the machine.
      HomeScope home(withPictures);
      Select({1});
      // Cancelling ends the command after the dialog was opened. Its starting folder is recorded
      // by then, and no image is changed for the next round.
      dialogs->CancelNext();
      RightClick(CellCentre(1), item);
      ASSERT_FALSE(dialogs->OpenedDialogs().empty()) << item;
      EXPECT_EQ(dialogs->OpenedDialogs().back().initial,
                withPictures ? home.Pictures() : home.Home())
          << item;
    }
  }
}

TEST_F(ThumbnailViewInputTest, ResyncLinksTheSelectionToSameNamedFilesOfTheChosenFolder) {
  const fs::path folder = testsupport::FreshFolder("resync");
  // Each file tests one rule: IMG1.JPG differs from img1.jpg in case only, img2.jpg matches
  // exactly, other.jpg matches no image, and img4.jpg matches an image outside the selection.
  for (const char* name : {"IMG1.JPG", "img2.jpg", "other.jpg", "img4.jpg"})
    std::ofstream(folder / name) << name;
  // Cancelled: nothing happens.
  Select({1, 2});
  dialogs->CancelNext();
  // The question is answered with Ok so that the command gets as far as the folder dialog, where
  // the cancel takes effect.
  mBoxes->AnswerNext(Answer::Ok);
  RightClick(CellCentre(2), "Re-Sync Images");
  EXPECT_THAT(grid->Imports, IsEmpty());

  Select({1, 2});
  dialogs->ChooseNext(folder);
  mBoxes->AnswerNext(Answer::Ok);
  RightClick(CellCentre(2), "Re-Sync Images");
  ASSERT_EQ(grid->Imports.size(), 1u);
  // Names compare without case; the folder's entries are visited from the last.
  EXPECT_THAT(grid->Imports[0].files, ElementsAre(folder / "img2.jpg", folder / "IMG1.JPG"));
  EXPECT_EQ(grid->Imports[0].behavior, Behavior::UpdateExistingOnly);
  // The files come from another folder, so paths can't match them to their records; names do,
  // limited to the candidates passed along.
  EXPECT_EQ(grid->Imports[0].matching, ImportWindow::Matching::ByNameAsking);
  // Only the selection may take a file by name, not another image of the same name.
  EXPECT_THAT(grid->Imports[0].nameCandidates,
              ElementsAre(grid->Thumbs[1]->Image, grid->Thumbs[2]->Image));
  EXPECT_EQ(dialogs->OpenedDialogs().back().kind, plat::DialogsFake::Kind::SelectFolder);
}

TEST_F(ThumbnailViewInputTest, ReplaceReadsTheChosenFileIntoTheSameRecordAndAnnouncesIt) {
  auto events = AppServices::GetEventManager();
  Select({2});
  dialogs->CancelNext();
  RightClick(CellCentre(2), "Replace Image");
  EXPECT_EQ(events->QueuedCount(), 0u);
  EXPECT_EQ(dialogs->OpenedDialogs().back().kind, plat::DialogsFake::Kind::OpenFile);
  EXPECT_THAT(dialogs->OpenedDialogs().back().filter.extensions, ::testing::Contains(".jpg"));
  EXPECT_EQ(dialogs->OpenedDialogs().back().filter.name, "JPEG images");

  // Held apart from the cell, so the checks below follow this record even if the grid rebuilds its
  // cells.
  const ImagePtr image = grid->Thumbs[2]->Image;
  const std::string id = image->Id->GuidString();
  Select({2});
  dialogs->ChooseNext(testsupport::Photo("landscape_1.jpg"));
  RightClick(CellCentre(2), "Replace Image");
  // Stored frames refer to an image by its Id, so keeping the Id is what makes them show the new
  // picture.
  EXPECT_EQ(image->Id->GuidString(), id);
  EXPECT_EQ(image->FileName(), "landscape_1.jpg");
  ASSERT_EQ(events->QueuedCount(), 1u);

  // An undecodable file leaves the record as it was, and the event is queued all the same.
  const fs::path junk = FileOf("junk.jpg");
  // Plain text under a .jpg name: the dialog's filter would let it through, and it fails only when
  // it is decoded.
  std::ofstream(junk) << "not a picture";
  Select({2});
  dialogs->ChooseNext(junk);
  RightClick(CellCentre(2), "Replace Image");
  EXPECT_EQ(image->FileName(), "landscape_1.jpg");
  // Nothing takes events off the queue during the test, so the count adds up: none after the
  // cancel, one after the replacement, two now.
  EXPECT_EQ(events->QueuedCount(), 2u);
}
