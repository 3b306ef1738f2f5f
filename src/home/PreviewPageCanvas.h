#pragma once
// Draws a page into a picture of its own, the way it would be exported but from the images'
// thumbnails: the page's background, then its drop zones in drawing order, laid out over
// the whole picture. The
// project home shows pages this way without an editing canvas (nothing is selected,
// highlighted or kept): every zone leaves its composed pictures behind once drawn, so a
// temporary page releases what it drew.
//
// The zones are bound to the canvas only while they are drawn; they hold it weakly, so a
// zone that outlives the render answers as an unbound one. Main thread only.

#include <cstdint>
#include <memory>

#include "pages/CanvasContent.h"
#include "pages/IPageCanvas.h"
#include "platform/Picture.h"

class PreviewPageCanvas final : public IPageCanvas {
 public:
  // A new picture of width x height; null when either side is below 1 px.
  static plat::PicturePtr Render(const CanvasContentPtr& page, int width, int height);

  PreviewPageCanvas(CanvasContentPtr page, int width, int height)
      : mPage(std::move(page)), mWidth(width), mHeight(height) {}

  plat::Rect WorkArea() const override { return plat::Rect{0, 0, mWidth, mHeight}; }
  std::int32_t CanvasWidth() const override { return mWidth; }
  std::int32_t CanvasHeight() const override { return mHeight; }
  bool DynamicHeightMode() const override { return false; }
  std::shared_ptr<CanvasContent> ShownPage() const override { return mPage; }
  // Nothing is on screen to repaint.
  void InvalidatePage() override {}

 private:
  CanvasContentPtr mPage;  // the page drawn
  int mWidth;              // the picture's size, which is the work area
  int mHeight;
};
