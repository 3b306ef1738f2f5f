#include "canvas/CanvasPageLink.h"

#include "canvas/CanvasPageHooks.h"
#include "canvas/KorvoCanvas.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "projects/ProjectManager.h"

namespace {

bool ReadFileNamesShown() {
  const Variant stored =
      SettingsManager::Instance()->GetPreference(SettingsManager::kViewFileNames);
  return !stored.IsNull() && stored.ToBoolean();
}

// The setting as last read, for every canvas of the process: each new canvas paints once
// (a planner opens a dozen at a time), and a read costs a use of the application database.
// It is read again after any preference write or reset of the settings manager, and when
// the application database manager is another one. Main thread only, as painting is.
bool SharedFileNamesShown() {
  struct Cached {
    std::uint64_t writes = 0;
    std::weak_ptr<DatabaseManager> database;
    bool shown = false;
    bool valid = false;
  };
  static Cached cached;
  const std::uint64_t writes = SettingsManager::PreferenceWrites();
  const DatabaseManagerPtr database = DatabaseManager::Available();
  if (cached.valid && cached.writes == writes && database && cached.database.lock() == database)
    return cached.shown;
  cached.shown = ReadFileNamesShown();
  cached.writes = writes;
  cached.database = database;
  cached.valid = database != nullptr;
  return cached.shown;
}

}  // namespace

bool CanvasPageLink::FileNamesShown() { return SharedFileNamesShown(); }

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
    if (!*shown) *shown = SharedFileNamesShown();
    return **shown;
  };
  if (const auto& icon = CanvasPageHooks::Instance().mWarningIcon) host.WarningIcon = icon();
  return host;
}
