// The layout alternatives over a collage of six images on the view's canvas: twelve copies
// laid out afresh, rendered at the size of a grid cell and placed in four columns and three
// rows; a chosen one moves into the collage as one undo step.
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "CollageFixture.h"
#include "branding/CollageCanvas.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/PrivateDrag.h"
#include "collage/CollageLayoutArray.h"
#include "platform/Desktop.h"
#include "platform/DragItem.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fixture with one collage on a canvas of 300 by 600 and one overlay, mArray, that starts hidden
// and without pages; a test that needs alternatives calls Open first. Time moves only when a test
// changes mNow.
class CollageLayoutArrayTest : public CollageFixture {
 protected:
  void SetUp() override {
    CollageFixture::SetUp();
    // The tool bar's icons.
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    // Nothing in this file advances the manual timers, so whatever the tests check has to happen
    // within the call that causes it.
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    // The history outlives the tests: start well after the last snapshot it took, or a
    // choice made within its merge window of an earlier test's would record no step.
    mNow = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    // The lambda reads mNow through the fixture, so TearDown has to replace the clock before the
    // fixture goes away.
    History::Instance().SetClock([this] { return mNow; });
    mCollage = PersistentObject::New<Collage>();
    mZone = AddZone(*mCollage->Page, Photos(6));
    // The zoom and tilt mark the original layout: a chosen alternative has its frames at scale 1,
    // and an undo must bring back exactly 1.8 and 12.
    mZone->ImageFrames[0]->Scale = 1.8;
    mZone->ImageFrames[0]->Tilt = 12;
    // Copies the list of pointers, not the frames. Comparing it with the zone's list later checks
    // identity and order, and the frames stay alive after a choice has replaced them in the zone.
    mOriginalFrames = mZone->ImageFrames;
    mCanvas = KorvoCanvas::Create<KorvoCanvas>();
    mView->AddChild(mCanvas);
    mCanvas->SetPage(mCollage->Page);
    // This size sets the 1 : 2 shape that the tile sizes below are worked out from, and it is what
    // the canvas must return to after rendering.
    mCanvas->ScaleToExact(300, 600);
    mArray = MakeArray(1000, 700);
  }
  void TearDown() override {
    // The history is shared by the whole process, so it must not keep this test's collage as its
    // subject.
    History::Instance().Reset(nullptr, false);
    History::Instance().SetClock({});
    plat::TimerService::SetInstance(nullptr);
    plat::Desktop::SetResourcesFolder({});
    CollageFixture::TearDown();
  }
  // Built as the view does: canvas set, hidden, both events bound, then added to the view.
  CollageLayoutArrayPtr MakeArray(int width, int height, bool closeButton = true) {
    auto overlay = std::make_shared<CollageLayoutArray>();
    overlay->Canvas = mCanvas;
    overlay->IncludeCloseButton = closeButton;
    overlay->SetVisible(false);
    overlay->OnLayoutSelected.Bind([this] { ++mSelections; });
    // The overlay owns this handler. Capturing the shared pointer instead of the raw one would
    // make the overlay keep itself alive.
    overlay->OnRedrawComplete.Bind([this, raw = overlay.get()] {
      ++mRedraws;
      // The tiles are placed after the canvas is back.
      mPlacedAtRedraw = raw->Thumbnails.front()->Width() > 0;
      mCanvasBackAtRedraw = mCanvas->Page() == mCollage->Page && !mCanvas->ExportMode;
    });
    mView->AddChild(overlay);
    // The size is set while the tiles have no pages yet, so this raises no redraw; the tests rely
    // on that when they count exactly one after Open.
    overlay->SetWidth(width);
    overlay->SetHeight(height);
    return overlay;
  }
  // Opened as the view opens it.
  void Open(const CollageLayoutArrayPtr& overlay) {
    // The pages are remade while the overlay is still hidden. An overlay wide enough to render
    // clears this flag again; one that is too narrow leaves it set.
    overlay->PagesInvalid = true;
    overlay->RemakePages();
    overlay->SetVisible(true);
  }
  std::shared_ptr<MiniMenuButton> Button(std::size_t index) {
    // Index 0 shuffles and index 1 closes; the second exists only with IncludeCloseButton. An
    // index past the end throws, and a child of another type gives null.
    return std::dynamic_pointer_cast<MiniMenuButton>(mArray->TopMenu->Children.at(index));
  }

