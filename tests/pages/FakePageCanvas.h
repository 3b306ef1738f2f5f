#pragma once
// A canvas stand-in for page items: a work area inside a widget of a given size, the page it
// shows, and a count of the repaints asked for (each also drops the page's thumbnail, as the
// canvas does).

#include <memory>

#include "pages/CanvasContent.h"
#include "pages/IPageCanvas.h"

class FakePageCanvas : public IPageCanvas {
 public:
  FakePageCanvas(plat::Rect workArea, int width, int height,
                 std::shared_ptr<CanvasContent> page = nullptr)
      : mWorkArea(workArea), mWidth(width), mHeight(height), mPage(std::move(page)) {}

  plat::Rect WorkArea() const override { return mWorkArea; }
  std::int32_t CanvasWidth() const override { return mWidth; }
  std::int32_t CanvasHeight() const override { return mHeight; }
  bool DynamicHeightMode() const override { return false; }
  std::shared_ptr<CanvasContent> ShownPage() const override { return mPage; }
  void InvalidatePage() override {
    ++mRepaints;
    if (mPage) mPage->SetThumbnail(nullptr);
  }

  plat::Rect mWorkArea;
  int mWidth;
  int mHeight;
  std::shared_ptr<CanvasContent> mPage;
  int mRepaints = 0;
};
