// The text item must not keep the canvas that showed it alive.

#include <gtest/gtest.h>

#include "FakePageCanvas.h"
#include "pages/CanvasText.h"

namespace {

TEST(CanvasTextTest, HoldsItsCanvasWeakly) {
  CanvasText text;
  EXPECT_EQ(nullptr, text.GetParentCanvas());
  IPageCanvasPtr canvas = std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 10, 10}, 10, 10);
  text.SetParentCanvas(canvas);
  EXPECT_EQ(canvas, text.GetParentCanvas());
  std::weak_ptr<IPageCanvas> watch = canvas;
  canvas.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(nullptr, text.GetParentCanvas());
}

}  // namespace
