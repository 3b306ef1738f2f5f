// The guide-line record: positions, fractions and direction.

#include <gtest/gtest.h>

#include "canvas/CanvasGuideLine.h"

namespace {

// The fraction is position over extent, so 150 of 600 gives 0.25. A guide past the extent isn't
// clamped: 900 of 600 gives 1.5. An extent of zero must give 0.0, because a plain division of 40
// by 0 would be infinite.
TEST(CanvasGuideLineTest, ConstructorsSetPositionFractionAndDirection) {
  struct Case {
    const char* name;
    CanvasGuideLine line;
    int pixels;
    double percent;
    bool horizontal;
  };
  const Case cases[] = {
      {"horizontal", HorizontalGuide(300, 600), 300, 0.5, true},
      {"vertical", VerticalGuide(150, 600), 150, 0.25, false},
      {"outside the extent", VerticalGuide(900, 600), 900, 1.5, false},
      {"no extent: a finite fraction", HorizontalGuide(40, 0), 40, 0.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pixels, c.line.PosPixels);
    EXPECT_DOUBLE_EQ(c.percent, c.line.PosPercent);
    EXPECT_EQ(c.horizontal, c.line.Horizontal());
    EXPECT_EQ(!c.horizontal, c.line.Vertical());
  }
}

// Both setters act on one state, so turning either direction on has to turn the other off.
TEST(CanvasGuideLineTest, DirectionSettersAreOneFlag) {
  auto line = HorizontalGuide(300, 600);
  line.SetVertical(true);
  EXPECT_FALSE(line.Horizontal());
  EXPECT_TRUE(line.Vertical());
  line.SetHorizontal(true);
  EXPECT_FALSE(line.Vertical());
}

}  // namespace
