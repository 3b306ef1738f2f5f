#include "branding/SMPlannerView.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "branding/SMPlannerPage.h"
#include "canvas/PrivateDrag.h"
#include "foundation/Guid.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"

SMPlannerView::SMPlannerView() {
  // The event belongs to this planner and dies with it.
  OnOpen.Bind([this] { ApplyPlannerSettings(); });
}

void SMPlannerView::ApplyPlannerSettings() {
  Multiselect = true;
  MaxColumns = kMaxColumns;
  MinPageHeight = kMinPageSide;
  MinPageWidth = kMinPageSide;
  // Images come from the thumbnail grid under this application's private drag marking.
  PrivateDrag::AcceptOn(*this);
}

// ---------------------------------------------------------------- default looks

void SMPlannerView::InitializeDefaultLooks() {
  // The empty id marks the look as no style of its own: a page holding it counts as
  // unstyled, and the batch never stores it.
  auto look = PersistentObject::New<StampraLook>(std::make_shared<Guid>(true));
  DefaultHLook = look;
  DefaultVLook = look;
}

// ---------------------------------------------------------------- the batch shown

std::shared_ptr<Stampra> SMPlannerView::CurrentStampra() const {
  return std::dynamic_pointer_cast<Stampra>(CurrentSubProject);
}

void SMPlannerView::SetCurrentStampra(const std::shared_ptr<Stampra>& batch) {
  CurrentSubProject = batch;
}

void SMPlannerView::SetStampra(const std::shared_ptr<Stampra>& batch) {
  SetCurrentStampra(batch);
  SyncToProject(false);
}

bool SMPlannerView::InStep(const Stampra& batch) const {
  const size_t count = batch.Pages.size();
  if (Pages.size() != count + 1 || Pages.back()->Content) return false;
  for (size_t i = 0; i < count; ++i) {
    if (Pages[i]->Content != batch.Pages[i]) return false;
  }
  return true;
}

void SMPlannerView::SyncToProject(bool force) {
  auto batch = CurrentStampra();
  if (!batch) return;
  if (!force && InStep(*batch)) return;

  std::vector<CanvasContentPtr> selected;
  for (const auto& tile : Pages) {
    if (tile->Selected && tile->Content) selected.push_back(tile->Content);
  }
  const CanvasContentPtr anchor = SelectedPage();

  // A forced rebuild makes every tile anew. Otherwise a page still in the batch keeps its
  // tile and canvas, so a drop on a large batch makes only the tiles of the new pages.
  std::unordered_map<const CanvasContent*, GenericPlannerPagePtr> kept;
  if (!force) {
    for (const auto& tile : Pages) {
      if (tile->Content) kept.emplace(tile->Content.get(), tile);
    }
  }
  std::vector<GenericPlannerPagePtr> former;
  former.swap(Pages);
  for (const auto& page : batch->Pages) {
    auto it = kept.find(page.get());
    if (it != kept.end() && it->second) {
      Pages.push_back(std::move(it->second));
      continue;
    }
    auto tile = std::make_shared<SMPlannerPage>(page);
    BindTile(*tile);
    Pages.push_back(tile);
    AddHandlersToPage(tile);
    AddChild(tile);
  }
  RemoveFormerTiles(former, force);
  Pages.push_back(MakeBlankPage());
  RestoreSelection(selected, anchor);
  PositionPages(nullptr);
}

void SMPlannerView::RemoveFormerTiles(const std::vector<GenericPlannerPagePtr>& former,
                                      bool clearThumbnails) {
  std::unordered_set<const FlatUIObject*> shown;
  for (const auto& tile : Pages) shown.insert(tile.get());
  std::unordered_set<const FlatUIObject*> leaving;
  for (const auto& tile : former) {
    if (shown.count(tile.get()) == 0) leaving.insert(tile.get());
  }
  if (leaving.empty()) return;
  // The leaving tiles go from the child list in one pass: closed one by one from within it,
  // each would shift every tile behind it, which made a forced rebuild of a large batch
  // grow with the square of its size. A closing widget no longer among its siblings is
  // closed all the same; `former` keeps each one alive until it is closed.
  std::erase_if(Children,
                [&](const FlatUIObjectPtr& child) { return leaving.count(child.get()) > 0; });
  for (const auto& tile : former) {
    if (leaving.count(tile.get()) == 0) continue;
    if (clearThumbnails && tile->Content) tile->Content->SetThumbnail(nullptr);
    RemoveChild(tile);
  }
}

void SMPlannerView::RestoreSelection(const std::vector<CanvasContentPtr>& selected,
                                     const CanvasContentPtr& anchor) {
  const std::unordered_set<const CanvasContent*> wasSelected = [&] {
    std::unordered_set<const CanvasContent*> set;
    for (const auto& page : selected) set.insert(page.get());
    return set;
  }();
  int anchorIndex = -1;
  for (size_t i = 0; i < Pages.size(); ++i) {
    const auto& tile = Pages[i];
    if (!tile->Content) continue;
    tile->Selected = wasSelected.count(tile->Content.get()) > 0;
    if (anchor && tile->Content == anchor) anchorIndex = static_cast<int>(i);
  }
  // The designer opens on the anchor's page: an index left pointing at another page would
  // open the wrong one.
  SetSelectedPageIndex(anchorIndex);
}

