// The scroll bar: thumb length and position, paging presses, dragging the thumb, the
// clamping of Maximum and Value with their events, drawing, and a bar with nothing to
// scroll, whose arithmetic would divide by zero.

#include <gtest/gtest.h>

#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUIScrollbar.h"

namespace {

constexpr plat::Color kBackground{0xFFFFFFu};
constexpr plat::Color kThumb{0xCC0000u};

struct ScrollbarTest : ::testing::Test {
  plat::FakeHostSurface surface{300, 250};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<FlatUIScrollbar> bar = std::make_shared<FlatUIScrollbar>();
  std::vector<int> changes;

  void SetUp() override {
    host->FlatUI->BackColor = kBackground;
    host->AddChild(bar);
    bar->Reposition(0, 0, 10, 200);
    bar->OnValueChanged.Bind([this](int v) { changes.push_back(v); });
  }
  void Press(int y) {
    ASSERT_TRUE(surface.MouseDown(5, y));
    surface.MouseUp(5, y);
  }
};

TEST_F(ScrollbarTest, TheThumbIsAsLongAsThePageAndMovesWithTheValue) {
  struct Case {
    int width, height, value;
    UIConstants::Orientation orientation;
    int length, position;
  } cases[] = {
      {10, 200, 0, UIConstants::Orientation::Vertical, 18, 0},  // 10 / 110 x 200 = 18.18
      {10, 200, 100, UIConstants::Orientation::Vertical, 18, 182},
      {10, 200, 50, UIConstants::Orientation::Vertical, 18, 91},
      {200, 10, 50, UIConstants::Orientation::Horizontal, 18, 91},
      {20, 20, 50, UIConstants::Orientation::Vertical, 16, 2},  // square: vertical; 1.8 px
                                                                // grows to the shortest thumb
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " @" << c.value);
    bar->Reposition(0, 0, c.width, c.height);
    bar->SetValue(c.value);
    EXPECT_EQ(c.orientation, bar->Orientation());
    EXPECT_EQ(c.length, bar->SliderLength());
    EXPECT_EQ(c.position, bar->SliderPosition());
  }
}

TEST_F(ScrollbarTest, APressBeforeOrAfterTheThumbPagesOnce) {
  struct Case {
    int value, y, after;
  } cases[] = {
      {50, 150, 60}, {50, 109, 60},   // after the thumb (91 to 108)
      {50, 90, 40},                   // before it
      {50, 108, 50}, {50, 91, 50},    // on it
      {5, 0, 0},     {95, 199, 100},  // paging stops at the ends
  };
  for (const Case& c : cases) {
    bar->SetValue(c.value);
    changes.clear();
    Press(c.y);
    EXPECT_EQ(c.after, bar->Value()) << c.value << " pressed at " << c.y;
    EXPECT_EQ(c.after == c.value ? std::vector<int>{} : std::vector<int>{c.after}, changes);
  }
}

TEST_F(ScrollbarTest, DraggingTheThumbMapsItsLeadingEdgeOntoTheRange) {
  struct Case {
    int to, value;
  } cases[] = {{140, 75}, {1000, 100}, {-1000, 0}};  // (140 - 4) x 100 / 182 = 74.73
  for (const Case& c : cases) {
    bar->SetValue(50);
    ASSERT_TRUE(surface.MouseDown(5, 95));  // 4 pixels into the thumb
    surface.MouseDrag(5, c.to);
    surface.MouseUp(5, c.to);
    EXPECT_EQ(c.value, bar->Value()) << c.to;
  }
}

// Over content a hundred thousand pages long the proportional thumb would be 0 px: it keeps
// the shortest length, sits at both ends, and a drag along the bar still sets the value.
TEST_F(ScrollbarTest, TheThumbOverVeryLongContentKeepsItsLengthAndCanBeDragged) {
  bar->SetMaximum(1000000);
  EXPECT_EQ(FlatUIScrollbar::kMinSliderLength, bar->SliderLength());
  const int travel = 200 - FlatUIScrollbar::kMinSliderLength;
  bar->SetValue(1000000);
  EXPECT_EQ(travel, bar->SliderPosition());
  bar->SetValue(0);
  ASSERT_TRUE(surface.MouseDown(5, 8));  // inside the thumb at the top
  surface.MouseDrag(5, 8 + travel / 2);
  EXPECT_EQ(500000, bar->Value());
  surface.MouseDrag(5, 8 + travel);
  surface.MouseUp(5, 8 + travel);
  EXPECT_EQ(1000000, bar->Value());
}

