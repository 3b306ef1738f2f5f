/*
 * Lays tiles out as a scrolled grid and routes their events back into the view. HandleOpen makes
 * the scroll bar, which PositionPages and the wheel handler use directly, so the view must be open
 * before either runs. AddHandlersToPage ties a tile's events to the view's virtual operations, so
 * a planner that overrides one is reached without binding anew. Adding, removing and scrolling all
 * end in PositionPages, which reads the scroll offset from the bar. The selection has two parts,
 * an anchor index and a Selected flag on the tiles, and several methods change just one of them.
 */
#include "home/GenericPlannerView.h"

#include <algorithm>
#include <cmath>

#include "foundation/EventCode.h"
#include "foundation/Theme.h"
#include "platform/Keys.h"
#include "platform/imaging/PictureLimits.h"
#include "toolkit/WidgetEventBus.h"

// ---------------------------------------------------------------- selection anchor

void GenericPlannerView::SetSelectedPageIndex(int index) {
  // Moves the anchor alone; the tiles' Selected flags stay as they were.
  mSelectedPageIndex = index;
  Invalidate();
}

// The anchor is stored unchecked, so its range is tested here. Null also comes back when the
// anchor is a blank tile, whose Content is null.
CanvasContentPtr GenericPlannerView::SelectedPage() const {
  if (mSelectedPageIndex < 0 || mSelectedPageIndex >= static_cast<int>(Pages.size())) {
    return nullptr;
  }
  return Pages[static_cast<size_t>(mSelectedPageIndex)]->Content;
}

// Counts flags and ignores the anchor, so the result can be above zero while the anchor is -1, as
// after DeletePage when other tiles are still flagged.
int GenericPlannerView::SelectedPageCount() const {
  return static_cast<int>(
      std::count_if(Pages.begin(), Pages.end(), [](const auto& page) { return page->Selected; }));
}

int GenericPlannerView::IndexOf(const GenericPlannerPagePtr& page) const {
  auto it = std::find(Pages.begin(), Pages.end(), page);
  return it == Pages.end() ? -1 : static_cast<int>(it - Pages.begin());
}

// ---------------------------------------------------------------- opening

void GenericPlannerView::HandleOpen() {
  Scrollbar = std::make_shared<FlatUIScrollbar>();
  Scrollbar->SetWidth(kScrollbarWidth);
  Scrollbar->SetHeight(Height() - kScrollbarTop);
  Scrollbar->LockTop = true;
  Scrollbar->LockBottom = true;
  Scrollbar->LockRight = true;
  Scrollbar->LockLeft = false;
  Scrollbar->SetLeft(Width() - kScrollbarWidth);
  Scrollbar->SetTop(kScrollbarTop);
  Scrollbar->SetVisible(false);
  // The view owns the bar and the bar owns this handler; a shared pointer to the view in it would
  // close a cycle and keep both alive.
  std::weak_ptr<GenericPlannerView> weak =
      std::static_pointer_cast<GenericPlannerView>(shared_from_this());
  FlatUIScrollbar* bar = Scrollbar.get();
  Scrollbar->OnValueChanged.Bind([weak, bar](int value) {
    if (auto self = weak.lock()) self->ScrollbarValueChanged(*bar, value);
  });
  AddChild(Scrollbar);
  // Tiles and the menus beside them are clipped to the view.
  ConstrainChildren = true;
  OnOpen.Raise();
}

// ---------------------------------------------------------------- tiles

void GenericPlannerView::AddHandlersToPage(const GenericPlannerPagePtr& page) {
  std::weak_ptr<GenericPlannerView> weakView =
      std::static_pointer_cast<GenericPlannerView>(shared_from_this());
  std::weak_ptr<GenericPlannerPage> weakPage = page;
  // Wraps an operation so that it runs only while view and tile both exist. The two locked
  // pointers last for the whole call, so a tile that is deleted by its own event is not destroyed
  // while the operation is still using it.
  auto bind = [weakView, weakPage](auto operation) {
    return [weakView, weakPage, operation](auto&&... args) {
      auto view = weakView.lock();
      auto tile = weakPage.lock();
      if (view && tile) operation(*view, tile, args...);
    };
  };
  page->OnDeletePage.Bind(bind(
      [](GenericPlannerView& view, const GenericPlannerPagePtr& tile) { view.DeletePage(tile); }));
  page->OnZoomToPage.Bind(bind([](GenericPlannerView& view, const GenericPlannerPagePtr& tile) {
    view.PageDoubleClicked(tile);
  }));
  page->OnSelectedClick.Bind(bind([](GenericPlannerView& view, const GenericPlannerPagePtr& tile) {
    view.PageSelected(tile);
  }));
  page->OnPageCreated.Bind(
      bind([](GenericPlannerView& view, const GenericPlannerPagePtr& tile,
              const CanvasContentPtr& content) { view.PageCreated(tile, content); }));
}

// A blank tile can be neither dragged into a new place nor displaced by a dragged one.
bool GenericPlannerView::CanSwapPages(const GenericPlannerPagePtr& dragged,
                                      const GenericPlannerPagePtr& other) {
  return dragged->Content && other->Content;
}

