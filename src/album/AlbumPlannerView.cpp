/*
 * Keeps a row of tiles and an album's page list in the same order, in both directions.
 * SyncToProject builds the tiles from the album shown; moving, creating or deleting a tile edits
 * the page list in turn. Moves edit the album shown, while creation and deletion edit the one
 * loaded in ProjectManager. A layout pass that goes through also aligns the single pages and
 * renumbers the labels. The layout picker exists only once OnOpen has fired, and it takes the
 * place of the tiles until a layout is selected or the view is reset.
 */
#include "album/AlbumPlannerView.h"

#include <algorithm>
#include <string>

#include "database/PrintSize.h"
#include "projects/ProjectManager.h"

namespace {

// The cast is unchecked: it relies on Pages holding nothing but AlbumPlannerPage tiles, which is
// what SyncToProject and ConstructPage make.
AlbumPlannerPage* AlbumTile(const GenericPlannerPagePtr& page) {
  return static_cast<AlbumPlannerPage*>(page.get());
}

// False for the blank tile, whose Content is null.
bool HoldsSinglePage(const GenericPlannerPagePtr& page) {
  return page->Content && page->Content->PageType == AlbumPage::kSingle;
}

// The label of a page whose first page number is n; n moves past the page's numbers. The
// blank tile and the cover have none.
std::string PageLabel(const CanvasContent* page, int& n) {
  if (!page) return "";
  if (page->PageType == AlbumPage::kCover) return "Cover";
  const int first = n;
  if (page->PageType == AlbumPage::kSingle) {
    n += 1;
    return "Page " + std::to_string(first);
  }
  // Cover, single page, spread, spread gives Cover, Page 1, Pages 2-3, Pages 4-5: the cover leaves
  // n at 1, the single page moves it to 2, the first spread to 4.
  n += 2;
  return "Pages " + std::to_string(first) + "-" + std::to_string(first + 1);
}

}  // namespace

AlbumPlannerView::AlbumPlannerView() {
  // Both events belong to this planner and die with it.
  OnOpen.Bind([this] { MakeLayoutPicker(); });
  OnPageIndexChanged.Bind(
      [this](const GenericPlannerPagePtr& page, int index) { MovePageInAlbum(page, index); });
}

// ---------------------------------------------------------------- the album shown

AlbumPtr AlbumPlannerView::CurrentAlbum() const {
  return std::dynamic_pointer_cast<Album>(CurrentSubProject);
}

void AlbumPlannerView::SetCurrentAlbum(const AlbumPtr& album) { CurrentSubProject = album; }

// With a null album the old tiles stay in place, since SyncToProject returns before it removes
// them.
void AlbumPlannerView::SetAlbum(const AlbumPtr& album) {
  SetCurrentAlbum(album);
  SyncToProject(false);
}

AlbumPtr AlbumPlannerView::LoadedAlbum() {
  return std::dynamic_pointer_cast<Album>(ProjectManager::Instance()->CurrentAlbum());
}

bool AlbumPlannerView::InStep(const Album& album) const {
  const size_t count = album.Pages.size();
  // Besides catching added or removed pages, this keeps the index into album.Pages below within
  // range.
  if (Pages.size() != count + 1) return false;
  const bool endsWithSingle = count > 0 && album.Pages.back()->PageType == AlbumPage::kSingle;
  // For cover, spread, single the count is 3 and blank is 2: tiles 0 and 1 are compared with pages
  // 0 and 1, tile 3 with page 2.
  const size_t blank = endsWithSingle ? count - 1 : count;
  for (size_t i = 0; i < Pages.size(); ++i) {
    if (i == blank) {
      if (Pages[i]->Content) return false;
      continue;
    }
    const size_t pageIndex = i < blank ? i : i - 1;
    // Compares objects, not contents, so a page edited in place still counts as in step; such a
    // change needs force to reach the tiles.
    if (Pages[i]->Content != album.Pages[pageIndex]) return false;
  }
  return true;
}

