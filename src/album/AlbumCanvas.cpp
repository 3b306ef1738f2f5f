#include "album/AlbumCanvas.h"

#include <algorithm>

#include "album/Album.h"
#include "album/AlbumCover.h"
#include "album/AlbumPage.h"
#include "canvas/CanvasPageHooks.h"
#include "canvas/PrivateDrag.h"
#include "projects/ProjectManager.h"

namespace {

AlbumPtr LoadedAlbum() {
  return std::dynamic_pointer_cast<Album>(ProjectManager::Instance()->CurrentAlbum());
}

}  // namespace

void AlbumCanvas::HandleOpen() {
  // Thumbnails and dragged frames both arrive under the application's private marking.
  PrivateDrag::AcceptOn(*this);
  DragEnabled = true;
  KorvoCanvas::HandleOpen();
}

AlbumGuides::Binding AlbumCanvas::BindingOf(const AlbumPage& page) {
  if (page.PageType != AlbumPage::kSingle) return AlbumGuides::Binding::None;
  auto album = LoadedAlbum();
  if (!album) return AlbumGuides::Binding::None;
  const auto& pages = album->Pages;
  auto found = std::find_if(pages.begin(), pages.end(),
                            [&page](const AlbumPagePtr& entry) { return entry.get() == &page; });
  // Only the list's last entry is the closing left-hand page; anything else, even a page the
  // album does not hold, counts as the opening right-hand page.
  const bool last = found != pages.end() && std::next(found) == pages.end();
  return last ? AlbumGuides::Binding::RightSide : AlbumGuides::Binding::LeftSide;
}

std::vector<CanvasGuideLine> AlbumCanvas::GetGuides() {
  auto page = std::dynamic_pointer_cast<AlbumPage>(Page());
  if (!page) return {};
  AlbumGuides::Geometry geometry;
  geometry.Dpi = page->DPI();
  geometry.TrimInches = page->GetTrimLine();
  geometry.MarginInches = page->GetMarginLine();
  geometry.PageWidth = page->GetWidth();
  geometry.CenterLine = page->GetCenterLine();
  geometry.Spread = page->PageType == AlbumPage::kDouble;
  geometry.Bound = BindingOf(*page);
  return AlbumGuides::Make(geometry, WorkArea, Width(), Height());
}

void AlbumCanvas::InstallHooks() {
  auto& hooks = CanvasPageHooks::Instance();
  hooks.mCoverPicture = [](const CanvasContent& page) -> plat::PicturePtr {
    if (page.PageType != AlbumPage::kCover) return nullptr;
    auto album = LoadedAlbum();
    return album ? album->CoverImage() : nullptr;
  };
  hooks.mPageLayout = [](CanvasContent& page, std::int32_t preset) {
    if (auto* albumPage = dynamic_cast<AlbumPage*>(&page)) albumPage->AutoLayout(preset, nullptr);
  };
}