  std::int64_t mNow = 0;  // microseconds
  CollagePtr mCollage;
  DropZonePtr mZone;
  std::vector<ImageFramePtr> mOriginalFrames;
  KorvoCanvasPtr mCanvas;
  FlatUIObjectPtr mView = std::make_shared<FlatUIObject>();
  CollageLayoutArrayPtr mArray;
  int mSelections = 0;
  int mRedraws = 0;
  // This flag and the next start as the opposite of what the tests expect, so a redraw event that
  // is never raised fails them too.
  bool mPlacedAtRedraw = true;
  bool mCanvasBackAtRedraw = false;
};

TEST_F(CollageLayoutArrayTest, OpeningBuildsTheToolBarAndTwelveTilesWithoutPages) {
  ASSERT_NE(mArray->TopMenu, nullptr);
  EXPECT_EQ(mArray->Children.front(), mArray->TopMenu);
  EXPECT_EQ(mArray->TopMenu->Children.size(), 2u);
  ASSERT_EQ(mArray->Thumbnails.size(), 12u);
  for (const auto& tile : mArray->Thumbnails) {
    // Tiles exist from the start but stay empty and without width until RemakePages has given them
    // pages and they have been placed.
    EXPECT_EQ(tile->Page, nullptr);
    EXPECT_EQ(tile->Width(), 0);
  }
  EXPECT_EQ(MakeArray(1000, 700, false)->TopMenu->Children.size(), 1u);
}

TEST_F(CollageLayoutArrayTest, AlternativesAreInMemoryCopiesOfThePageLaidOutAfresh) {
  Open(mArray);
  std::set<CollagePage*> pages;
  for (const auto& tile : mArray->Thumbnails) {
    ASSERT_NE(tile->Page, nullptr);
    EXPECT_NE(tile->Page, mCollage->Page);
    // The ids are compared by value: a copy is another object than the collage's page but keeps
    // its id, and the same holds for its zone.
    EXPECT_EQ(*tile->Page->Id, *mCollage->Page->Id);
    auto zone = tile->Page->DZ();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(*zone->Id, *mZone->Id);
    // A copy has a fixed number of rows, while the collage's own zone stays dynamic until a choice
    // is made.
    EXPECT_FALSE(zone->DynamicLineCount);
    EXPECT_EQ(zone->ImageFrames.size(), 6u);
    pages.insert(tile->Page.get());
  }
  // The tiles hold their pages, so no address can be used twice here and twelve entries mean
  // twelve separate copies.
  EXPECT_EQ(pages.size(), 12u);
  // The collage itself is untouched and the canvas shows it again.
  EXPECT_EQ(mZone->ImageFrames, mOriginalFrames);
  EXPECT_EQ(mCollage->Page->Children.size(), 1u);
  EXPECT_EQ(mCanvas->Page(), mCollage->Page);
  // Rendering borrows this canvas for the copies, so its page, size and export mode must all be as
  // they were.
  EXPECT_EQ(mCanvas->Width(), 300);
  EXPECT_EQ(mCanvas->Height(), 600);
  EXPECT_FALSE(mCanvas->ExportMode);
}

TEST_F(CollageLayoutArrayTest, TilesAreRenderedInGridCellsAndCentredRowByRow) {
  Open(mArray);
  EXPECT_FALSE(mArray->PagesInvalid);
  EXPECT_EQ(mRedraws, 1);
  EXPECT_FALSE(mPlacedAtRedraw);
  EXPECT_TRUE(mCanvasBackAtRedraw);
  // Cells of (1000 - 300) / 5 = 140 by (700 - 200) / 3 = 166: the 1 : 2 page takes 83 x 166;
  // gaps (1000 - 4 x 83) / 5 = 133 and (700 - 3 x 166) / 4 = 50.
  const int lefts[] = {133, 349, 565, 781};
  // Each position adds a tile and a gap to the one before: 133 + 83 + 133 = 349 across, and 50 +
  // 166 + 50 = 266 down.
  const int tops[] = {50, 266, 482};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const auto& tile = mArray->Thumbnails[i];
    const auto picture = tile->Page->Thumbnail();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 83);
    EXPECT_EQ(picture->Height(), 166);
    EXPECT_EQ(tile->Width(), 83);
    EXPECT_EQ(tile->Height(), 166);
    // Tiles fill row by row: tile 6 is in column 6 % 4 = 2 and row 6 / 4 = 1, so it sits at 565,
    // 266.
    EXPECT_EQ(tile->Left(), lefts[i % 4]);
    EXPECT_EQ(tile->Top(), tops[i / 4]);
  }
  // A tall overlay leaves the cell's width of 140 to decide.
  mArray->SetHeight(2000);
  // The new height alone renders again, without another Open. Cells are now 140 by (2000 - 200) /
  // 3 = 600, and a 1 : 2 page 140 wide is only 280 high.
  const auto picture = mArray->Thumbnails.front()->Page->Thumbnail();
  EXPECT_EQ(picture->Width(), 140);
  EXPECT_EQ(picture->Height(), 280);
}