GenericPlannerPagePtr GenericPlannerView::ConstructPage() {
  return std::make_shared<GenericPlannerPage>();
}

void GenericPlannerView::DeletePage(const GenericPlannerPagePtr& page) {
  RemovePage(page);
  // The tiles behind the removed one have moved down by one index, so the old anchor could name a
  // neighbour.
  SetSelectedPageIndex(-1);
  FireSimpleEvent(EventCode::UsedImagesChanged);
}

void GenericPlannerView::RemovePage(const GenericPlannerPagePtr& page) {
  auto it = std::find(Pages.begin(), Pages.end(), page);
  if (it != Pages.end()) Pages.erase(it);
  RemoveChild(page);
  PositionPages(nullptr);
}

void GenericPlannerView::HidePages() {
  for (const auto& page : Pages) page->SetVisible(false);
}

void GenericPlannerView::ShowPages() {
  for (const auto& page : Pages) page->SetVisible(true);
}

void GenericPlannerView::ResetView() { ShowPages(); }

// The new tile becomes a child of the view but is not yet in Pages; the caller inserts it there
// and lays the grid out. Handlers are bound before AddChild so that events raised while the tile
// opens already reach the view.
GenericPlannerPagePtr GenericPlannerView::MakeBlankPage() {
  auto page = ConstructPage();
  AddHandlersToPage(page);
  AddChild(page);
  return page;
}

void GenericPlannerView::PageCreated(const GenericPlannerPagePtr& page, const CanvasContentPtr&) {
  // A tile reports its first page once.
  page->OnPageCreated.Unbind();
  auto blank = MakeBlankPage();
  // The blank goes right after the tile that got its page: for index 2 it is inserted at 3. A tile
  // not in Pages gives -1, and the blank goes to the end.
  const int index = IndexOf(page);
  Pages.insert(index < 0 ? Pages.end() : Pages.begin() + index + 1, blank);
  PositionPages(nullptr);
}

void GenericPlannerView::PageDoubleClicked(const GenericPlannerPagePtr& page) {
  for (const auto& tile : Pages) {
    if (tile->Menu) tile->Menu->SetVisible(false);
  }
  OnPageDoubleClicked.Raise(IndexOf(page));
}

// ---------------------------------------------------------------- selection

void GenericPlannerView::PageSelected(const GenericPlannerPagePtr& page) {
  const plat::Modifiers keys = plat::Keys::AsyncModifiers();
  const int index = IndexOf(page);
  const int count = static_cast<int>(Pages.size());
  GenericPlannerPagePtr anchor = mSelectedPageIndex >= 0 && mSelectedPageIndex < count
                                     ? Pages[static_cast<size_t>(mSelectedPageIndex)]
                                     : nullptr;
  // With the anchor at 1 and a Shift click on 4 of six tiles, 1 to 4 are selected while 0 and 5
  // are cleared. The anchor stays at 1, so the next Shift click measures from the same tile. A
  // Shift click on the anchor itself goes to the toggle below, because a single end would flip the
  // flag only once.
  if (Multiselect && keys.Shift && page != anchor) {
    // The ends (anchor and clicked tile) flip the flag; the tiles between take it.
    bool inside = false;
    for (const auto& tile : Pages) {
      if (tile == anchor || tile == page) {
        tile->Selected = true;
        inside = !inside;
      } else {
        tile->Selected = inside;
      }
    }
  } else if (Multiselect && (keys.Control || keys.Shift || keys.Command)) {
    page->Selected = !page->Selected;
    // Switching a tile off leaves the anchor where it was.
    if (page->Selected) mSelectedPageIndex = index;
  } else {
    // With every flag cleared first, the flip below selects the clicked tile even if it was
    // selected before, so a plain click never deselects it.
    for (const auto& tile : Pages) tile->Selected = false;
    page->Selected = !page->Selected;
    mSelectedPageIndex = index;
  }
  Invalidate();
}

// ---------------------------------------------------------------- layout

double GenericPlannerView::TileRatio() {
  const double ratio = PageWHRatio();
  // Written as a negated comparison so that NaN, which fails every comparison, is caught too.
  if (!(ratio > 0) || !std::isfinite(ratio)) return 1.0;
  return std::clamp(ratio, 1 / kMaxTileTallness, plat::PictureLimits::kMaxPageProportion);
}

// Tries fewer columns until a tile reaches both minimum sizes. With width 1250, ratio 1 and the
// default limits, four columns give 1200 / 4 - 50 = 250, which is too narrow; three give 350 and
// are taken. The count is lowered after each try, so n ends at 2, the last column's index. One
// column is accepted even if its tile is below the minimum.
GenericPlannerView::GridSize GenericPlannerView::FindGridSize() {
  int n = MaxColumns;
  int w = 0;
  int h = 0;
  const double ratio = TileRatio();
  while ((w < MinPageWidth || h < MinPageHeight) && n > 0) {
    w = static_cast<int>(static_cast<double>(Width() - kGap) / n - kGap);
    h = static_cast<int>(w / ratio);
    --n;
  }
  return {n, w, h};
}

