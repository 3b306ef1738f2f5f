#pragma once
// What the canvas benchmarks build their pages from: a page of a given size and photos
// whose pixels are a gradient, so scaling has real work to do.

#include <cstdint>

#include "images/Image.h"
#include "pages/CanvasContent.h"

class SizedPage : public CanvasContent {
 public:
  SizedPage(int width, int height) : mPageWidth(width), mPageHeight(height) {}
  std::int32_t GetWidth() const override { return mPageWidth; }
  std::int32_t GetHeight() const override { return mPageHeight; }

 private:
  int mPageWidth;
  int mPageHeight;
};

// A w x h photo with its proxy picture loaded; seed tints it, so photos differ.
ImagePtr Photo(int w, int h, int seed);
