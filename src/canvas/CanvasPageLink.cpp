#include "canvas/CanvasPageLink.h"

#include "canvas/KorvoCanvas.h"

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