TEST_F(CollageLayoutArrayTest, AnOverlayNarrowerThan250RendersNothing) {
  struct Case {
    int width;
    bool renders;
  };
  for (const Case& c : {Case{249, false}, Case{250, true}}) {
    SCOPED_TRACE(c.width);
    // All overlays made by the fixture count into the same field, so it starts again for each
    // width.
    mRedraws = 0;
    auto overlay = MakeArray(c.width, 700);
    Open(overlay);
    EXPECT_EQ(overlay->PagesInvalid, !c.renders);
    EXPECT_EQ(mRedraws, c.renders ? 1 : 0);
    for (const auto& tile : overlay->Thumbnails) {
      // Even the overlay that is too narrow gets its copies; only their pictures and places are
      // left out.
      ASSERT_NE(tile->Page, nullptr);
      EXPECT_EQ(tile->Page->Thumbnail() != nullptr, c.renders);
      EXPECT_EQ(tile->Width() > 0, c.renders);
    }
    EXPECT_EQ(mCanvas->Page(), mCollage->Page);
    EXPECT_EQ(mCanvas->Width(), 300);
    // Cells without extent are taken as one pixel wide, never as the page's full size.
    if (c.renders) {
      // At a width of 250 the cell formula gives (250 - 300) / 5 = -10, the case that has to end
      // as one pixel.
      EXPECT_LE(overlay->Thumbnails.front()->Page->Thumbnail()->Width(), 1);
    }
  }
}