void GenericPlannerView::PositionPages(const GenericPlannerPagePtr& dragged) {
  const int scroll = Scrollbar->Value();
  const GridSize grid = FindGridSize();
  const int w = grid.width;
  const int h = grid.height;
  // The loop below moves the dragged tile into its grid cell as well, so its position is saved
  // here and put back afterwards.
  const int x0 = dragged ? dragged->Left() : 0;
  const int y0 = dragged ? dragged->Top() : 0;
  const int cx = x0 + w / 2;
  const int cy = y0 + h / 2;

  int column = 0;
  int row = 0;
  int target = -1;
  // Walks a copy, so a change to Pages during the resizing calls cannot invalidate the loop.
  const std::vector<GenericPlannerPagePtr> pages = Pages;
  for (size_t j = 0; j < pages.size(); ++j) {
    const auto& tile = pages[j];
    if (column > grid.lastColumn) {
      column = 0;
      ++row;
    }
    // Resizing rescales the canvas, which lays the page out again; the cached thumbnail
    // is kept across that.
    plat::PicturePtr thumbnail = tile->Content ? tile->Content->Thumbnail() : nullptr;
    tile->SetWidth(w);
    tile->SetHeight(h);
    tile->SetLeft(column * (w + kGap) + kGap);
    tile->SetTop(row * (h + kGap) + kGap - scroll);
    if (dragged && tile != dragged && tile->Contains(cx, cy) && CanSwapPages(dragged, tile)) {
      target = static_cast<int>(j);
    }
    if (tile->Content) tile->Content->SetThumbnail(thumbnail);
    ++column;
  }
  if (dragged) {
    dragged->SetLeft(x0);
    dragged->SetTop(y0);
  }
  UpdateScrollbar(row, h);
  if (target < 0) return;
  auto it = std::find(Pages.begin(), Pages.end(), dragged);
  if (it == Pages.end()) return;
  // The dragged tile takes the index its target had: in A B C D, A dropped on C gives target 2 and
  // B C A D, while D dropped on B gives target 1 and A D B C. The tiles were placed above in the
  // old order, so the new one shows at the next layout.
  Pages.erase(it);
  Pages.insert(Pages.begin() + std::min(target, static_cast<int>(Pages.size())), dragged);
  OnPageIndexChanged.Raise(dragged, target);
}

// With two rows of 350 px tiles in a view 600 px high, the maximum is 2 * 400 - 550 = 250.
// Scrolled that far, the last row ends at 550, one gap above the view's bottom.
void GenericPlannerView::UpdateScrollbar(int lastRow, int tileHeight) {
  Scrollbar->PageSize = Height() - kScrollbarTop;
  Scrollbar->SetMaximum((lastRow + 1) * (tileHeight + kGap) - Scrollbar->PageSize);
  Scrollbar->SetVisible(Scrollbar->Maximum() > kScrollbarShownAbove);
}

// The value is ignored because PositionPages asks the bar for it.
void GenericPlannerView::ScrollbarValueChanged(FlatUIScrollbar&, int) {
  PositionPages(nullptr);
  Invalidate();
}

// ---------------------------------------------------------------- pointer and painting

void GenericPlannerView::HandleMouseMove(int x, int y) {
  for (const auto& tile : Pages) {
    if (!tile->Menu) continue;
    // The area is widened by the menu's width and reaches down to the menu's end if that is lower,
    // so the menu stays shown while the pointer moves from the tile onto it.
    const bool over = tile->Content && x >= tile->Left() &&
                      x < tile->Left() + tile->Width() + tile->Menu->Width() && y >= tile->Top() &&
                      y < tile->Top() + std::max(tile->Height(), tile->Menu->Height());
    if (over) {
      tile->Menu->SetVisible(true);
    } else if (tile->Menu->Visible()) {
      tile->Menu->SetVisible(false);
    }
  }
}

bool GenericPlannerView::HandleMouseWheel(int, int, int, int deltaY) {
  if (deltaY == 0) return false;
  // The view used the wheel: it is not offered further.
  Scrollbar->ScrollByWheel(deltaY);
  return true;
}

void GenericPlannerView::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(GlobalDefs::Theme::SelectionHighlight);
  g.SetPenWidth(kFrameWidth);
  g.SetPenHeight(kFrameWidth);
  for (size_t i = 0; i < Pages.size(); ++i) {
    const auto& tile = Pages[i];
    // A planner of one selection frames the tile its index names (the keys move the index,
    // a drag clears it); only a planner of several selections frames each flagged tile.
    const bool framed = Multiselect ? tile->Selected : static_cast<int>(i) == mSelectedPageIndex;
    if (!framed) continue;
    // A 350 px tile at 50, 50 gets a rectangle at 46, 46 with sides of 358, which lies in the gap
    // between tiles.
    g.DrawRect(tile->Left() - kFrameWidth, tile->Top() - kFrameWidth,
               tile->Width() + 2 * kFrameWidth, tile->Height() + 2 * kFrameWidth);
  }
}