TEST_F(ScrollbarTest, ABarShorterThanTheShortestThumbIsAllThumbAndDoesNotDrag) {
  bar->Reposition(0, 0, 10, 12);
  bar->SetMaximum(1000000);
  EXPECT_EQ(12, bar->SliderLength());
  EXPECT_EQ(0, bar->SliderPosition());
  ASSERT_TRUE(surface.MouseDown(5, 6));
  surface.MouseDrag(5, 11);
  surface.MouseUp(5, 11);
  EXPECT_EQ(0, bar->Value());
}

TEST_F(ScrollbarTest, MovingThePointerAfterAPagingPressChangesNothing) {
  bar->SetValue(50);
  ASSERT_TRUE(surface.MouseDown(5, 150));
  changes.clear();
  surface.MouseDrag(5, 20);
  surface.MouseUp(5, 20);
  EXPECT_EQ(60, bar->Value());
  EXPECT_TRUE(changes.empty());
  ASSERT_TRUE(surface.MouseDown(5, 150));  // the release ended the earlier drag as well
  surface.MouseDrag(5, 20);
  EXPECT_EQ(70, bar->Value());
}

TEST_F(ScrollbarTest, MaximumAndValueClampAndReportEveryChange) {
  bar->SetValue(50);
  changes.clear();
  bar->SetMaximum(30);
  EXPECT_EQ(30, bar->Value());
  bar->SetMaximum(-5);
  EXPECT_EQ(0, bar->Maximum());
  EXPECT_EQ(0, bar->Value());
  EXPECT_EQ((std::vector<int>{30, 0}), changes);

  bar->SetMaximum(100);
  bar->SetValue(50);
  changes.clear();
  bar->SetValue(120);
  EXPECT_EQ(100, bar->Value());
  surface.ClearRecords();
  bar->SetValue(100);
  EXPECT_EQ((std::vector<int>{100}), changes);
  EXPECT_TRUE(surface.Invalidations().empty());
  bar->SetMaximum(200);  // raising the maximum keeps the value and does not repaint
  EXPECT_TRUE(surface.Invalidations().empty());
}

TEST_F(ScrollbarTest, ItDrawsOneRoundedThumbInItsColour) {
  bar->ScrollBarColor = kThumb;
  bar->SetValue(50);  // thumb over 91 to 108
  surface.PaintAreas({});
  const plat::Picture& screen = *surface.Screen();
  EXPECT_EQ(kThumb, screen.Pixel(5, 100));
  EXPECT_EQ(kBackground, screen.Pixel(5, 80));
  EXPECT_EQ(kBackground, screen.Pixel(5, 120));
  EXPECT_FALSE(screen.Pixel(0, 91) == kThumb);  // a rounded corner

  bar->Reposition(0, 220, 200, 10);
  surface.PaintAreas({});
  EXPECT_EQ(kThumb, surface.Screen()->Pixel(100, 225));
  EXPECT_EQ(kBackground, surface.Screen()->Pixel(80, 225));
}

TEST_F(ScrollbarTest, TheDefaultThumbIsHalfTransparentBlack) {
  surface.PaintAreas({});
  const plat::Color c = surface.Screen()->Pixel(5, 9);
  EXPECT_NEAR(127, c.Red(), 1);
  EXPECT_EQ(c.Red(), c.Green());
  EXPECT_EQ(c.Red(), c.Blue());
}

TEST_F(ScrollbarTest, ABarWithNothingToScrollDrawsNothingAndStaysAtZero) {
  for (int pageSize : {10, 0}) {
    SCOPED_TRACE(pageSize);
    bar->ScrollBarColor = kThumb;
    bar->SetMaximum(0);
    bar->PageSize = pageSize;
    changes.clear();
    for (int y : {0, 100, 199}) {
      EXPECT_TRUE(surface.MouseDown(5, y));  // still taken
      surface.MouseDrag(5, y + 50);
      surface.MouseUp(5, y + 50);
    }
    EXPECT_EQ(0, bar->Value());
    EXPECT_TRUE(changes.empty());
    surface.PaintAreas({});
    for (int y = 0; y < 200; y += 10) EXPECT_EQ(kBackground, surface.Screen()->Pixel(5, y)) << y;
  }
}

}  // namespace
