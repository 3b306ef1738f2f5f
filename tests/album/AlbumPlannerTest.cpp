#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "AlbumPlannerFixture.h"
#include "canvas/PrivateDrag.h"
#include "common/QtWindowOver.h"
#include "common/TestSupport.h"
#include "foundation/EventCode.h"
#include "foundation/Theme.h"
#include "platform/Keys.h"
#include "platform/ModalDialogFake.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "shell/MainFrame.h"
#include "toolkit/WidgetEventBus.h"

namespace {

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------- tiles and labels

TEST_F(AlbumPlannerFixture, TilesAndLabelsFollowTheAlbum) {
  struct Case {
    const char* Kinds;
    const char* Tiles;  // "_" the blank tile
    Texts Expected;
  };
  const Case cases[] = {
      {"", "_", {""}},
      {"C", "C_", {"Cover", ""}},
      {"DD", "DD_", {"Pages 1-2", "Pages 3-4", ""}},
      {"CSDDDS",
       "CSDDD_S",
       {"Cover", "Page 1", "Pages 2-3", "Pages 4-5", "Pages 6-7", "", "Page 8"}},
      {"SDS", "SD_S", {"Page 1", "Pages 2-3", "", "Page 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kinds);
    MakeAlbum(c.Kinds);
    OpenPlanner();
    EXPECT_EQ(TileKinds(), c.Tiles);
    EXPECT_TRUE(TilesMirrorTheAlbum());
    EXPECT_EQ(Labels(), c.Expected);
    host->FlatUI->RemoveChild(planner);
  }
}

TEST_F(AlbumPlannerFixture, SinglePagesLieAgainstTheirOuterEdge) {
  MakeAlbum("SDS");
  OpenPlanner();
  auto first = Tile(0);
  auto last = Tile(3);
  EXPECT_TRUE(first->RightAlignSingles());
  EXPECT_FALSE(last->RightAlignSingles());
  ASSERT_LT(first->Canvas->Width(), first->Width());
  EXPECT_EQ(first->Canvas->Left(), first->Width() - first->Canvas->Width());
  EXPECT_EQ(last->Canvas->Left(), 0);
  // Spreads are centred, every page vertically too.
  auto spread = Tile(1);
  EXPECT_EQ(spread->Canvas->Left(), (spread->Width() - spread->Canvas->Width()) / 2);
  EXPECT_EQ(first->Canvas->Top(), (first->Height() - first->Canvas->Height()) / 2);

  // Changing the flag moves the canvas at once; setting the same value moves nothing.
  first->SetRightAlignSingles(false);
  EXPECT_EQ(first->Canvas->Left(), 0);
  first->Canvas->SetLeft(7);
  first->SetRightAlignSingles(false);
  EXPECT_EQ(first->Canvas->Left(), 7);
}

TEST_F(AlbumPlannerFixture, SpreadTilesCarryTheDragHandleAndDelete) {
  MakeAlbum("CSDS");
  OpenPlanner();
  const std::vector<std::string> spread = {
      AlbumPlannerPage::kDragHandleToolTip, AlbumPlannerPage::kShuffleToolTip,
      AlbumPlannerPage::kAutoDesignToolTip, AlbumPlannerPage::kLayoutToolTip,
      AlbumPlannerPage::kDeleteToolTip};
  const std::vector<std::string> other(spread.begin() + 1, spread.end() - 1);
  for (size_t i : {0u, 1u, 2u, 4u}) {
    SCOPED_TRACE(i);
    std::vector<std::string> tips;
    for (const auto& item : Tile(i)->Menu->Children) tips.push_back(item->ToolTip);
    EXPECT_EQ(tips, Tile(i)->Content->PageType == AlbumPage::kDouble ? spread : other);
  }
  EXPECT_FALSE(Tile(3)->Menu);
}

// ---------------------------------------------------------------- moving spreads

TEST_F(AlbumPlannerFixture, ASpreadMovesOnlyOntoASpreadAndShiftsThePagesBetween) {
  MakeAlbum("CSDDDS");
  OpenPlanner();
  const std::vector<AlbumPagePtr> before = mAlbum->Pages;
  // Over the cover, a single page and the blank tile nothing moves.
  for (size_t target : {0u, 1u, 5u, 6u}) {
    SCOPED_TRACE(target);
    DragOnto(2, target);
    EXPECT_EQ(mAlbum->Pages, before);
    EXPECT_TRUE(TilesMirrorTheAlbum());
  }
  // The first spread onto the third: it takes the third's place, the others move up.
  DragOnto(2, 4);
  const std::vector<AlbumPagePtr> after = {before[0], before[1], before[3],
                                           before[4], before[2], before[5]};
  EXPECT_EQ(mAlbum->Pages, after);
  EXPECT_TRUE(TilesMirrorTheAlbum());
  EXPECT_EQ(TileKinds(), "CSDDD_S");
  EXPECT_EQ(Tile(4)->Content, before[2]);
  EXPECT_EQ(Tile(4)->Label->Text(), "Pages 6-7");
  // The whole drag is one undo step under the page's drag key.
  EXPECT_EQ(History::Instance().LastChangeType(), "Dragging Page " + before[2]->Id->GuidString());
}

// ---------------------------------------------------------------- making pages

TEST_F(AlbumPlannerFixture, AnImageDropOnTheBlankTileMakesASpreadBeforeTheLastSinglePage) {
  MakeAlbum("CSDDDS");
  OpenPlanner();
  auto blank = Tile(5);
  ASSERT_FALSE(blank->Content);
  DropImages(5, {Photo(300, 200), Photo(200, 300)});

  EXPECT_EQ(AlbumKinds(), "CSDDDDS");
  EXPECT_EQ(TileKinds(), "CSDDDD_S");
  EXPECT_TRUE(TilesMirrorTheAlbum());
  EXPECT_EQ(Tile(5), blank);
  EXPECT_EQ(mAlbum->Pages[5], blank->Content);
  EXPECT_EQ(blank->Content->ProjectItemId, mAlbum->Id);
  EXPECT_EQ(Labels(), (Texts{"Cover", "Page 1", "Pages 2-3", "Pages 4-5", "Pages 6-7", "Pages 8-9",
                             "", "Page 10"}));
  // Designed automatically, with the five items of a spread's menu.
  EXPECT_EQ(ImagesOn(*mAlbum->Pages[5]).size(), 2u);
  EXPECT_EQ(blank->Menu->Children.size(), 5u);
  EXPECT_FALSE(blank->Canvas->AllowUI);
}

TEST_F(AlbumPlannerFixture, WithAutoDesignOffDroppedImagesGetTheFirstPreset) {
  MakeAlbum("D");
  OpenPlanner();
  planner->SetAutoDesignNewPages(false);
  DropImages(1, {Photo(300, 200), Photo(200, 300), Photo(300, 200)});
  // Preset 0: one zone over the whole page holding every image.
  EXPECT_EQ(FramesPerZone(*mAlbum->Pages[1]), std::vector<std::size_t>{3});
  // The blank tile made after the toggle follows it too, and so does a rebuild.
  EXPECT_FALSE(Tile(2)->AutoDesignWhenPopulated);
  planner->SyncToProject(true);
  for (size_t i = 0; i < planner->Pages.size(); ++i) {
    EXPECT_FALSE(Tile(i)->AutoDesignWhenPopulated) << i;
  }
}

TEST_F(AlbumPlannerFixture, AnEmptyPageTileIsFilledWithoutANewPage) {
  MakeAlbum("DD");
  OpenPlanner();
  DropImages(0, {Photo(300, 200)});
  EXPECT_EQ(AlbumKinds(), "DD");
  EXPECT_EQ(TileKinds(), "DD_");
  EXPECT_EQ(ImagesOn(*mAlbum->Pages[0]).size(), 1u);
}

TEST_F(AlbumPlannerFixture, RefusedDropsChangeNothingAndTakeNoSnapshot) {
  MakeAlbum("DD");
  AddZone(*mAlbum->Pages[0], {Photo(300, 200)});
  OpenPlanner();
  std::vector<std::string> keys;
  for (size_t i = 0; i < planner->Pages.size(); ++i)
    Tile(i)->TakeSnapshot = [&keys](const std::string& key) { keys.push_back(key); };
  // A frame drag whose frame is gone: the canvas of the filled page refuses it, and so the
  // drop falls to the tile.
  ProjectManager::Instance()->DraggedImageFrame = {};
  plat::DragItem frameDrag;
  PrivateDrag::Mark(frameDrag, PrivateDrag::Kind::ImageFrame);
  plat::DragItem foreign;
  foreign.SetText("DraggedImages");
  struct Case {
    const char* Name;
    size_t Tile;
    plat::DragItem* Item;
  };
  const Case cases[] = {{"a page that holds frames", 0, &frameDrag},
                        {"a plain text from another program", 1, &foreign},
                        {"a plain text on the blank tile", 2, &foreign}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto target = Tile(c.Tile);
    EXPECT_FALSE(planner->DropObject(*c.Item, plat::DragAction::Copy,
                                     target->AbsoluteLeft() + target->Width() / 2,
                                     target->AbsoluteTop() + target->Height() / 2));
    EXPECT_EQ(keys, std::vector<std::string>{});
    EXPECT_EQ(AlbumKinds(), "DD");
    EXPECT_EQ(TileKinds(), "DD_");
  }
}

TEST_F(AlbumPlannerFixture, ABlankTileDropThatMadeAPageReportsItEvenWhenTheCanvasRefused) {
  MakeAlbum("D");
  OpenPlanner();
  // A frame drag whose frame is gone: the new page's canvas takes nothing.
  ProjectManager::Instance()->DraggedImageFrame = {};
  plat::DragItem item;
  PrivateDrag::Mark(item, PrivateDrag::Kind::ImageFrame);
  auto blank = Tile(1);
  EXPECT_TRUE(planner->DropObject(item, plat::DragAction::Copy,
                                  blank->AbsoluteLeft() + blank->Width() / 2,
                                  blank->AbsoluteTop() + blank->Height() / 2));
  EXPECT_EQ(AlbumKinds(), "DD");
  EXPECT_EQ(TileKinds(), "DD_");
  EXPECT_EQ(UndoPoints(), 1u);
}

TEST_F(AlbumPlannerFixture, DragsOverTheTilesAreAnsweredWhereADropWouldBeTaken) {
  MakeAlbum("DD");
  AddZone(*mAlbum->Pages[0], {Photo(300, 200)});
  OpenPlanner();
  plat::DragItem own;
  PrivateDrag::Mark(own, PrivateDrag::Kind::Images);
  plat::DragItem foreign;
  foreign.SetText("DraggedImages");
  auto over = [this](size_t tile, plat::DragItem& item) {
    auto target = Tile(tile);
    const int x = target->AbsoluteLeft() + target->Width() / 2;
    const int y = target->AbsoluteTop() + target->Height() / 2;
    // The first step enters, the second moves over.
    const bool entered = surface.DragOver(x, y, item);
    return std::make_pair(entered, surface.DragOver(x + 1, y, item));
  };
  EXPECT_EQ(over(2, own), std::make_pair(true, true));  // the blank tile
  EXPECT_EQ(over(1, own), std::make_pair(true, true));  // an empty page
  EXPECT_EQ(over(2, foreign), std::make_pair(false, false));
}

TEST_F(AlbumPlannerFixture, PhotographsFromAFileManagerAreImportedOnTheBlankTileOnly) {
  MakeAlbum("D");
  OpenPlanner();
  int importsShown = 0;
  plat::ModalDialogFake::Install([&importsShown](plat::ModalDialogFake&) { ++importsShown; });
  testsupport::QtWindowOver window(surface, host);
  const auto folder = testsupport::FreshFolder("card");
  QMimeData photos;
  photos.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "a.jpg").string())),
                  QUrl::fromLocalFile(QString::fromStdString((folder / "b.jpg").string()))});
  auto centre = [this](size_t tile) {
    auto target = Tile(tile);
    return QPoint(target->AbsoluteLeft() + target->Width() / 2,
                  target->AbsoluteTop() + target->Height() / 2);
  };
  EXPECT_FALSE(window.DragAndDrop(photos, centre(0)));  // a spread's tile
  EXPECT_EQ(importsShown, 0);
  EXPECT_TRUE(window.DragAndDrop(photos, centre(1)));  // the blank tile
  EXPECT_EQ(importsShown, 1);
  // The files went to the project's images, not onto a page.
  EXPECT_EQ(AlbumKinds(), "D");
  EXPECT_EQ(TileKinds(), "D_");
  plat::ModalDialogFake::Uninstall();
  // The import window was shown over the main window, made for it: it must not outlive the
  // application object.
  MainFrame::ResetInstance();
}