void AlbumPlannerView::SyncToProject(bool force) {
  auto album = CurrentAlbum();
  if (!album) return;
  if (!force && InStep(*album)) return;

  RemoveAllPages(force);
  for (const auto& page : album->Pages) {
    auto tile = std::make_shared<AlbumPlannerPage>(page);
    Pages.push_back(tile);
    tile->AutoDesignWhenPopulated = mAutoDesignNewPages;
    AddHandlersToPage(tile);
    AddChild(tile);
  }
  auto blank = MakeBlankPage();
  // The blank tile's place depends on the last page, so it is put in after the page tiles.
  if (!Pages.empty() && HoldsSinglePage(Pages.back())) {
    Pages.insert(Pages.end() - 1, blank);
  } else {
    Pages.push_back(blank);
  }
  PositionPages(nullptr);
}

void AlbumPlannerView::RemoveAllPages(bool clearCaches) {
  // The loop shrinks Pages, so it walks a copy, which also keeps each tile alive until RemoveChild
  // is done with it.
  const std::vector<GenericPlannerPagePtr> tiles = Pages;
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    const auto& tile = *it;
    // The new tiles then draw the page and its pictures afresh.
    if (clearCaches && tile->Canvas) tile->Canvas->ClearCaches();
    // Walking backwards makes the current tile the last one in Pages, so this drops exactly that
    // tile.
    Pages.pop_back();
    RemoveChild(tile);
  }
}

// ---------------------------------------------------------------- auto design

void AlbumPlannerView::SetAutoDesignNewPages(bool value) {
  mAutoDesignNewPages = value;
  for (const auto& tile : Pages) AlbumTile(tile)->AutoDesignWhenPopulated = value;
}

// ---------------------------------------------------------------- tiles

GenericPlannerPagePtr AlbumPlannerView::ConstructPage() {
  auto tile = std::make_shared<AlbumPlannerPage>();
  // A blank tile made after the toggle changed follows it too.
  tile->AutoDesignWhenPopulated = mAutoDesignNewPages;
  return tile;
}

void AlbumPlannerView::AddHandlersToPage(const GenericPlannerPagePtr& page) {
  GenericPlannerView::AddHandlersToPage(page);
  // The page stores this handler, so a strong pointer to the page would keep it alive for ever.
  // shared_from_this needs the view to be owned by a shared_ptr already, so this can't run from
  // the constructor.
  std::weak_ptr<AlbumPlannerView> weakView =
      std::static_pointer_cast<AlbumPlannerView>(shared_from_this());
  std::weak_ptr<GenericPlannerPage> weakPage = page;
  page->OnSelectLayout.Bind([weakView, weakPage] {
    auto view = weakView.lock();
    auto tile = weakPage.lock();
    if (view && tile) view->OnLayoutsButtonPressed(tile);
  });
}

bool AlbumPlannerView::CanSwapPages(const GenericPlannerPagePtr& dragged,
                                    const GenericPlannerPagePtr& other) {
  // The base's answer comes first; the Content of both tiles is read only after it agrees.
  return GenericPlannerView::CanSwapPages(dragged, other) &&
         dragged->Content->PageType == AlbumPage::kDouble &&
         other->Content->PageType == AlbumPage::kDouble;
}

void AlbumPlannerView::MovePageInAlbum(const GenericPlannerPagePtr& page, int index) {
  auto album = CurrentAlbum();
  if (!album) return;
  auto& pages = album->Pages;
  auto it = std::find(pages.begin(), pages.end(), page->Content);
  if (it == pages.end()) return;
  // Holds the page across the erase, which makes the iterator invalid.
  AlbumPagePtr moved = *it;
  pages.erase(it);
  // The index counts in the list without the moved page, so it is the page's final place: moving A
  // to 2 in A B C D gives B C D, then B C A D. Too large an index means the end, a negative one
  // the front.
  const auto at = std::min(static_cast<size_t>(std::max(index, 0)), pages.size());
  pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), moved);
}

void AlbumPlannerView::PageCreated(const GenericPlannerPagePtr& page,
                                   const CanvasContentPtr& content) {
  auto album = LoadedAlbum();
  auto albumPage = std::dynamic_pointer_cast<AlbumPage>(content);
  if (album && albumPage) {
    // The blank tile stands before a trailing single page, else at the end.
    const int index = IndexOf(page);
    auto& pages = album->Pages;
    const auto at = std::min(static_cast<size_t>(std::max(index, 0)), pages.size());
    // With cover, spread, single the blank tile has index 2, so the new page goes in at 2 and the
    // single page stays last.
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), albumPage);
    albumPage->ProjectItemId = album->Id;
  }
  GenericPlannerView::PageCreated(page, content);
}

