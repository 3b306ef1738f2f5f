#include "library/ThumbnailView.h"

ThumbnailView::ThumbnailView() {
  mWidth = 200;
  mHeight = 154;
}

ThumbnailView::~ThumbnailView() = default;

void ThumbnailView::SyncImages() {}
void ThumbnailView::ClearThumbPages() {}
void ThumbnailView::RefreshThumbs() {}
int ThumbnailView::PictureCount() const { return static_cast<int>(Thumbs.size()); }
ThumbPtr ThumbnailView::ThumbnailPictureAtIndex(int) const { return nullptr; }
void ThumbnailView::SetFilterUnused(bool value) { mFilterUnused = value; }
int ThumbnailView::GetIndexAtXY(int, int) const { return -1; }
int ThumbnailView::VScroll() const { return 0; }
void ThumbnailView::SetVScroll(int) {}
bool ThumbnailView::ThumbPageDrawn(int) const { return false; }
void ThumbnailView::DeselectAll() {}
std::vector<ImagePtr> ThumbnailView::GetSelectedImages() const { return {}; }
ThumbnailView::ImageMap ThumbnailView::GetSelectedImagesMap() const { return {}; }
int ThumbnailView::SelectedThumbCount() const { return 0; }
int ThumbnailView::AllThumbsHeight() const { return 0; }
int ThumbnailView::PicturesPerRow() const { return 1; }
void ThumbnailView::RunImport(const std::vector<plat::FolderItemPtr>&,
                              GlobalDefs::EnumImportBehaviorType, ImportWindow::Matching) {}
void ThumbnailView::RunImportOfDrop(const plat::DragItem&) {}
void ThumbnailView::ShowPreview(const PicturePtr&) {}
void ThumbnailView::RunDrag(plat::DragItem&) {}
void ThumbnailView::HandleOpen() {}
void ThumbnailView::HandlePaint(plat::Graphics&, const std::vector<plat::Rect>&) {}
void ThumbnailView::HandleResized() {}
bool ThumbnailView::HandleMouseWheel(int, int, int, int) { return false; }
bool ThumbnailView::HandleMouseDown(int, int) { return true; }
void ThumbnailView::HandleMouseDrag(int, int) {}
void ThumbnailView::HandleMouseUp(int, int) {}
void ThumbnailView::HandleMouseMove(int, int) {}
void ThumbnailView::HandleDoubleClick(int, int) {}
bool ThumbnailView::HandleDropObject(plat::DragItem&, int) { return false; }
bool ThumbnailView::HandleConstructContextualMenu(plat::ContextMenuItem&, int, int) { return true; }
bool ThumbnailView::HandleContextualMenuAction(const plat::ContextMenuItem&) { return false; }