// A drag that hovers over a filled tile on its way to another one highlights the zone under
// it; the highlight goes when the drag moves on, and never becomes part of the thumbnail.
TEST_F(AlbumPlannerFixture, AHoverHighlightIsNeverKeptInTheThumbnail) {
  MakeAlbum("DD");
  AddZone(*mAlbum->Pages[0], {Photo(300, 200)});
  OpenPlanner();
  plat::DragItem own;
  PrivateDrag::Mark(own, PrivateDrag::Kind::Images);
  auto hover = [this, &own](size_t tile) {
    auto target = Tile(tile);
    const int x = target->AbsoluteLeft() + target->Width() / 2;
    const int y = target->AbsoluteTop() + target->Height() / 2;
    surface.DragOver(x, y, own);
    surface.DragOver(x + 1, y, own);
  };
  auto filled = Tile(0);
  // The first paint places the zone on the tile's canvas.
  PaintAll();
  hover(0);
  ASSERT_TRUE(filled->Canvas->HighlightedDZ());
  // An edit while hovering drops the thumbnail; the paint shows the highlight but keeps none.
  filled->Invalidate();
  PaintAll();
  EXPECT_FALSE(mAlbum->Pages[0]->Thumbnail());
  hover(1);
  EXPECT_FALSE(filled->Canvas->HighlightedDZ()) << "the drag moved on to the empty page";
  PaintAll();
  auto thumbnail = mAlbum->Pages[0]->Thumbnail();
  ASSERT_TRUE(thumbnail);
  for (int x = 0; x < 4; ++x)
    EXPECT_NE(thumbnail->Pixel(x, thumbnail->Height() / 2), GlobalDefs::Theme::SelectionHighlight);
}

