// The direction dial: the direction after opening, dragging and SetDirection, a drag onto
// the centre, and where it draws its disc and dot.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIDirectionSpinner.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr plat::Color kBackground{0x336699u};
constexpr plat::Color kDot{0xAAAAAAu};
constexpr plat::Color kDisc{0xFFFFFFu};

struct DirectionSpinnerTest : ::testing::Test {
  plat::FakeHostSurface surface{100, 60};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<FlatUIDirectionSpinner> dial = std::make_shared<FlatUIDirectionSpinner>();
  int changes = 0;

  void SetUp() override {
    host->FlatUI->BackColor = kBackground;
    dial->Reposition(0, 0, 20, 20);
    host->AddChild(dial);
    dial->OnDirectionChanged.Bind([this](const std::shared_ptr<Math::Vector2D>& d) {
      EXPECT_EQ(dial->Direction, d);  // the dial's own object, not a copy
      ++changes;
    });
  }
  void ExpectDirection(double x, double y) {
    ASSERT_NE(nullptr, dial->Direction);
    EXPECT_NEAR(x, dial->Direction->X, 1e-9);
    EXPECT_NEAR(y, dial->Direction->Y, 1e-9);
  }
  plat::Color PixelAt(int x, int y) {
    surface.PaintAreas({});
    return surface.Screen()->Pixel(x, y);
  }
};

TEST_F(DirectionSpinnerTest, EachOpeningPointsTheDialUpAndLeft) {
  FlatUIDirectionSpinner detached;
  EXPECT_EQ(nullptr, detached.Direction);
  ExpectDirection(-1, -1);
  EXPECT_EQ(kDot, PixelAt(7, 7));  // 3 pixels from the centre, on the diagonal
  dial->SetDirection(0);
  dial->Close();
  host->AddChild(dial);
  ExpectDirection(-1, -1);
}

TEST_F(DirectionSpinnerTest, DraggingPointsFromTheCentreTowardThePointer) {
  struct Case {
    int width, height;
    std::vector<plat::Point> steps;
    double x, y;
  } cases[] = {
      {20, 20, {{18, 10}}, 1, 0},
      {20, 20, {{10, 19}}, 0, 1},
      {20, 20, {{18, 10}, {10, 19}, {0, 0}}, -M_SQRT1_2, -M_SQRT1_2},
      {40, 20, {{30, 10}}, 1, 0},  // the vertical offset is from half the height
      {20, 20, {{90, 10}}, 1, 0},  // outside the box the dial still steers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " to " << c.steps.back().X
                                      << "," << c.steps.back().Y);
    dial->Reposition(0, 0, c.width, c.height);
    changes = 0;
    ASSERT_TRUE(surface.MouseDown(5, 5));
    EXPECT_EQ(0, changes);  // a click alone changes nothing
    for (const auto& p : c.steps) surface.MouseDrag(p.X, p.Y);
    surface.MouseUp(0, 0);
    ExpectDirection(c.x, c.y);
    EXPECT_EQ(int(c.steps.size()), changes);
  }
}

TEST_F(DirectionSpinnerTest, ADragOntoTheCentreKeepsThePreviousDirection) {
  ASSERT_TRUE(surface.MouseDown(5, 5));
  surface.MouseDrag(18, 10);
  surface.MouseDrag(10, 10);
  surface.MouseUp(10, 10);
  ExpectDirection(1, 0);
  EXPECT_EQ(1, changes);
  EXPECT_EQ(kDot, PixelAt(12, 9));
}

TEST_F(DirectionSpinnerTest, SetDirectionTurnsTheDotWithoutAnEventOrARepaint) {
  struct Case {
    double radians;
    plat::Point dot;
  } cases[] = {{0, {12, 9}}, {M_PI / 2, {9, 12}}, {M_PI, {6, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radians);
    surface.PaintAreas({});
    surface.ClearRecords();
    dial->SetDirection(c.radians);
    EXPECT_TRUE(surface.Invalidations().empty());
    EXPECT_EQ(0, changes);
    ExpectDirection(std::cos(c.radians), std::sin(c.radians));
    EXPECT_EQ(kDot, PixelAt(c.dot.X, c.dot.Y));
    EXPECT_EQ(kDisc, PixelAt(20 - c.dot.X, 20 - c.dot.Y));  // the opposite side is bare disc
  }
}

TEST_F(DirectionSpinnerTest, TheDiscIsCentredInTheSmallerSideAndFramedInBlack) {
  dial->Reposition(0, 0, 40, 20);
  dial->SetDirection(0);
  EXPECT_EQ(kBackground, PixelAt(5, 10));  // beside the disc, which starts at x 10
  EXPECT_EQ(kDisc, PixelAt(14, 10));
  const plat::Color rim = PixelAt(10, 10);  // the left edge of the frame
  EXPECT_LT(rim.Red() + rim.Green() + rim.Blue(), 3 * 0x40);
  EXPECT_EQ(kDot, PixelAt(22, 9));  // 3 pixels right of the centre (20, 10)
}

}  // namespace
