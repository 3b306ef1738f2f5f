// The value lines' scale: a knob position, or a whole number typed into the field, comes
// back to the same knob position after it became a model value, for every scale the rows use.

#include <gtest/gtest.h>

#include <string>

#include "canvas/ValueScale.h"

TEST(ValueScaleTest, EveryWholePositionSurvivesTheRoundTripThroughTheModelValue) {
  const ValueScale scales[] = {{0.1, 1000}, {1, 100}, {0.05, 2000}, {0.2, 500}};
  for (const ValueScale& scale : scales) {
    for (int p = 0; p <= 100; ++p) {
      SCOPED_TRACE(::testing::Message() << scale.Maximum << " @" << p);
      EXPECT_EQ(p, scale.Position(scale.ValueAt(p)));
      const double typed = ValueScale::TypedNumber(std::to_string(p)) / scale.FieldScale;
      EXPECT_EQ(p, scale.Position(typed));
      EXPECT_EQ(std::to_string(p), scale.GeneralText(typed));
    }
  }
}

TEST(ValueScaleTest, PositionsDropTheFractionAndStayOnTheTrack) {
  const ValueScale spacing{0.1, 1000};
  struct Case {
    double value;
    int position;
  } cases[] = {{0.0125, 12}, {0.0076, 7}, {-0.001, 0}, {0.25, 100}, {0.0999, 99}};
  for (const Case& c : cases) EXPECT_EQ(c.position, spacing.Position(c.value)) << c.value;
}