TEST_F(CollageLayoutArrayTest, AChoiceMovesTheRowLayoutAndFramesInAsOneUndoStep) {
  History::Instance().Reset(mCollage, false);
  Open(mArray);
  // Set after the copies were made, so they don't have it. That it survives the choice shows that
  // the zone takes over the layout and frames, not everything a copy holds.
  mZone->Opacity = 0.7;
  const auto& chosen = mArray->Thumbnails[5];
  const DropZone& picked = *chosen->Page->DZ();
  // The frames, rows, line count and ratio are taken by value before the press, because the choice
  // moves them out of the copy that picked refers to.
  const auto frames = picked.ImageFrames;
  const std::string rows = picked.RowSizeString();
  const std::int32_t lines = picked.LineCount;
  const std::int32_t ratio = picked.AspectRatio;
  const std::size_t points = History::Instance().Snapshots().size();

  // One second on, so that the choice is not merged with an earlier step.
  mNow += 1'000'000;
  chosen->MouseDown(1, 1);
  // Compares pointers: the zone holds the copy's own frames, not new ones made from them.
  EXPECT_EQ(mZone->ImageFrames, frames);
  EXPECT_EQ(mZone->RowSizeString(), rows);
  EXPECT_EQ(mZone->LineCount, lines);
  EXPECT_EQ(mZone->AspectRatio, ratio);
  EXPECT_FALSE(mZone->DynamicLineCount);
  EXPECT_EQ(mZone->LineStyle, 0);
  EXPECT_DOUBLE_EQ(mZone->Opacity, 0.7);
  for (const auto& frame : mZone->ImageFrames) {
    EXPECT_DOUBLE_EQ(frame->Scale, 1);
    EXPECT_EQ(*frame->DropzoneId, *mZone->Id);
  }
  EXPECT_EQ(mCollage->Page->Children.size(), 1u);
  EXPECT_FALSE(mArray->Visible());
  EXPECT_EQ(mSelections, 1);
  EXPECT_EQ(History::Instance().Snapshots().size(), points + 1);

  mNow += 1'000'000;
  History::Instance().Undo();
  // The restored collage is read from the history's subject, and its frames are compared by id, so
  // the test does not depend on undo keeping the same objects.
  auto restored = std::dynamic_pointer_cast<Collage>(History::Instance().Subject);
  ASSERT_NE(restored, nullptr);
  auto zone = restored->Page->DZ();
  ASSERT_NE(zone, nullptr);
  ASSERT_EQ(zone->ImageFrames.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(*zone->ImageFrames[i]->Id, *mOriginalFrames[i]->Id) << i;
  EXPECT_DOUBLE_EQ(zone->ImageFrames[0]->Scale, 1.8);
  EXPECT_DOUBLE_EQ(zone->ImageFrames[0]->Tilt, 12);
  // The fixture sets neither the ratio nor the dynamic line count, so these are the values the
  // zone had before the choice.
  EXPECT_EQ(zone->AspectRatio, 2);
  EXPECT_TRUE(zone->DynamicLineCount);
}

TEST_F(CollageLayoutArrayTest, AChoiceUndoneIsRedoneWithItsFramesAndRows) {
  History::Instance().Reset(mCollage, false);
  Open(mArray);
  const auto& chosen = mArray->Thumbnails[7];
  // Id texts are kept instead of pointers, since they still identify the frames if undo and redo
  // build new ones.
  std::vector<std::string> chosenIds;
  for (const auto& frame : chosen->Page->DZ()->ImageFrames)
    chosenIds.push_back(frame->Id->GuidString());
  const std::string rows = chosen->Page->DZ()->RowSizeString();
  const std::int32_t ratio = chosen->Page->DZ()->AspectRatio;

  mNow += 1'000'000;
  chosen->MouseDown(1, 1);
  mNow += 1'000'000;
  History::Instance().Undo();
  mNow += 1'000'000;
  History::Instance().Redo();

  // The zone is looked up again after each step through the history; mZone may no longer be the
  // one on the page.
  auto zone = mCollage->Page->DZ();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(mCollage->Page->Children.size(), 1u);
  std::vector<std::string> ids;
  for (const auto& frame : zone->ImageFrames) {
    ids.push_back(frame->Id->GuidString());
    EXPECT_DOUBLE_EQ(frame->Scale, 1);
    EXPECT_EQ(*frame->DropzoneId, *zone->Id);
  }
  EXPECT_EQ(ids, chosenIds);
  EXPECT_EQ(zone->RowSizeString(), rows);
  EXPECT_EQ(zone->AspectRatio, ratio);
  EXPECT_FALSE(zone->DynamicLineCount);

  // A second undo goes back to the layout before the choice, not to a copy's.
  mNow += 1'000'000;
  History::Instance().Undo();
  zone = mCollage->Page->DZ();
  ASSERT_EQ(zone->ImageFrames.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(*zone->ImageFrames[i]->Id, *mOriginalFrames[i]->Id) << i;
  EXPECT_DOUBLE_EQ(zone->ImageFrames[0]->Scale, 1.8);
  EXPECT_TRUE(zone->DynamicLineCount);
}

TEST_F(CollageLayoutArrayTest, CloseKeepsTheCollageAndTheHistory) {
  History::Instance().Reset(mCollage, false);
  Open(mArray);
  const std::string rows = mZone->RowSizeString();
  Button(1)->OnAction.Raise();
  EXPECT_FALSE(mArray->Visible());
  // Closing raises OnLayoutSelected as well, so the event says that the overlay is done, not that
  // a layout was chosen.
  EXPECT_EQ(mSelections, 1);
  EXPECT_THAT(History::Instance().Snapshots(), IsEmpty());
  EXPECT_EQ(mZone->ImageFrames, mOriginalFrames);
  EXPECT_EQ(mZone->RowSizeString(), rows);
  EXPECT_TRUE(mZone->DynamicLineCount);
}

TEST_F(CollageLayoutArrayTest, ShuffleMakesTwelveNewAlternativesAndLeavesTheCollage) {
  Open(mArray);
  // Holding the old pages keeps their memory in use, so a new page can't get an old address and
  // pass for the same one.
  std::vector<CollagePagePtr> before;
  for (const auto& tile : mArray->Thumbnails) before.push_back(tile->Page);
  Button(0)->OnAction.Raise();
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_NE(mArray->Thumbnails[i]->Page, before[i]) << i;
    EXPECT_NE(mArray->Thumbnails[i]->Page->Thumbnail(), nullptr) << i;
  }
  EXPECT_EQ(mZone->ImageFrames, mOriginalFrames);
  EXPECT_TRUE(mArray->Visible());
  EXPECT_EQ(mSelections, 0);
}

TEST_F(CollageLayoutArrayTest, PressesBetweenTilesAreSwallowedAndChangeNothing) {
  Open(mArray);
  bool reachedView = false;
  mView->OnMouseDown.Bind([&](int, int) { return reachedView = true; });
  // Between the first two tiles of the top row.
  EXPECT_TRUE(mArray->MouseDown(300, 100));
  // With the tiles placed as above, x = 300 lies between the first tile's right edge at 133 + 83 =
  // 216 and the second's left at 349, and y = 100 is within the top row.
  EXPECT_FALSE(reachedView);
  EXPECT_EQ(mZone->ImageFrames, mOriginalFrames);
  EXPECT_TRUE(mArray->Visible());
}

TEST_F(CollageLayoutArrayTest, ImagesDraggedOverTheShownAlternativesNeverReachTheCollage) {
  // The collage canvas of a window, with the overlay over it as the view lays them out.
  plat::FakeHostSurface surface{1000, 700};
  auto host = FlatUIRoot::Create(surface);
  auto view = std::make_shared<FlatUIObject>();
  host->FlatUI->AddChild(view);
  view->SetWidth(1000);
  view->SetHeight(700);
  auto canvas = KorvoCanvas::Create<CollageCanvas>();
  view->AddChild(canvas);
  canvas->SetPage(mCollage->Page);
  canvas->CenterInView(1000, 700, 100);
  auto overlay = std::make_shared<CollageLayoutArray>();
  overlay->Canvas = canvas;
  overlay->SetVisible(false);
  // Added after the canvas, so that it lies over it and meets the drag first.
  view->AddChild(overlay);
  overlay->SetWidth(1000);
  overlay->SetHeight(700);
  Open(overlay);
  History::Instance().Reset(mCollage, false);
  mNow += 1'000'000;

  ProjectManager::Instance()->DraggedImages = {Photo(300, 200)};
  plat::DragItem drag;
  PrivateDrag::Mark(drag, PrivateDrag::Kind::Images);
  // The middle of the canvas in surface coordinates, a point over the page's zone, which covers
  // the whole page.
  const int x = canvas->AbsoluteLeft() + canvas->Width() / 2;
  const int y = canvas->AbsoluteTop() + canvas->Height() / 2;
  surface.DragOver(x, y, drag);
  EXPECT_EQ(canvas->HighlightedDZ(), nullptr);
  surface.Drop(x, y, drag);
  EXPECT_EQ(mZone->ImageFrames, mOriginalFrames);
  EXPECT_THAT(History::Instance().Snapshots(), IsEmpty());
  // So a choice made next loses no image.
  overlay->Thumbnails[0]->MouseDown(1, 1);
  EXPECT_EQ(mZone->ImageFrames.size(), 6u);

  // Once hidden the overlay lets drops through to the canvas.
  mNow += 1'000'000;
  surface.Drop(x, y, drag);
  // The same drag at the same point now adds the image, which shows that it was the overlay, and
  // not a bad position or drag item, that kept the earlier drop out.
  EXPECT_EQ(mZone->ImageFrames.size(), 7u);
  canvas->Close();
  // The project manager is shared too and still holds the dragged image.
  ProjectManager::ResetInstance();
}

TEST_F(CollageLayoutArrayTest, ATileShowsItsPictureOverTheDarkenedView) {
  Open(mArray);
  const auto rendered = mArray->Thumbnails[0]->Page->Thumbnail();
  CollagePageThumbnail tile;
  tile.Page = mArray->Thumbnails[0]->Page;
  // The tile gets exactly the picture's size, so it paints unscaled and single pixels can be
  // compared.
  tile.SetWidth(rendered->Width());
  tile.SetHeight(rendered->Height());
  auto picture = plat::Picture::Create(rendered->Width(), rendered->Height());
  // White can't be mistaken for the rendered page, so a pixel the tile failed to paint shows up
  // below.
  picture->Fill(plat::Color{0x00FFFFFFu});
  auto g = plat::Graphics::ForPicture(picture);
  tile.Paint(g, {}, 0, 0, 0);
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{40, 80}, std::pair{80, 160}}) {
    EXPECT_EQ(picture->Pixel(x, y).Value(), rendered->Pixel(x, y).Value()) << x << ", " << y;
    EXPECT_NE(picture->Pixel(x, y).Value(), 0x00FFFFFFu) << x << ", " << y;
  }

  // Away from the tiles the view shows through darkened.
  auto backdrop = plat::Picture::Create(20, 20);
  backdrop->Fill(plat::Color{0x00FFFFFFu});
  auto bg = plat::Graphics::ForPicture(backdrop);
  // The first tile starts at 133, 50, well outside this picture of 20 by 20, so only the darkening
  // is painted at 10, 10. Red must fall from 0xFF to under a quarter of full brightness.
  mArray->Paint(bg, {}, 0, 0, 0);
  EXPECT_LT(backdrop->Pixel(10, 10).Red(), 0x40);
}

TEST_F(CollageLayoutArrayTest, ClosingReleasesTheCanvasAndTheTiles) {
  Open(mArray);
  mArray->Close();
  // The fixture still holds the overlay, so Close itself has to let go of the canvas and the
  // tiles.
  EXPECT_EQ(mArray->Canvas, nullptr);
  EXPECT_THAT(mArray->Thumbnails, IsEmpty());
}

}  // namespace