// ---------------------------------------------------------------- deleting

TEST_F(AlbumPlannerFixture, DeletingASpreadLeavesTheAlbumFirstAndUndoBringsItBack) {
  MakeAlbum("CDDD");
  OpenPlanner();
  const std::vector<AlbumPagePtr> before = mAlbum->Pages;
  std::vector<std::size_t> pagesWhenFired;
  AddEventListener(
      *planner, EventCode::UsedImagesChanged,
      EventDelegate([this, &pagesWhenFired](
                        const EventObjectPtr&) { pagesWhenFired.push_back(mAlbum->Pages.size()); },
                    nullptr),
      false);
  planner->SetSelectedPageIndex(2);
  MenuItem(2, 4)->OnAction.Raise();

  EXPECT_EQ(pagesWhenFired, std::vector<std::size_t>{3});
  EXPECT_EQ(mAlbum->Pages, (std::vector<AlbumPagePtr>{before[0], before[1], before[3]}));
  EXPECT_EQ(TileKinds(), "CDD_");
  EXPECT_EQ(planner->SelectedPageIndex(), -1);
  EXPECT_EQ(Labels(), (Texts{"Cover", "Pages 1-2", "Pages 3-4", ""}));

  History::Instance().Undo();
  planner->SyncToProject(true);
  EXPECT_EQ(AlbumKinds(), "CDDD");
  EXPECT_EQ(mAlbum->Pages[2]->Id->GuidString(), before[2]->Id->GuidString());
  EXPECT_EQ(TileKinds(), "CDDD_");
  EXPECT_TRUE(TilesMirrorTheAlbum());
}

