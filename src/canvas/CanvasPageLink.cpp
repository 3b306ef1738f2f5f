#include "canvas/CanvasPageLink.h"

#include "canvas/CanvasPageHooks.h"
#include "canvas/KorvoCanvas.h"
#include "database/SettingsManager.h"
#include "projects/ProjectManager.h"

namespace {

bool FileNamesShown() {
  const Variant stored =
      SettingsManager::Instance()->GetPreference(SettingsManager::kViewFileNames);
  return !stored.IsNull() && stored.ToBoolean();
}

}  // namespace

plat::Rect CanvasPageLink::WorkArea() const { return mCanvas ? mCanvas->WorkArea : plat::Rect{}; }

std::int32_t CanvasPageLink::CanvasWidth() const { return mCanvas ? mCanvas->Width() : 0; }

std::int32_t CanvasPageLink::CanvasHeight() const { return mCanvas ? mCanvas->Height() : 0; }

bool CanvasPageLink::DynamicHeightMode() const {
  return mCanvas != nullptr && mCanvas->DynamicHeightMode;
}

std::shared_ptr<CanvasContent> CanvasPageLink::ShownPage() const {
  return mCanvas ? mCanvas->Page() : nullptr;
}

void CanvasPageLink::InvalidatePage() {
  if (!mCanvas) return;
  if (auto page = mCanvas->Page()) page->SetThumbnail(nullptr);
  mCanvas->Invalidate();
}

void CanvasPageLink::InvalidatePageArea(const plat::Rect& area) {
  if (!mCanvas) return;
  if (auto page = mCanvas->Page()) page->SetThumbnail(nullptr);
  mCanvas->Invalidate(area.Left, area.Top, area.Width, area.Height);
}

ZoneDrawHost CanvasPageLink::DrawHost() const {
  ZoneDrawHost host = IPageCanvas::DrawHost();
  if (!mCanvas) return host;
  host.HighlightedDZ = mCanvas->HighlightedDZ().get();
  host.HighlightedImage = mCanvas->HighlightedImage().get();
  host.AlbumOpen = ProjectManager::Instance()->HasAlbum();
  host.ViewFileNames = [shown = mFileNamesShown] {
    if (!*shown) *shown = FileNamesShown();
    return **shown;
  };
  host.WarningIcon = CanvasPageHooks::Instance().mWarningIcon;
  return host;
}
