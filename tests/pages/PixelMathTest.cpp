/*
 * Pins down the pixel arithmetic at its edges: doubles that a 32-bit integer cannot hold, division
 * by zero, and a mismatch dealt out over several items through a callback that changes their
 * values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "pages/PixelMath.h"

namespace {

TEST(PixelMathTest, WholeSaturates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(pixel::Whole(nan), 0);
  EXPECT_EQ(pixel::Whole(inf), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(pixel::Whole(-inf), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(pixel::Whole(1e12), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(pixel::Whole(-2.7), -2);
  EXPECT_EQ(pixel::Whole(2.7), 2);
  // Halves round away from zero, so -2.5 gives -3, whereas Whole cuts towards zero, so -2.7 gives
  // -2.
  EXPECT_EQ(pixel::Rounded(2.5), 3);
  EXPECT_EQ(pixel::Rounded(-2.5), -3);
  EXPECT_EQ(pixel::Divide(5, 0), 0);
  EXPECT_EQ(pixel::Divide(0, 0), 0);
}

// Each item in turn gives up (or gains) one pixel until the mismatch is gone; a mismatch
// above 1000 pixels is left alone.
TEST(PixelMathTest, SpreadPixelsStepsItemByItem) {
  struct Case {
    double mismatch;
    std::size_t items;
    std::vector<int> wantChange;
  };
  const Case cases[] = {
      {3, 2, {-2, -1}},   {-1, 3, {1, 0, 0}}, {2, 1, {-2}},    {0, 2, {0, 0}},
      {1000, 1, {-1000}}, {1001, 1, {0}},     {-1001, 1, {0}},
  };
  for (const auto& c : cases) {
    std::vector<int> values(c.items, 0);
    std::vector<int*> items;
    for (auto& v : values) items.push_back(&v);
    // The callback subtracts e, so a positive mismatch shrinks the items: 3 over two items goes
    // first, second, first and ends at -2 and -1.
    pixel::SpreadPixels(c.mismatch, items, [](int& v, int e) { v -= e; });
    EXPECT_EQ(values, c.wantChange) << c.mismatch;
  }
}

}  // namespace