// ---------------------------------------------------------------- synchronising

TEST_F(AlbumPlannerFixture, TilesInStepAreKeptAndOnlyADifferenceOrForceRebuilds) {
  MakeAlbum("SDS");
  OpenPlanner();
  const auto tiles = planner->Pages;
  planner->SyncToProject(false);
  EXPECT_EQ(planner->Pages, tiles);

  planner->SyncToProject(true);
  EXPECT_NE(planner->Pages[1], tiles[1]);
  EXPECT_TRUE(TilesMirrorTheAlbum());

  mAlbum->Pages.insert(mAlbum->Pages.begin() + 1, AlbumPage::Create(mAlbum->Id));
  planner->SetAlbum(mAlbum);
  EXPECT_EQ(TileKinds(), "SDD_S");
  EXPECT_TRUE(TilesMirrorTheAlbum());

  // Without an album the tiles stay and nothing is laid out.
  const auto kept = planner->Pages;
  const int left = Tile(1)->Left();
  planner->SetAlbum(nullptr);
  planner->SetWidth(900);
  EXPECT_EQ(planner->Pages, kept);
  EXPECT_EQ(Tile(1)->Left(), left);
}

TEST_F(AlbumPlannerFixture, AHiddenPlannerIsNotLaidOutOnResize) {
  MakeAlbum("DD");
  OpenPlanner();
  const int width = Tile(0)->Width();
  planner->SetVisible(false);
  planner->SetWidth(700);
  EXPECT_EQ(Tile(0)->Width(), width);
  planner->SetVisible(true);
  planner->SetWidth(800);
  // One column: 800 less the two gaps.
  EXPECT_EQ(Tile(0)->Width(), 700);
}

