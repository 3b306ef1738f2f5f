/*
 * Tests FRect directly and through two small subclasses. One subclass logs the move and resize
 * hooks, which the setters run before they return; the other narrows the hit test to show which
 * overload the point form goes through. The remaining checks read the right and bottom edges after
 * writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/FRect.h"

namespace {

// Records the notifications in the order they arrive.
class EventLog : public FRect {
 public:
  using FRect::FRect;
  std::string mLog;

 protected:
  void OnMoved() override { mLog += "M"; }
  void OnResized() override { mLog += "R"; }
};

// Shrinks the hit area by one pixel on the left, so the point form must dispatch to it.
class Inset : public FRect {
 public:
  using FRect::FRect;
  bool Contains(int x, int y) const override { return x > Left() && FRect::Contains(x, y); }
};

// The edges are compared unrounded: with left 10.5, x = 10 is outside and 11 inside. A zero or
// negative extent contains nothing.
TEST(FRectTest, PointTestIsHalfOpen) {
  struct Case {
    double left, top, width, height;
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {10, 20, 30, 40, 10, 20, true},  {10, 20, 30, 40, 39, 59, true},
      {10, 20, 30, 40, 40, 20, false}, {10, 20, 30, 40, 10, 60, false},
      {10, 20, 30, 40, 9, 20, false},  {10, 20, 30, 40, 10, 19, false},
      {10.5, 0, 30, 40, 10, 5, false}, {10.5, 0, 30, 40, 11, 5, true},
      {0, 0, 0, 10, 0, 5, false},      {0, 0, 10, 0, 5, 0, false},
      {0, 0, -10, 10, -5, 5, false},
  };
  for (const auto& c : cases) {
    FRect r(c.left, c.top, c.width, c.height);
    EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.left << "," << c.top << " " << c.x << "," << c.y;
    EXPECT_EQ(r.Contains(plat::Point{c.x, c.y}), c.inside);
  }
}

TEST(FRectTest, PointFormFollowsAnOverride) {
  Inset inset(10, 10, 10, 10);
  // Declaring Contains(int, int) in Inset hides the point overload, so the call has to go through
  // the base type.
  const FRect& r = inset;
  EXPECT_FALSE(r.Contains(plat::Point{10, 12}));
  EXPECT_TRUE(r.Contains(plat::Point{11, 12}));
}

TEST(FRectTest, EveryWriteNotifiesItsKind) {
  EventLog r(1, 2, 3, 4);
  r.SetLeft(1);  // unchanged value still notifies
  r.SetHeight(9);
  r.SetTop(5);
  r.SetWidth(3);
  EXPECT_EQ(r.mLog, "MRMR");
}

TEST(FRectTest, RightAndBottomFollowWrites) {
  FRect r(1, 2, 3, 4);
  r.SetLeft(10);
  r.SetWidth(5);
  r.SetTop(-3);
  r.SetHeight(0.5);
  // 10 + 5 = 15 and -3 + 0.5 = -2.5, so neither edge is left over from construction.
  EXPECT_DOUBLE_EQ(r.Right(), 15);
  EXPECT_DOUBLE_EQ(r.Bottom(), -2.5);
}

}  // namespace