void AlbumPlannerView::DeletePage(const GenericPlannerPagePtr& page) {
  // The page leaves the album first, so that the listeners of the image-references event
  // see the album without it.
  if (auto album = LoadedAlbum()) {
    auto& pages = album->Pages;
    auto it = std::find(pages.begin(), pages.end(), page->Content);
    // A page the album doesn't hold leaves the list unchanged; the tile still goes to the base's
    // DeletePage.
    if (it != pages.end()) pages.erase(it);
  }
  GenericPlannerView::DeletePage(page);
}

// ---------------------------------------------------------------- layout

double AlbumPlannerView::PageWHRatio() {
  auto album = CurrentAlbum();
  if (!album) return GenericPlannerView::PageWHRatio();
  auto size = album->GetPrintSize();
  const std::int32_t width = size->GetPixelWidth();
  const std::int32_t height = size->GetPixelHeight();
  // A size stored with a resolution of 0 gives pages of no pixels, which have no proportion.
  if (width < 1 || height < 1) return GenericPlannerView::PageWHRatio();
  // The casts keep the fraction: 3000 by 2000 gives 1.5, where integer division would give 1.
  return static_cast<double>(width) / static_cast<double>(height);
}

void AlbumPlannerView::PositionPages(const GenericPlannerPagePtr& dragged) {
  // Laying out needs the scroll bar, which the planner makes when it opens.
  if (!CurrentAlbum() || !Scrollbar) return;
  GenericPlannerView::PositionPages(dragged);
  AlignSinglePages();
  NumberPages();
}

void AlbumPlannerView::AlignSinglePages() {
  if (Pages.size() < 2 || !HoldsSinglePage(Pages.back())) return;
  // The opening single page is tile 0 without a cover, tile 1 with one.
  AlbumTile(Pages[0])->SetRightAlignSingles(true);
  AlbumTile(Pages[1])->SetRightAlignSingles(true);
  // Must come last: when the album is one single page, the tiles are the blank and that page, so
  // Pages[1] is also the last tile and has just been set to the right.
  AlbumTile(Pages.back())->SetRightAlignSingles(false);
}

void AlbumPlannerView::NumberPages() {
  int n = 1;
  for (const auto& tile : Pages) {
    // Worked out before the Label test, so that a tile without a label still uses up its page
    // numbers.
    const std::string text = PageLabel(tile->Content.get(), n);
    if (tile->Label) tile->Label->SetText(text);
  }
}

void AlbumPlannerView::HandleResized() {
  // A hidden planner is laid out when it is shown again.
  if (Visible()) PositionPages(nullptr);
}

// ---------------------------------------------------------------- layout picker

void AlbumPlannerView::MakeLayoutPicker() {
  PlannerLayoutsArray = std::make_shared<AlbumLayoutArray>();
  PlannerLayoutsArray->SetWidth(Width());
  PlannerLayoutsArray->SetHeight(Height());
  PlannerLayoutsArray->LockRight = true;
  PlannerLayoutsArray->LockBottom = true;
  PlannerLayoutsArray->SetVisible(false);
  PlannerLayoutsArray->IncludeCloseButton = true;
  // The view owns the picker and the picker owns the handler, so a strong pointer here would form
  // a cycle.
  std::weak_ptr<AlbumPlannerView> weak =
      std::static_pointer_cast<AlbumPlannerView>(shared_from_this());
  PlannerLayoutsArray->OnLayoutSelected.Bind([weak] {
    if (auto self = weak.lock()) self->OnLayoutSelected();
  });
  AddChild(PlannerLayoutsArray);
}

void AlbumPlannerView::OnLayoutsButtonPressed(const GenericPlannerPagePtr& page) {
  if (!PlannerLayoutsArray) return;
  // The picker is given the tile's own canvas, not a copy.
  PlannerLayoutsArray->Canvas = page->Canvas;
  PlannerLayoutsArray->RemakePages(false);
  PlannerLayoutsArray->SetVisible(true);
  HidePages();
}

void AlbumPlannerView::OnLayoutSelected() { ShowPages(); }

void AlbumPlannerView::ResetView() {
  if (PlannerLayoutsArray) PlannerLayoutsArray->SetVisible(false);
  ShowPages();
}
