// The batch planner: its tiles mirror the batch, drops add the new images with the default
// look of their orientation, rebuilds keep the selection by page, removals take pages out of
// the batch and never the blank tile, and the grid's column count.

#include "SMPlannerTestSupport.h"

namespace {

// With no pages there is still one tile, the blank one, recognised by its null Content. RightClick
// returns an empty list when no menu opens.
TEST_F(SMPlannerFixture, AnEmptyBatchShowsOnlyTheBlankTile) {
  OpenPlanner();
  ASSERT_EQ(1u, planner->Pages.size());
  EXPECT_EQ(nullptr, Tile(0)->Content);
  PaintAll();
  EXPECT_EQ(SMPlannerPage::kEmptyPageToolTip, Tile(0)->ToolTip);
  EXPECT_TRUE(RightClick(0).empty());
}

// The drop holds three images, but one is already in the batch, so ten pages become twelve. The
// new ones keep the order they had in the drag, and the held one stays at index 4 instead of
// moving to the end.
TEST_F(SMPlannerFixture, ADropAddsTheNewImagesAtTheEndInDragOrderAndScrollsThere) {
  AddPages(10);
  OpenPlanner();
  const ImagePtr held = BatchImages()[4];
  const ImagePtr first = Photo(300, 200);
  const ImagePtr second = Photo(200, 300);
  const size_t before = UndoPoints();
  DropImages({first, held, second});

  // One drop is one undo step, however many images it adds.
  EXPECT_EQ(before + 1, UndoPoints());
  const auto images = BatchImages();
  ASSERT_EQ(12u, images.size());
  EXPECT_EQ(first, images[10]);
  EXPECT_EQ(second, images[11]);
  EXPECT_EQ(held, images[4]);
  // The tiles follow, the blank tile still last.
  const std::vector<ImagePtr> shown = TileImages();
  // The blank tile is the last entry of TileImages, so it is cut off before the comparison with
  // the batch.
  EXPECT_EQ(images, std::vector<ImagePtr>(shown.begin(), shown.end() - 1));
  EXPECT_EQ(nullptr, shown.back());
  // Without a scrollable range the next check would pass as 0 equal to 0. Thirteen tiles in four
  // columns take four rows, more than the 700 pixels of the planner.
  ASSERT_GT(planner->Scrollbar->Maximum(), 0);
  EXPECT_EQ(planner->Scrollbar->Maximum(), planner->Scrollbar->Value());
  for (const auto& page : batch->Pages) EXPECT_EQ(batch->Id, page->ProjectItemId);
}

TEST_F(SMPlannerFixture, ADropWithNothingNewStillTakesItsUndoPointButChangesNothing) {
  AddPages(10);
  OpenPlanner();
  const auto tiles = planner->Pages;
  const size_t before = UndoPoints();
  DropImages({BatchImages()[0], BatchImages()[9]});
  EXPECT_EQ(before + 1, UndoPoints());
  EXPECT_EQ(10u, batch->Pages.size());
  // This compares tile pointers, so it also fails if the planner swaps its tiles for new ones
  // showing the same pages.
  EXPECT_EQ(tiles, planner->Pages);
  EXPECT_EQ(0, planner->Scrollbar->Value());
}

// DropImages still fills the manager's DraggedImages and sends the usual text here; only the
// PrivateDrag mark is left out. The refusal therefore depends on the mark alone.
TEST_F(SMPlannerFixture, ADragFromElsewhereIsNotTaken) {
  OpenPlanner();
  const size_t before = UndoPoints();
  // Plain text naming the images, as another program could send it.
  DropImages({Photo(300, 200)}, false);
  EXPECT_EQ(before, UndoPoints());
  EXPECT_TRUE(batch->Pages.empty());
}

TEST_F(SMPlannerFixture, TheDefaultLookFollowsTheImagesOrientation) {
  OpenPlanner();
  auto horizontal = PersistentObject::New<StampraLook>();
  auto vertical = PersistentObject::New<StampraLook>();
  // Two different objects are needed, because the fresh defaults are one look shared by both
  // orientations and could not show which was picked.
  planner->DefaultHLook = horizontal;
  planner->DefaultVLook = vertical;
  struct Case {
    int width, height;
    StampraLookPtr look;
  };
  // Only an image wider than it is high takes the horizontal look; the square one, 2000 x 2000,
  // counts as vertical.
  for (const Case& c :
       {Case{3000, 2000, horizontal}, Case{2000, 3000, vertical}, Case{2000, 2000, vertical}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    LetTimePass();
    DropImages({Photo(c.width, c.height)});
    ASSERT_FALSE(batch->Pages.empty());
    EXPECT_EQ(c.look, batch->Pages.back()->Look());
  }
}

TEST_F(SMPlannerFixture, FreshDefaultsAreOneSharedLookUnderTheEmptyId) {
  OpenPlanner();
  DropImages({Photo(3000, 2000), Photo(2000, 3000)});
  ASSERT_EQ(2u, batch->Pages.size());
  const StampraLookPtr look = batch->Pages[0]->Look();
  ASSERT_TRUE(look);
  EXPECT_EQ(look, batch->Pages[1]->Look());
  EXPECT_EQ(Guid::EmptyGuid(), look->Id->GuidString());
  // Each activation starts from a new default object.
  planner->InitializeDefaultLooks();
  EXPECT_NE(look, planner->DefaultHLook);
  EXPECT_EQ(planner->DefaultHLook, planner->DefaultVLook);
}

// ---------------------------------------------------------------- synchronising

TEST_F(SMPlannerFixture, SyncWithoutForceKeepsMatchingTilesSelectionAndThumbnails) {
  AddPages(3);
  OpenPlanner();
  PaintAll();
  Select({0, 2});
  const auto tiles = planner->Pages;
  const auto thumbnail = batch->Pages[1]->Thumbnail();
  ASSERT_TRUE(thumbnail);
  planner->SyncToProject(false);
  EXPECT_EQ(tiles, planner->Pages);
  EXPECT_EQ((std::vector<size_t>{0, 2}), SelectedTiles());
  EXPECT_EQ(2, planner->SelectedPageIndex());
  EXPECT_EQ(thumbnail, batch->Pages[1]->Thumbnail());
}

TEST_F(SMPlannerFixture, SyncWithForceMakesNewTilesDropsThumbnailsAndKeepsTheSelection) {
  AddPages(3);
  OpenPlanner();
  PaintAll();
  Select({0, 2});
  // This copy keeps the old tiles alive during the sync, so a new tile cannot reuse an old address
  // and look unchanged in the comparison below.
  const auto tiles = planner->Pages;
  planner->SyncToProject(true);
  ASSERT_EQ(4u, planner->Pages.size());
  // The list has four entries, three pages and the blank tile, so the blank tile must be remade
  // too.
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_NE(tiles[i], planner->Pages[i]);
  for (const auto& page : batch->Pages) EXPECT_EQ(nullptr, page->Thumbnail());
  EXPECT_EQ((std::vector<size_t>{0, 2}), SelectedTiles());
  EXPECT_EQ(2, planner->SelectedPageIndex());
  EXPECT_EQ(batch->Pages[2], planner->SelectedPage());
  // The next paint renders them again.
  PaintAll();
  for (const auto& page : batch->Pages) EXPECT_TRUE(page->Thumbnail());
}

TEST_F(SMPlannerFixture, AThumbnailIsDrawnWithinItsTileWhateverThePhotosProportion) {
  struct Case {
    const char* what;
    int width, height;
    bool thumbnail;  // a page too thin to show a pixel across gets none
  } cases[] = {
      {"landscape", 300, 200, true},
      {"very tall", 10, 30000, false},
      {"very wide", 30000, 10, false},
  };
  // In a tile 237 pixels wide, the 300 x 200 photo comes out about 158 high. The 30000 x 10 one
  // would be 237 * 10 / 30000, about 0.08 pixels high, so it gets no thumbnail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->FlatUI->ClearChildren();
    batch->Pages = {StampraPage::Create(batch->Id, Photo(c.width, c.height))};
    OpenPlanner();
    PaintAll();
    const plat::PicturePtr thumbnail = batch->Pages[0]->Thumbnail();
    ASSERT_EQ(bool(thumbnail), c.thumbnail);
    if (!thumbnail) continue;
    EXPECT_LE(thumbnail->Width(), Tile(0)->Width());
    EXPECT_LE(thumbnail->Height(), Tile(0)->Height());
  }
}

// Selecting 1 and then 2 puts the anchor on page 2. With page 0 removed, both pages move down one,
// giving selection 0 and 1 and anchor 1. With page 2 itself removed, the anchor becomes -1 and is
// not passed on to page 1, which stays selected.
TEST_F(SMPlannerFixture, ARebuildFollowsTheSelectedPagesOrClearsTheAnchor) {
  struct Case {
    const char* name;
    std::vector<size_t> removed;  // pages taken out of the batch behind the planner's back
    std::vector<size_t> selected;
    int anchor;
  };
  for (const Case& c :
       {Case{"AnchorMovesWithItsPage", {0}, {0, 1}, 1}, Case{"AnchorGoneClearsIt", {2}, {1}, -1},
        Case{"SelectedPagesGone", {1, 2}, {}, -1}}) {
    SCOPED_TRACE(c.name);
    batch->Pages.clear();
    AddPages(4);
    OpenPlanner();
    Select({1, 2});
    // Erasing from the highest index down keeps the remaining indices valid. For 1 and 2, going
    // upwards would erase page 1 and then the former page 3.
    for (auto it = c.removed.rbegin(); it != c.removed.rend(); ++it) {
      batch->Pages.erase(batch->Pages.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    planner->SyncToProject(false);
    EXPECT_EQ(c.selected, SelectedTiles());
    EXPECT_EQ(c.anchor, planner->SelectedPageIndex());
    host->FlatUI->ClearChildren();
  }
}

// A forced sync normally replaces every tile, so unchanged pointers show that it does nothing
// without a batch.
TEST_F(SMPlannerFixture, NoBatchLeavesTheTilesAsTheyAre) {
  AddPages(2);
  OpenPlanner();
  const auto tiles = planner->Pages;
  planner->SetCurrentStampra(nullptr);
  planner->SyncToProject(true);
  EXPECT_EQ(tiles, planner->Pages);
}

// ---------------------------------------------------------------- removals

TEST_F(SMPlannerFixture, TheContextualMenuOffersTheRemovalsThatApply) {
  AddPages(3);
  OpenPlanner();
  struct Case {
    std::vector<size_t> selected;
    std::vector<std::string> rows;
  };
  // The row for several images depends on how many tiles are selected, not on the clicked one: in
  // the second case tile 1 is right-clicked while only 0 and 2 are selected.
  for (const Case& c :
       {Case{{1}, {SMPlannerPage::kRemoveImage}},
        Case{{0, 2}, {SMPlannerPage::kRemoveMultipleImages, SMPlannerPage::kRemoveImage}}}) {
    Select(c.selected);
    EXPECT_EQ(c.rows, RightClick(1));
  }
  // The blank tile has nothing to remove, whatever is selected.
  EXPECT_TRUE(RightClick(3).empty());
}

TEST_F(SMPlannerFixture, RemoveThisImageTakesOnlyThatTileEvenWhenOthersAreSelected) {
  AddPages(4);
  OpenPlanner();
  const auto images = BatchImages();
  Select({0, 3});
  const size_t before = UndoPoints();
  RightClick(1, SMPlannerPage::kRemoveImage);
  EXPECT_EQ(before + 1, UndoPoints());
  EXPECT_EQ((std::vector<ImagePtr>{images[0], images[2], images[3]}), BatchImages());
  EXPECT_EQ((std::vector<ImagePtr>{images[0], images[2], images[3], nullptr}), TileImages());
  // The anchor was on tile 3, whose page is still in the batch. A removal clears the anchor,
  // whereas a plain sync would have moved it to 2.
  EXPECT_EQ(-1, planner->SelectedPageIndex());
  EXPECT_EQ(nullptr, planner->SelectedPage());
}

TEST_F(SMPlannerFixture, RemoveSelectedImagesTakesEverySelectedPage) {
  AddPages(4);
  OpenPlanner();
  const auto images = BatchImages();
  Select({0, 2});
  const size_t before = UndoPoints();
  // The menu is opened on tile 1, which is not selected, so its page must survive.
  RightClick(1, SMPlannerPage::kRemoveMultipleImages);
  EXPECT_EQ(before + 1, UndoPoints());
  EXPECT_EQ((std::vector<ImagePtr>{images[1], images[3]}), BatchImages());
  EXPECT_EQ((std::vector<ImagePtr>{images[1], images[3], nullptr}), TileImages());
  EXPECT_EQ(nullptr, planner->SelectedPage());
}

TEST_F(SMPlannerFixture, AShiftRangeOverTheBlankTileLeavesItUnselectedAndInPlace) {
  AddPages(3);
  OpenPlanner();
  Select({1});
  const plat::Modifiers shift{true, false, false, false};
  plat::Keys::OverrideAsyncModifiers(&shift);
  // From the anchor to the last page tile, then with no anchor to the end of the grid.
  Tile(2)->OnSelectedClick.Raise();
  // With no anchor, the Shift click on tile 1 ranges to the end of the grid, index 3, which is the
  // blank tile. It must be left out of the selection, or the removal below would reach it.
  planner->SetSelectedPageIndex(-1);
  Tile(1)->OnSelectedClick.Raise();
  plat::Keys::OverrideAsyncModifiers(nullptr);
  EXPECT_EQ((std::vector<size_t>{1, 2}), SelectedTiles());
  RightClick(0, SMPlannerPage::kRemoveMultipleImages);
  ASSERT_EQ(1u, batch->Pages.size());
  ASSERT_EQ(2u, planner->Pages.size());
  EXPECT_EQ(nullptr, planner->Pages.back()->Content);
}

TEST_F(SMPlannerFixture, TheCloseButtonRemovesThePageAsOneUndoStep) {
  AddPages(1);
  OpenPlanner();
  ASSERT_EQ(1u, Tile(0)->Menu->Children.size());
  auto button = std::dynamic_pointer_cast<MiniMenuButton>(Tile(0)->Menu->Children[0]);
  ASSERT_TRUE(button);
  EXPECT_EQ(SMPlannerPage::kDeleteToolTip, button->ToolTip);
  Select({0});
  const size_t before = UndoPoints();
  // The local pointer keeps the button alive while DeletePage removes the tile that owns it.
  Tile(0)->DeletePage(button.get());
  EXPECT_EQ(before + 1, UndoPoints());
  EXPECT_TRUE(batch->Pages.empty());
  ASSERT_EQ(1u, planner->Pages.size());
  EXPECT_EQ(nullptr, Tile(0)->Content);
  EXPECT_EQ(nullptr, planner->SelectedPage());
}

// ---------------------------------------------------------------- layout

TEST_F(SMPlannerFixture, TheGridHasAsManyColumnsAsTilesOf200PixelsAllow) {
  struct Case {
    int width;
    int columns;
    int side;
  };
  // 1,200 pixels: five columns would give tiles of 180 pixels.
  for (const Case& c :
       {Case{1200, 4, 237}, Case{2000, 7, 228}, Case{300, 1, 200}, Case{240, 1, 140}}) {
    SCOPED_TRACE(c.width);
    batch->Pages.clear();
    // Eight pages and the blank tile make nine, enough for the widest case, where index 7 starts
    // the second row.
    AddPages(8);
    OpenPlanner(c.width);
    EXPECT_EQ(c.side, Tile(0)->Width());
    EXPECT_EQ(c.side, Tile(0)->Height());
    const size_t wrapped = static_cast<size_t>(c.columns);
    EXPECT_EQ(50, Tile(wrapped)->Left());
    EXPECT_EQ(50 + c.side + 50, Tile(wrapped)->Top());
    // The last tile of the first row; for 1200 pixels, 50 + 3 * 287 = 911. With one column this is
    // tile 0, at 50.
    EXPECT_EQ(50 + (c.columns - 1) * (c.side + 50), Tile(wrapped - 1)->Left());
    host->FlatUI->ClearChildren();
  }
}

}  // namespace
