#pragma once
// A stand-in for the design canvas: a work area, a widget size, an optional page, and a
// count of the repaints asked of it, with the areas of those asked for part of it.

#include <memory>
#include <vector>

#include "pages/CanvasContent.h"
#include "pages/IPageCanvas.h"

class FakePageCanvas : public IPageCanvas {
 public:
  FakePageCanvas(plat::Rect workArea, int width, int height)
      : mWorkArea(workArea), mWidth(width), mHeight(height) {}

  plat::Rect WorkArea() const override { return mWorkArea; }
  std::int32_t CanvasWidth() const override { return mWidth; }
  std::int32_t CanvasHeight() const override { return mHeight; }
  bool DynamicHeightMode() const override { return mDynamicHeight; }
  std::shared_ptr<CanvasContent> ShownPage() const override { return mPage; }
  void InvalidatePage() override { ++mRepaints; }
  void InvalidatePageArea(const plat::Rect& area) override {
    ++mRepaints;
    mAreas.push_back(area);
  }

  plat::Rect mWorkArea;
  int mWidth;
  int mHeight;
  bool mDynamicHeight = false;
  std::shared_ptr<CanvasContent> mPage;
  int mRepaints = 0;
  std::vector<plat::Rect> mAreas;  // the areas of the repaints asked for one area
};