TEST_F(AlbumPlannerFixture, DoubleClickingTheTrailingSingleReportsItsTileIndex) {
  MakeAlbum("SDS");
  OpenPlanner();
  std::vector<int> clicked;
  planner->OnPageDoubleClicked.Bind([&clicked](int index) { clicked.push_back(index); });
  Tile(3)->Canvas->OnDoubleClick.Raise(1, 1);
  EXPECT_EQ(clicked, std::vector<int>{3});
}

TEST_F(AlbumPlannerFixture, DoubleClickOnEitherHalfOfASingleTileOpensItsPage) {
  MakeAlbum("SDS");
  OpenPlanner();
  std::vector<int> clicked;
  planner->OnPageDoubleClicked.Bind([&clicked](int index) { clicked.push_back(index); });
  const auto tile = Tile(3);
  const auto& canvas = tile->Canvas;
  ASSERT_LT(canvas->Width(), tile->Width() / 2 + 2);
  const int pageX = canvas->AbsoluteLeft() + canvas->Width() / 2;
  // The empty half lies on the side the page leaves free.
  const int emptyX = canvas->Left() > 0 ? tile->AbsoluteLeft() + canvas->Left() / 2
                                        : canvas->AbsoluteLeft() + canvas->Width() + 20;
  const int y = tile->AbsoluteTop() + tile->Height() / 2;
  for (int x : {pageX, emptyX}) {
    surface.MouseDown(x, y);
    surface.MouseUp(x, y);
    surface.DoubleClick(x, y);
  }
  EXPECT_EQ(clicked, (std::vector<int>{3, 3}));
}

// ---------------------------------------------------------------- the layout picker

TEST_F(AlbumPlannerFixture, TheLayoutPickerHidesTheTilesUntilItCloses) {
  MakeAlbum("DD");
  AddZone(*mAlbum->Pages[1], {Photo(300, 200)});
  OpenPlanner();
  auto picker = planner->LayoutPicker();
  ASSERT_TRUE(picker);
  EXPECT_FALSE(picker->Visible());
  MenuItem(1, 3)->OnAction.Raise();
  EXPECT_TRUE(picker->Visible());
  EXPECT_EQ(picker->Canvas, Tile(1)->Canvas);
  for (const auto& tile : planner->Pages) EXPECT_FALSE(tile->Visible());

  picker->KeepOldLayout();
  for (const auto& tile : planner->Pages) EXPECT_TRUE(tile->Visible());

  // Escape closes it as the close button does, and the page keeps its layout.
  const auto children = mAlbum->Pages[1]->Children;
  MenuItem(1, 3)->OnAction.Raise();
  ASSERT_TRUE(picker->Visible());
  EXPECT_TRUE(surface.KeyDown(std::string(1, plat::KeyCode::Escape)));
  EXPECT_FALSE(picker->Visible());
  for (const auto& tile : planner->Pages) EXPECT_TRUE(tile->Visible());
  EXPECT_EQ(mAlbum->Pages[1]->Children, children);

  MenuItem(1, 3)->OnAction.Raise();
  planner->ResetView();
  EXPECT_FALSE(picker->Visible());
  for (const auto& tile : planner->Pages) EXPECT_TRUE(tile->Visible());
}

// ---------------------------------------------------------------- painting

TEST_F(AlbumPlannerFixture, TheThumbnailIsReusedUntilTheWidthOrThePageChanges) {
  MakeAlbum("DS");
  AddZone(*mAlbum->Pages[0], {Photo(300, 200), Photo(200, 300)});
  OpenPlanner();
  auto tile = Tile(0);
  auto page = mAlbum->Pages[0];
  PaintAll();
  auto first = page->Thumbnail();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), tile->Canvas->Width());
  PaintAll();
  EXPECT_EQ(page->Thumbnail(), first);

  // A layout pass at the same size keeps it; a narrower planner renders it again.
  planner->PositionPages(nullptr);
  PaintAll();
  EXPECT_EQ(page->Thumbnail(), first);
  planner->SetWidth(900);
  PaintAll();
  auto narrower = page->Thumbnail();
  EXPECT_NE(narrower, first);
  EXPECT_EQ(narrower->Width(), tile->Canvas->Width());

  // Each edit through the tile renders it once more.
  const std::vector<std::pair<const char*, size_t>> edits = {{"shuffle", 1}, {"auto design", 2}};
  auto last = narrower;
  for (const auto& [name, item] : edits) {
    SCOPED_TRACE(name);
    LetTimePass();
    MenuItem(0, item)->OnAction.Raise();
    PaintAll();
    EXPECT_NE(page->Thumbnail(), last);
    last = page->Thumbnail();
  }
}

