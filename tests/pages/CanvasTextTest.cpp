// The text item must not keep the canvas that showed it alive.

#include <gtest/gtest.h>

#include "pages/CanvasText.h"

// A stand-in for the canvas layer's class; this test binary links no canvas.
class KorvoCanvas {};

namespace {

TEST(CanvasTextTest, HoldsItsCanvasWeakly) {
  CanvasText text;
  EXPECT_EQ(nullptr, text.GetParentCanvas());
  auto canvas = std::make_shared<KorvoCanvas>();
  text.SetParentCanvas(canvas);
  EXPECT_EQ(canvas, text.GetParentCanvas());
  std::weak_ptr<KorvoCanvas> watch = canvas;
  canvas.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(nullptr, text.GetParentCanvas());
}

}  // namespace
