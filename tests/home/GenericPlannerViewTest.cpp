/*
 * Checks a page-grid planner view in a headless window: tile layout, scroll range, selection,
 * dragging, deleting and menus. A test calls Open, which builds the view from a list of flags,
 * true for a tile with a page and false for a blank one, and lays it out. Input then goes in
 * through the view or a tile, and results are read from the view's state, its recorded moves and
 * double clicks, the tiles' undo keys or painted pixels. In a view 1500 wide with square pages,
 * four tiles of 312 fit in a row and repeat every 362 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PlannerFixture.h"
#include "foundation/EventCode.h"
#include "foundation/EventDelegate.h"
#include "foundation/Theme.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Picture.h"
#include "toolkit/WidgetEventBus.h"

namespace {

// ---------------------------------------------------------------- grid geometry

struct GridCase {
  // Also the suffix of the test's name, so it must be unique in its table and hold letters and
  // digits only.
  const char* name;
  int width;
  // Page width divided by height: at 2.0 a tile 433 wide is 216 high.
  double ratio;
  int columns;
  int tileWidth;
  int tileHeight;
};

class PlannerGrid : public PlannerFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PlannerGrid, TilesFillRowsOfTheColumnsThatFit) {
  const GridCase& c = GetParam();
  // Ten tiles leave the last row part full with three or four columns, so the wrap to a short row
  // is covered too.
  Open(c.width, 900, std::vector<bool>(10, true), c.ratio);
  for (size_t j = 0; j < view->Pages.size(); ++j) {
    const auto& tile = view->Pages[j];
    const int column = static_cast<int>(j) % c.columns;
    const int row = static_cast<int>(j) / c.columns;
    SCOPED_TRACE(j);
    EXPECT_EQ(tile->Width(), c.tileWidth);
    EXPECT_EQ(tile->Height(), c.tileHeight);
    // A step is the tile's size plus a gap of 50, and the last 50 is the margin. With four columns
    // of 312, tile 5 is in column 1 and row 1, so both its edges are at 412.
    EXPECT_EQ(tile->Left(), column * (c.tileWidth + 50) + 50);
    EXPECT_EQ(tile->Top(), row * (c.tileHeight + 50) + 50);
  }
}

// Four columns need five gaps, 250 of the 1500 pixels, which leaves 1250 / 4 = 312 rounded down.
// At 1400 four tiles would be only 287 wide, so three of (1400 - 200) / 3 = 400 are expected. At
// ratio 2.0 four tiles would be only 156 high, so three of 433 by 216 are expected.
INSTANTIATE_TEST_SUITE_P(
    Widths, PlannerGrid,
    ::testing::Values(GridCase{"FourSquare", 1500, 1.0, 4, 312, 312},
                      GridCase{"TooNarrowForFour", 1400, 1.0, 3, 400, 400},
                      GridCase{"TooLowForFour", 1500, 2.0, 3, 433, 216},
                      // Below the minimum width even in one column: one column all the same.
                      GridCase{"NarrowerThanOneColumn", 300, 1.0, 1, 200, 200},
                      // A very tall page is letterboxed in a tile twice as high as wide, a
                      // very wide one in a tile ten times as wide as high.
                      GridCase{"VeryTall", 1500, 0.001, 4, 312, 624},
                      GridCase{"VeryWide", 1500, 1e6, 1, 1400, 140},
                      // A page of no pixels has no proportion: square tiles.
                      GridCase{"NoNumber", 1500, std::nan(""), 4, 312, 312},
                      GridCase{"Zero", 1500, 0.0, 4, 312, 312},
                      GridCase{"Infinite", 1500, HUGE_VAL, 4, 312, 312},
                      GridCase{"Negative", 1500, -2.0, 4, 312, 312}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- scroll ranges

struct ScrollCase {
  const char* name;
  int height;
  int tiles;
  int maximum;
  bool shown;
};

class PlannerScrollRange : public PlannerFixture,
                           public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PlannerScrollRange, MaximumCoversTheRowsAndShowsAboveFive) {
  const ScrollCase& c = GetParam();
  Open(1500, c.height, std::vector<bool>(static_cast<size_t>(c.tiles), true));
  // The grid is rows * 362 + 50 high and the maximum is the part that exceeds the view: ten tiles
  // make three rows, so 1136 - 900 = 236.
  EXPECT_EQ(view->Scrollbar->Maximum(), c.maximum);
  EXPECT_EQ(view->Scrollbar->PageSize, c.height - 50);
  EXPECT_EQ(view->Scrollbar->Visible(), c.shown);
}

// A planner without tiles still counts one row of 412 pixels: a height of 300 leaves 112 to
// scroll, while at 900 the difference is negative and the maximum stays 0. Four tiles also make
// one row, so heights 407 and 406 give 5 and 6, one on each side of the limit for showing the bar.
INSTANTIATE_TEST_SUITE_P(Heights, PlannerScrollRange,
                         ::testing::Values(ScrollCase{"ThreeRows", 900, 10, 236, true},
                                           ScrollCase{"NoTilesClampsToZero", 900, 0, 0, false},
                                           ScrollCase{"NoTilesInALowView", 300, 0, 112, true},
                                           ScrollCase{"ExactlyFiveHides", 407, 4, 5, false},
                                           ScrollCase{"SixShows", 406, 4, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlannerFixture, ScrollBarOpensHiddenAtTheRightEdgeBelowTheTopMargin) {
  Open(1500, 900, {});
  const auto& bar = view->Scrollbar;
  ASSERT_TRUE(bar);
  // The view's width less the bar's 10 pixels; the height is likewise 900 less the top margin of
  // 50.
  EXPECT_EQ(bar->Left(), 1490);
  EXPECT_EQ(bar->Top(), 50);
  EXPECT_EQ(bar->Width(), 10);
  EXPECT_EQ(bar->Height(), 850);
  EXPECT_FALSE(bar->Visible());
  EXPECT_TRUE(view->ConstrainChildren);
}

TEST_F(PlannerFixture, WheelScrollsSixPixelsALineWithinTheRangeAndReportsIt) {
  Open(1500, 900, std::vector<bool>(10, true));  // maximum 236
  struct Step {
    int delta;
    bool handled;
    int value;
  };
  // Each step starts from the value the one before it left. After 18, 100 lines would reach 618
  // but stop at 236; -10 takes off 60, and -100 stops at 0. A delta of 0 is reported as not
  // handled.
  const std::vector<Step> steps = {
      {3, true, 18}, {0, false, 18}, {100, true, 236}, {-10, true, 176}, {-100, true, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.delta);
    EXPECT_EQ(view->MouseWheel(700, 400, 7, s.delta), s.handled);
    EXPECT_EQ(view->Scrollbar->Value(), s.value);
    // The grid follows the scroll bar.
    EXPECT_EQ(view->Pages[4]->Top(), 412 - s.value);
  }
}

// ---------------------------------------------------------------- selection

struct SelectCase {
  const char* name;
  bool multiselect;
  plat::Modifiers keys;
  // The selected index before the click, which is the fixed end of a Shift range. It may be -1 or
  // lie past the last tile.
  int anchor;
  std::vector<int> selectedBefore;
  int clicked;
  std::vector<int> selectedAfter;
  int anchorAfter;
};

constexpr plat::Modifiers kNone{};
constexpr plat::Modifiers kShift{true, false, false, false};
constexpr plat::Modifiers kCommand{false, true, false, false};
constexpr plat::Modifiers kControl{false, false, true, false};

class PlannerSelection : public PlannerFixture, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(PlannerSelection, ClickAppliesTheModifierRules) {
  const SelectCase& c = GetParam();
  Open(1500, 900, std::vector<bool>(8, true));
  view->Multiselect = c.multiselect;
  // The index and the tiles' Selected flags are separate state, so both are set: ShiftRangeForward
  // has its anchor on tile 2 while only tile 7 is selected.
  view->SetSelectedPageIndex(c.anchor);
  for (int i : c.selectedBefore) view->Pages[static_cast<size_t>(i)]->Selected = true;
  // The click below carries no modifiers of its own, so they are supplied here; the fixture's
  // TearDown removes the override.
  plat::Keys::OverrideAsyncModifiers(&c.keys);
  auto& tile = *Tile(static_cast<size_t>(c.clicked));
  tile.CanvasClicked(*tile.Canvas, 5, 5);
  EXPECT_EQ(SelectedIndexes(), c.selectedAfter);
  EXPECT_EQ(view->SelectedPageIndex(), c.anchorAfter);
  EXPECT_EQ(view->SelectedPageCount(), static_cast<int>(c.selectedAfter.size()));
}

// A Shift click replaces the selection with the run from the anchor to the clicked tile and leaves
// the anchor alone: anchor 2 and a click on 5 select 2 to 5 and drop 7. With anchor -1 or 20 the
// run goes from the clicked tile to the last one, index 7. Shift on the anchor itself flips only
// that tile. Command and Control flip the clicked tile, which becomes the anchor only if it ends
// up selected.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PlannerSelection,
    ::testing::Values(
        SelectCase{"PlainSelectsAlone", true, kNone, 1, {1, 6}, 3, {3}, 3},
        SelectCase{"PlainOnSelectedKeepsIt", false, kNone, 3, {3, 4}, 3, {3}, 3},
        SelectCase{"ShiftRangeForward", true, kShift, 2, {7}, 5, {2, 3, 4, 5}, 2},
        SelectCase{"ShiftRangeBackward", true, kShift, 2, {}, 0, {0, 1, 2}, 2},
        SelectCase{"ShiftOnAnchorInvertsIt", true, kShift, 2, {2, 5}, 2, {5}, 2},
        SelectCase{"ShiftWithoutAnchorRunsToTheEnd", true, kShift, -1, {}, 5, {5, 6, 7}, -1},
        SelectCase{"ShiftAnchorPastTheEnd", true, kShift, 20, {0}, 6, {6, 7}, 20},
        SelectCase{"CommandAddsOne", true, kCommand, 1, {1}, 4, {1, 4}, 4},
        SelectCase{"CommandRemovesOneKeepsAnchor", true, kCommand, 1, {1, 4}, 4, {1}, 1},
        SelectCase{"ControlToggles", true, kControl, -1, {}, 0, {0}, 0},
        SelectCase{"ModifiersIgnoredWithoutMultiselect", false, kShift, 2, {2}, 5, {5}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlannerFixture, SelectedPageIsTheAnchorTilesPage) {
  Open(1500, 900, {true, true});
  view->SetSelectedPageIndex(1);
  EXPECT_EQ(view->SelectedPage(), view->Pages[1]->Content);
  // The nearest indexes outside a grid of two tiles, one on each side.
  for (int outside : {-1, 2}) {
    view->SetSelectedPageIndex(outside);
    EXPECT_EQ(view->SelectedPage(), nullptr) << outside;
  }
}

// The frame follows the selected index, which the arrow keys move and a drag clears, so it
// never stays on a tile clicked earlier.
TEST_F(PlannerFixture, TheFrameSurroundsOnlyTheTileOfTheSelectedIndex) {
  Open(1500, 900, {true, true, true});
  plat::PicturePtr shot;
  // The planner alone, painted on a clean picture.
  auto paint = [this, &shot] {
    // Each paint gets a new picture, so a frame left from an earlier paint cannot be taken for a
    // current one.
    shot = plat::Picture::Create(surface.Width(), surface.Height());
    plat::Graphics g = plat::Graphics::ForPicture(shot);
    view->Paint(g, {}, 0, 0, 0);
  };
  auto framed = [this, &shot](size_t index) {
    const auto& tile = *view->Pages[index];
    // Samples half a frame width to the left of the tile, at the middle of its height, where the
    // frame runs through the gap and the tile itself does not reach.
    const int x = view->Left() + tile.Left() - GenericPlannerView::kFrameWidth / 2;
    const int y = view->Top() + tile.Top() + tile.Height() / 2;
    return shot->Pixel(x, y) == GlobalDefs::Theme::SelectionHighlight;
  };
  // Clicking tile 0 first makes the test tell the two apart: a frame tied to the last click would
  // show there, not on tile 2.
  Tile(0)->Canvas->OnCanvasClicked.Raise(1, 1);
  view->SetSelectedPageIndex(2);
  paint();
  EXPECT_FALSE(framed(0));
  EXPECT_FALSE(framed(1));
  EXPECT_TRUE(framed(2));
  view->SetSelectedPageIndex(-1);
  paint();
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(framed(i)) << i;
}

// ---------------------------------------------------------------- reorder by dragging

struct DragCase {
  const char* name;
  std::vector<bool> tiles;
  int dragged;
  // Pixels from the tile's own slot; 362 is one whole column or row, gap included.
  int dx;
  int dy;
  int newIndex;  // -1: no move
};

class PlannerDrag : public PlannerFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PlannerDrag, CentreOverASwappableTileMovesTheDraggedTile) {
  const DragCase& c = GetParam();
  Open(1500, 900, c.tiles);
  auto dragged = Tile(static_cast<size_t>(c.dragged));
  // A copy, because a move changes the order in Pages itself.
  const auto before = view->Pages;
  // Selects an index first, so that the -1 expected after the drag is a real change.
  view->SetSelectedPageIndex(0);
  // Worked out before the drag: while held, the tile stays at its old place plus the offset, even
  // if its index has changed.
  const int left = dragged->Left() + c.dx;
  const int top = dragged->Top() + c.dy;
  dragged->Drag(c.dx, c.dy);

  // Held under the pointer and drawn above the other tiles.
  EXPECT_EQ(dragged->Left(), left);
  EXPECT_EQ(dragged->Top(), top);
  EXPECT_EQ(view->Children.back(), dragged);
  EXPECT_EQ(view->SelectedPageIndex(), -1);
  if (c.newIndex < 0) {
    EXPECT_EQ(view->Pages, before);
    EXPECT_TRUE(view->Moves.empty());
  } else {
    EXPECT_EQ(view->Pages[static_cast<size_t>(c.newIndex)], dragged);
    // Stops here when nothing was recorded, since the next lines read the first entry.
    ASSERT_EQ(view->Moves.size(), 1u);
    EXPECT_EQ(view->Moves[0].first, dragged);
    EXPECT_EQ(view->Moves[0].second, c.newIndex);
  }
  // Released, it drops into the slot of its index.
  dragged->Release();
  // Looked up afresh, so one check serves moved and unmoved tiles: index 5 is column 1, row 1,
  // which puts both edges at 412.
  const int index = static_cast<int>(std::find(view->Pages.begin(), view->Pages.end(), dragged) -
                                     view->Pages.begin());
  EXPECT_EQ(dragged->Left(), index % 4 * 362 + 50);
  EXPECT_EQ(dragged->Top(), index / 4 * 362 + 50);
}

// Tile 0 has its centre at x = 206. Moved by 181 it is at 387, in the gap from 362 to 412, and by
// 10 it is still over its own slot, so neither changes the order. Moved by 724 it reaches slot 2,
// which is blank and does not swap. One row down, index 1 becomes 1 + 4 = 5.
INSTANTIATE_TEST_SUITE_P(
    Drags, PlannerDrag,
    ::testing::Values(DragCase{"OntoTheNextTile", {true, true, true, true}, 0, 362, 0, 1},
                      DragCase{"BackwardsOverTwo", {true, true, true, true}, 3, -724, 0, 1},
                      DragCase{"DownARow", std::vector<bool>(6, true), 1, 0, 362, 5},
                      DragCase{"OntoTheBlankTile", {true, true, false}, 0, 724, 0, -1},
                      DragCase{"OntoTheGapBetween", {true, true}, 0, 181, 0, -1},
                      DragCase{"ASmallNudge", {true, true}, 0, 10, 10, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlannerFixture, EveryDragStepUsesThePagesUndoKey) {
  Open(1500, 900, {true, true, true});
  auto tile = Tile(0);
  for (int step = 0; step < 3; ++step) tile->Drag(100, 0);
  // The key is built from the page's id and nothing of the step, so three steps record the same
  // key three times.
  const std::string key = "Dragging Page " + tile->Content->Id->GuidString();
  EXPECT_EQ(*tile->Snapshots, std::vector<std::string>(3, key));
}

// ---------------------------------------------------------------- deleting and new pages

TEST_F(PlannerFixture, DeletingATileFiresUsedImagesOnceAndKeepsTheOtherFlags) {
  Open(1500, 900, {true, true, true, false});
  int fired = 0;
  AddEventListener(*view, EventCode::UsedImagesChanged,
                   EventDelegate([&fired](const EventObjectPtr&) { ++fired; }, nullptr), false);
  view->Pages[0]->Selected = true;
  view->Pages[2]->Selected = true;
  view->SetSelectedPageIndex(2);
  // This pointer keeps the tile alive after the view drops it, so its snapshots can still be read.
  auto doomed = Tile(1);
  doomed->DeletePage(nullptr);

  EXPECT_EQ(fired, 1);
  EXPECT_EQ(*doomed->Snapshots, std::vector<std::string>{""});
  EXPECT_EQ(view->SelectedPageIndex(), -1);
  ASSERT_EQ(view->Pages.size(), 3u);
  EXPECT_EQ(std::count(view->Children.begin(), view->Children.end(), doomed), 0);
  // The tile that was at index 2 has moved up to 1 and is still flagged, although the selected
  // index was cleared.
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0, 1}));
  // The grid closes the gap.
  EXPECT_EQ(view->Pages[1]->Left(), 412);
}

TEST_F(PlannerFixture, BlankTileThatGetsAPageAddsOneBlankTileAfterIt) {
  Open(1500, 900, {true, false});
  auto blank = Tile(1);
  // Without a page a tile has neither canvas nor menu.
  EXPECT_FALSE(blank->Canvas);
  EXPECT_FALSE(blank->Menu);
  blank->Content = PersistentObject::New<CanvasContent>();
  blank->PageCreated();
  blank->MakeCanvas();
  ASSERT_EQ(view->Pages.size(), 3u);
  EXPECT_EQ(view->Pages[1], blank);
  EXPECT_FALSE(view->Pages[2]->Content);
  // The third slot of the first row: 2 * 362 + 50.
  EXPECT_EQ(view->Pages[2]->Left(), 774);
  // A tile reports its first page once.
  blank->PageCreated();
  EXPECT_EQ(view->Pages.size(), 3u);
}

TEST_F(PlannerFixture, DoubleClickHidesEveryMenuThenReportsTheIndex) {
  Open(1500, 900, {true, true, false});
  // Shown on a tile other than the double-clicked one, so hiding only the clicked tile's menu
  // would fail.
  Tile(0)->Menu->SetVisible(true);
  auto tile = Tile(1);
  tile->CanvasDoubleClicked(*tile->Canvas, 3, 3);
  EXPECT_FALSE(Tile(0)->Menu->Visible());
  EXPECT_EQ(view->DoubleClicks, std::vector<int>{1});
}

TEST_F(PlannerFixture, MenuShowsWhileThePointerIsOverItsTileOrBesideIt) {
  Open(1500, 900, {true, true});
  auto first = Tile(0);
  auto second = Tile(1);
  const int menuWidth = first->Menu->Width();
  // The moves below aim at the menu's last column and the one after it, which needs a menu with
  // some width.
  ASSERT_GT(menuWidth, 0);
  // Tile 0 covers x from 50 to 361, its menu starts at 362 and tile 1 at 412. The move just past
  // the menu uses y = 30, above both tiles, so that a menu wider than the gap does not put the
  // pointer on tile 1.
  struct Move {
    int x;
    int y;
    bool firstShown;
    bool secondShown;
  };
  // The first move arrives as the pointer entering the view, which shows nothing.
  const std::vector<Move> moves = {{60, 60, false, false},
                                   {60, 60, true, false},
                                   {50 + 312 + menuWidth - 1, 60, true, false},
                                   {50 + 312 + menuWidth, 30, false, false},
                                   {420, 100, false, true},
                                   {700, 700, false, false}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.x);
    view->MouseMove(m.x, m.y);
    EXPECT_EQ(first->Menu->Visible(), m.firstShown);
    EXPECT_EQ(second->Menu->Visible(), m.secondShown);
  }
}

TEST_F(PlannerFixture, HideAndResetShowTheTiles) {
  Open(1500, 900, {true, false});
  // Applies to the blank tile as well as the one with a page, and so does the reset.
  view->HidePages();
  EXPECT_FALSE(view->Pages[0]->Visible());
  EXPECT_FALSE(view->Pages[1]->Visible());
  view->ResetView();
  EXPECT_TRUE(view->Pages[0]->Visible());
  EXPECT_TRUE(view->Pages[1]->Visible());
}

}  // namespace
