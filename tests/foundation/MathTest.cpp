/*
 * Pins the number helpers, colour blending, 2D geometry and the two small vector and point types
 * to literal results, rounding quirks included. Tables of cases go through one loop that streams
 * the input or a label, so a failing row can be told from its neighbours. Results cut to whole
 * numbers are compared exactly, while several floating-point ones get a tolerance. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "foundation/DoublePoint.h"
#include "foundation/Math.h"
#include "foundation/Vector2D.h"

namespace {

using plat::Color;
using plat::Point;

TEST(Math, BoundAndMapRange) {
  // The last row crosses the bounds, with a minimum of 8 above a maximum of 2, and expects 2: the
  // maximum wins. std::clamp could not stand in here, as its behaviour is undefined for such
  // bounds.
  struct Case {
    double value, min, max, expected;
  } bounds[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 2}};
  for (const auto& c : bounds)
    EXPECT_EQ(Math::BoundValue(c.value, c.min, c.max), c.expected) << c.value;
  EXPECT_EQ(Math::MapRange(5, 0, 10, 100, 200), 150);
  EXPECT_EQ(Math::MapRange(15, 0, 10, 100, 200), 250);  // not clamped
  EXPECT_EQ(Math::MapRange(2, 0, 10, 200, 100), 180);   // a reversed range reverses
  EXPECT_EQ(Math::MapRange(3, 4, 4, 100, 200), 100);    // an empty input range
}

TEST(Math, ColorLerpBlendsEveryChannelAndTruncates) {
  // Channels are cut, not rounded: halfway from 0 to 255 is 127.5, which gives 7F, and a quarter
  // of the way from FF0000 to 0000FF leaves red at 191.25 (BF) and blue at 63.75 (3F). The top
  // byte blends like the rest. A t outside 0 to 1 gives the nearer end, and NaN gives the first
  // colour.
  struct Case {
    uint32_t a, b;
    double t;
    uint32_t expected;
  } cases[] = {
      {0x000000, 0xFFFFFF, 0.5, 0x7F7F7F},       {0xFF0000, 0x0000FF, 0.25, 0xBF003F},
      {0x00000000, 0xFF000000, 0.5, 0x7F000000}, {0x123456, 0xABCDEF, 0, 0x123456},
      {0x123456, 0xABCDEF, -3, 0x123456},        {0x123456, 0xABCDEF, 1, 0xABCDEF},
      {0x123456, 0xABCDEF, 7, 0xABCDEF},         {0x123456, 0xABCDEF, std::nan(""), 0x123456},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Math::ColorLerp(Color(c.a), Color(c.b), c.t).Value(), c.expected)
        << std::hex << c.a << " " << c.t;
}

TEST(Math, DegreeConversionsUseWholeDegreesAndTheFixedPi) {
  EXPECT_EQ(Math::Deg2Rad(45.9), Math::Deg2Rad(45));
  EXPECT_EQ(Math::Deg2Rad(45), 45 * 3.14159265359 / 180);
  // Full turns are dropped but the sign stays: -450 becomes -90, not 270.
  EXPECT_EQ(Math::Deg2Rad(-450), -90 * 3.14159265359 / 180);
  EXPECT_EQ(Math::Deg2Rad(720), 0);
  EXPECT_EQ(Math::Deg2Rad(-0.5), 0);
  EXPECT_DOUBLE_EQ(Math::Rad2Deg(3.14159265359), 180);
  EXPECT_DOUBLE_EQ(Math::Rad2Deg(4 * 3.14159265359), 720);  // no reduction
}

TEST(Math, RotatePointTurnsClockwiseByWholeDegrees) {
  // 89.9 counts as 89 degrees, where 10 * sin is 9.998 and is cut to 9; rounding would give 10.
  struct Case {
    double degrees;
    Point expected;
  } cases[] = {{90, {0, 10}}, {180, {-10, 0}}, {45, {7, 7}}, {89.9, {0, 9}}, {360, {10, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(Math::RotatePoint({10, 0}, {0, 0}, c.degrees), c.expected) << c.degrees;
  EXPECT_EQ(Math::RotatePoint({15, 5}, {5, 5}, 90), (Point{5, 15}));
}

TEST(Math, RotateRectCornersAreUnevenByTheFixedPi) {
  // The fixed pi is slightly above the real one, so the cosine of 90 degrees comes out just below
  // zero. The first corner lies (-5, -10) from the centre (5, 10) and turns to about (10,
  // -4.999...), which is cut to (10, -4) before the centre is added: (15, 6) instead of (15, 5).
  const auto corners = Math::RotateRect({0, 0, 10, 20}, 90);
  EXPECT_EQ(corners, (std::vector<Point>{{15, 6}, {14, 15}, {-5, 14}, {-4, 5}}));
  EXPECT_EQ(Math::RotateRect({0, 0, 10, 20}, 0),
            (std::vector<Point>{{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
}

TEST(Math, FindLineIntersectOfSegments) {
  struct Case {
    Point p1, p2, p3, p4;
    std::optional<Point> expected;
    const char* what;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, Point{5, 5}, "crossing"},
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, Point{10, 0}, "touching at an end"},
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt, "collinear overlapping"},
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, std::nullopt, "parallel"},
      {{0, 0}, {4, 4}, {0, 10}, {10, 0}, std::nullopt, "beyond the first segment"},
      {{0, 0}, {10, 10}, {0, 10}, {3, 7}, std::nullopt, "beyond the second segment"},
      {{0, 0}, {3, 1}, {0, 1}, {3, 0}, Point{1, 0}, "coordinates cut toward zero"},
      // Ends at the far edges of the int range: their differences do not fit in an int.
      {{INT32_MIN, 0}, {INT32_MAX, 0}, {0, -10}, {0, 10}, Point{0, 0}, "across the int range"},
      {{0, INT32_MIN},
       {0, INT32_MAX},
       {INT32_MIN, INT32_MIN},
       {INT32_MAX, INT32_MAX},
       Point{0, 0},
       "both across the int range"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Math::FindLineIntersect(c.p1, c.p2, c.p3, c.p4), c.expected) << c.what;
}

TEST(Math, PointInRectIncludesLeftAndTopEdgesOnly) {
  const plat::Rect r{0, 0, 10, 10};
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {9.99, 9.99, true}, {10, 5, false}, {5, 10, false}, {-0.01, 5, false}};
  for (const auto& c : cases)
    EXPECT_EQ(Math::PointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
  EXPECT_FALSE(Math::PointInRect(0, 0, nullptr));
}

TEST(Vector2D, LengthDirectionAndOperators) {
  EXPECT_EQ(Math::Vector2D().X, 1);
  EXPECT_EQ(Math::Vector2D().Y, 0);
  Math::Vector2D v(3, 4);
  EXPECT_EQ(v.Magnitude(), 5);
  EXPECT_EQ(v.MagSquared(), 25);
  const auto doubled = v * 2;
  const auto reversed = v * -1;
  EXPECT_EQ(doubled.X, 6);
  EXPECT_EQ(doubled.Y, 8);
  EXPECT_EQ(reversed.X, -3);
  EXPECT_EQ(reversed.Y, -4);
  EXPECT_EQ(v.X, 3);  // operands stay as they were
  EXPECT_EQ((v + doubled).X, 9);
  EXPECT_EQ((v - doubled).Y, -4);
  EXPECT_EQ(v.Dot(doubled), 50);
  v.SetMagnitude(10);
  EXPECT_DOUBLE_EQ(v.X, 6);
  EXPECT_DOUBLE_EQ(v.Y, 8);
  v.Normalize();
  EXPECT_DOUBLE_EQ(v.X, 0.6);
  EXPECT_DOUBLE_EQ(v.Y, 0.8);
  // A zero vector has no direction and must stay as it is; dividing by its length would give NaN,
  // which equals nothing.
  Math::Vector2D zero(0, 0);
  zero.Normalize();
  EXPECT_EQ(zero.X, 0);
  EXPECT_EQ(zero.Y, 0);
}

TEST(Vector2D, RotationsKeepFractionsOfADegree) {
  Math::Vector2D v;
  v.RotateDegrees(90);
  EXPECT_NEAR(v.X, 0, 1e-9);
  EXPECT_NEAR(v.Y, 1, 1e-12);
  // Half a degree must survive here, although Math::Deg2Rad would cut it to 0.
  Math::Vector2D half;
  half.RotateDegrees(0.5);
  EXPECT_NEAR(half.GetRadians(), 0.5 * 3.14159265359 / 180, 1e-12);
  EXPECT_DOUBLE_EQ(Math::Vector2D(0, 1).GetRadians(), M_PI / 2);
  const Math::Vector2D fromAngle(M_PI);
  EXPECT_NEAR(fromAngle.X, -1, 1e-12);
  EXPECT_NEAR(fromAngle.Y, 0, 1e-12);
}

TEST(DoublePoint, HoldsBothCoordinates) {
  EXPECT_EQ(DoublePoint(), DoublePoint(0, 0));
  const DoublePoint p(1.5, -2.25);
  EXPECT_EQ(p.X, 1.5);
  EXPECT_EQ(p.Y, -2.25);
}

}  // namespace