TEST_F(AlbumPlannerFixture, TheBlankTileInvitesDropsAndAPageTileHasNoTooltip) {
  MakeAlbum("S");
  OpenPlanner();
  PaintAll();
  EXPECT_EQ(Tile(0)->ToolTip, AlbumPlannerPage::kEmptyPageToolTip);
  EXPECT_EQ(Tile(1)->ToolTip, "");
  // A single page shows the grey fill beside it.
  auto single = Tile(1);
  const int x = single->AbsoluteLeft() + single->Canvas->Right() + 2;
  const int y = single->AbsoluteTop() + single->Height() / 2;
  // Nothing else paints there; the window's premultiplied pixels round the grey a little.
  EXPECT_EQ(surface.Screen()->Pixel(x, y).Transparency(),
            AlbumPlannerPage::kBesidePageFill.Transparency());
}

TEST_F(AlbumPlannerFixture, ATallOrUnmeasurablePageGetsATileAndThumbnailOfBoundedSize) {
  struct Case {
    const char* what;
    PrintSizePtr size;
    bool thumbnail;  // a page too thin to show a pixel across gets none
  } cases[] = {
      {"1000 x 5000 px", MakeSize(1000, 5000, 300, "Pixels"), true},
      {"10 x 30000 px", MakeSize(10, 30000, 300, "Pixels"), false},
      {"30000 x 10 px", MakeSize(30000, 10, 300, "Pixels"), false},
      {"0 DPI: a page of no pixels", MakeSize(10, 5, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->FlatUI->ClearChildren();
    MakeAlbum("D");
    mAlbum->SetCoverSize(nullptr);
    mAlbum->SetPrintSize(c.size);
    ASSERT_EQ(AlbumKinds(), "D");
    AddZone(*mAlbum->Pages[0], {Photo(300, 200)});
    OpenPlanner();
    PaintAll();
    for (const auto& tile : planner->Pages) {
      EXPECT_GT(tile->Width(), 0);
      EXPECT_GT(tile->Height(), 0);
      EXPECT_LE(tile->Height(), GenericPlannerView::kMaxTileTallness * tile->Width());
      if (!tile->Canvas) continue;
      EXPECT_LE(tile->Canvas->Width(), tile->Width());
      EXPECT_LE(tile->Canvas->Height(), tile->Height());
    }
    const plat::PicturePtr thumbnail = mAlbum->Pages[0]->Thumbnail();
    ASSERT_EQ(bool(thumbnail), c.thumbnail);
    if (!thumbnail) continue;
    // Letterboxed: the page fills the tile's height and stands narrower than the tile, in
    // its middle, also when it is made by a drop on the blank tile.
    EXPECT_EQ(thumbnail->Height(), Tile(0)->Height());
    EXPECT_LE(thumbnail->Width(), Tile(0)->Width());
    DropImages(1, {Photo(300, 200)});
    ASSERT_EQ(AlbumKinds(), "DD");
    for (size_t i : {0u, 1u}) {
      const auto& tile = Tile(i);
      EXPECT_EQ(tile->Canvas->Left(), (tile->Width() - tile->Canvas->Width()) / 2) << i;
      EXPECT_EQ(tile->Canvas->Top(), 0) << i;
    }
  }
}

TEST_F(AlbumPlannerFixture, ShufflingSelectsTheTileAndAutoDesignDoesNot) {
  MakeAlbum("DD");
  AddZone(*mAlbum->Pages[0], {Photo(300, 200), Photo(200, 300)});
  AddZone(*mAlbum->Pages[1], {Photo(300, 200), Photo(200, 300)});
  OpenPlanner();
  MenuItem(1, 2)->OnAction.Raise();
  EXPECT_EQ(planner->SelectedPageIndex(), -1);
  EXPECT_EQ(History::Instance().LastChangeType(), "");
  LetTimePass();
  MenuItem(0, 1)->OnAction.Raise();
  EXPECT_EQ(planner->SelectedPageIndex(), 0);
  EXPECT_TRUE(Tile(0)->Selected);
  EXPECT_EQ(UndoPoints(), 2u);
}

}  // namespace