// ---------------------------------------------------------------- tiles

GenericPlannerPagePtr SMPlannerView::ConstructPage() {
  auto tile = std::make_shared<SMPlannerPage>();
  BindTile(*tile);
  return tile;
}

void SMPlannerView::BindTile(SMPlannerPage& tile) {
  std::weak_ptr<SMPlannerView> weak = std::static_pointer_cast<SMPlannerView>(shared_from_this());
  tile.OnAreMultipleSelected.Bind([weak] {
    auto self = weak.lock();
    return self && self->AreMultipleSelected();
  });
  tile.OnDeleteAllSelected.Bind([weak] {
    if (auto self = weak.lock()) self->DeleteAllSelected();
  });
}

bool SMPlannerView::AreMultipleSelected() const { return SelectedPageCount() >= 2; }

void SMPlannerView::PageSelected(const GenericPlannerPagePtr& page) {
  GenericPlannerView::PageSelected(page);
  // A Shift range runs over the blank tile, which holds no page to open or remove.
  for (const auto& tile : Pages) {
    if (!tile->Content) tile->Selected = false;
  }
}

bool SMPlannerView::ImageUnique(const ImagePtr& image) const {
  return std::none_of(Pages.begin(), Pages.end(), [&](const GenericPlannerPagePtr& tile) {
    auto page = std::dynamic_pointer_cast<StampraPage>(tile->Content);
    return page && page->Img() == image;
  });
}

// ---------------------------------------------------------------- removals

void SMPlannerView::RemoveFromBatch(const CanvasContentPtr& page) {
  auto batch = CurrentStampra();
  if (!batch || !page) return;
  auto& pages = batch->Pages;
  auto it = std::find(pages.begin(), pages.end(), page);
  if (it != pages.end()) pages.erase(it);
}

void SMPlannerView::DeletePage(const GenericPlannerPagePtr& page) {
  if (!page->Content) return;
  History::Instance().TakeSnapshot("");
  // The page leaves the batch first, so that the listeners of the image-references event
  // see the batch without it.
  RemoveFromBatch(page->Content);
  GenericPlannerView::DeletePage(page);
}

void SMPlannerView::DeleteAllSelected() {
  History::Instance().TakeSnapshot("");
  const std::vector<GenericPlannerPagePtr> tiles = Pages;
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    const auto& tile = *it;
    if (!tile->Selected || !tile->Content) continue;
    RemoveFromBatch(tile->Content);
    GenericPlannerView::DeletePage(tile);
  }
}

// ---------------------------------------------------------------- drops

bool SMPlannerView::HandleDragEnter(int, int, plat::DragItem& item, int) {
  return PrivateDrag::Of(item) == PrivateDrag::Kind::Images;
}

bool SMPlannerView::HandleDragOver(int, int, plat::DragItem& item, int) {
  return PrivateDrag::Of(item) == PrivateDrag::Kind::Images;
}

bool SMPlannerView::HandleDropObject(plat::DragItem& item, int) {
  // Only images dragged within this application; a drag from elsewhere cannot name the
  // images waiting in the project manager.
  if (PrivateDrag::Of(item) != PrivateDrag::Kind::Images) return false;
  History::Instance().TakeSnapshot("");
  auto batch = CurrentStampra();
  if (!batch) return true;

  // The images the tiles show, gathered once: a drop of many images on a large batch then
  // costs one pass over the tiles, not one per image. Pages added by this drop are not
  // tiles yet and are not consulted.
  std::unordered_set<const Image*> shown;
  for (const auto& tile : Pages) {
    auto page = std::dynamic_pointer_cast<StampraPage>(tile->Content);
    if (page) shown.insert(page->Img().get());
  }
  bool added = false;
  const std::vector<ImagePtr> images = ProjectManager::Instance()->DraggedImages;
  for (const auto& image : images) {
    if (shown.count(image.get()) > 0) continue;
    auto page = StampraPage::Create(batch->Id, image);
    // The look object is shared by every page of its orientation, never copied.
    page->SetLook(page->GetHeight() < page->GetWidth() ? DefaultHLook : DefaultVLook);
    batch->Pages.push_back(page);
    added = true;
  }
  if (!added) return true;
  SyncToProject(false);
  if (Scrollbar) Scrollbar->SetValue(Scrollbar->Maximum());
  return true;
}

// ---------------------------------------------------------------- layout

void SMPlannerView::PositionPages(const GenericPlannerPagePtr& dragged) {
  if (!Scrollbar) return;
  GenericPlannerView::PositionPages(dragged);
  // Only the tiles in view get their canvases; the others wait until they scroll in.
  for (const auto& tile : Pages) {
    if (tile->Top() < Height() && tile->Top() + tile->Height() > 0) {
      static_cast<SMPlannerPage&>(*tile).EnsureCanvas();
    }
  }
}

void SMPlannerView::HandleResized() { PositionPages(nullptr); }
