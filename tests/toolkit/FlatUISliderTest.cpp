// The slider: its geometry, the clamping setter, which presses catch the ball, the value
// a drag produces with and without caps, what it draws, and sliders whose mapping would
// divide by zero.

#include <gtest/gtest.h>

#include <QTest>

#include "platform/FakeHostSurface.h"
#include "platform/qt/QtHostWidget.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUISlider.h"

namespace {

// Places the slider at the surface's origin in most tests, so pointer coordinates are also slider
// coordinates, and uses a background that differs from the white track and the grey capped ends.
// Values reach the slider in two ways: SetValue, which stores silently, and a press on the ball
// followed by drags, which raises OnValueChanged into the changes list. Drag plays a whole gesture
// and PixelAt paints before it reads. The last test repeats one drag through a real Qt widget.
constexpr plat::Color kBackground{0x000080u};
constexpr plat::Color kWhite{0xFFFFFFu};
constexpr plat::Color kGrey{0xAAAAAAu};

struct SliderTest : ::testing::Test {
  // Has to stay declared before host, since members are initialised in this order and Create
  // receives the surface.
  plat::FakeHostSurface surface{200, 150};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<FlatUISlider> slider = std::make_shared<FlatUISlider>();
  std::vector<int> changes;

  void SetUp() override {
    host->FlatUI->BackColor = kBackground;
    host->AddChild(slider);
    slider->Reposition(0, 0, 100, 14);
    slider->OnValueChanged.Bind([this](int v) { changes.push_back(v); });
  }
  // A press at x (the slider lies at the host's origin) and drags to each of xs.
  void Drag(int pressX, std::initializer_list<int> xs, int y = 7) {
    // A failed ASSERT leaves this helper alone, not the calling test, which then goes on to its
    // own checks without a drag having happened.
    ASSERT_TRUE(surface.MouseDown(pressX, y));
    for (int x : xs) surface.MouseDrag(x, y);
    // Releases where the last drag ended, or at the press when no drags are given.
    surface.MouseUp(xs.size() ? *(xs.end() - 1) : pressX, y);
  }
  // Paints first, so the pixel reflects the properties as they are at the time of the call.
  plat::Color PixelAt(int x, int y) {
    surface.PaintAreas({});
    return surface.Screen()->Pixel(x, y);
  }
};

TEST_F(SliderTest, GeometryFollowsTheShapeAndTheValue) {
  // The ball is as wide as the shorter side and the track is what remains of the longer one: 100 -
  // 14 = 86. The position is the value's share of the track, so 50 of 100 gives 43.
  struct Case {
    int width, height, value;
    bool horizontal;
    int diameter, track, position;
  } cases[] = {
      {100, 14, 50, true, 14, 86, 43},
      {100, 14, 33, true, 14, 86, 28},  // 86 x 33 / 100 = 28.38
      {100, 14, 100, true, 14, 86, 86},
      {14, 100, 0, false, 14, 86, 0},
      {14, 100, 50, false, 14, 86, 43},
      {30, 30, 50, false, 30, 0, 0},  // a square slider is vertical, with no track
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " @" << c.value);
    slider->Reposition(0, 0, c.width, c.height);
    slider->SetValue(c.value);
    EXPECT_EQ(c.horizontal, slider->Horizontal());
    EXPECT_EQ(c.diameter, slider->BallDiameter());
    EXPECT_EQ(c.track, slider->TrackLength());
    EXPECT_EQ(c.position, slider->SliderPosition());
  }
}

TEST_F(SliderTest, AssigningTheValueClampsSilentlyAndRepaintsOnlyAChange) {
  struct Case {
    int assigned, stored;
  } cases[] = {{150, 100}, {-5, 0}, {42, 42}};
  for (const Case& c : cases) {
    slider->SetValue(c.assigned);
    EXPECT_EQ(c.stored, slider->Value()) << c.assigned;
  }
  EXPECT_TRUE(changes.empty());
  // The last case left 42 stored, so assigning 42 again must cause no invalidation.
  surface.ClearRecords();
  slider->SetValue(42);
  EXPECT_TRUE(surface.Invalidations().empty());
  slider->Minimum = 60;
  slider->Maximum = 50;  // crossed bounds give the minimum
  slider->SetValue(55);
  EXPECT_EQ(60, slider->Value());
}

TEST_F(SliderTest, ChangingTheBoundsLeavesTheValueUntilItIsAssignedOrDragged) {
  slider->SetValue(10);
  slider->Minimum = 50;
  // The value now lies below the minimum of 50; code reading it must not assume that it is within
  // the bounds.
  EXPECT_EQ(10, slider->Value());
}

TEST_F(SliderTest, OnlyAPressOnTheBallAlongTheAxisIsTaken) {
  slider->SetValue(50);  // the ball covers 43 to 56
  // The last two points are corners of the ball's square, outside its round shape, and still
  // count: the position across the axis does not matter.
  struct Case {
    int x, y;
    bool taken;
  } cases[] = {{42, 7, false}, {43, 7, true}, {56, 7, true},
               {57, 7, false}, {43, 0, true}, {56, 13, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.taken, surface.MouseDown(c.x, c.y)) << c.x << "," << c.y;
    surface.MouseUp(c.x, c.y);
  }
}

TEST_F(SliderTest, ADragMapsThePointerLessTheGrabOffsetOntoTheRange) {
  // The ball starts at 43, so a press at 48 grabs it 5 pixels in, and that offset is subtracted
  // from every later pointer position.
  slider->SetValue(50);
  Drag(48, {70});  // (70 - 5) x 100 / 86 = 75.58
  EXPECT_EQ(76, slider->Value());
  EXPECT_EQ((std::vector<int>{76}), changes);

  changes.clear();
  // At 76 the ball starts at 65 and is grabbed 2 pixels in. 300 runs past the end and gives 100;
  // 10 gives (10 - 2) x 100 / 86 = 9.30, so 9.
  Drag(slider->SliderPosition() + 2, {300, 10});  // out past the end and back, one event each
  EXPECT_EQ((std::vector<int>{100, 9}), changes);
}

TEST_F(SliderTest, ADragBackToItsStartingValueRaisesNothing) {
  slider->SetValue(50);
  // 48 less the offset of 5 is 43, which maps back to 50.
  Drag(48, {48});
  EXPECT_EQ(50, slider->Value());
  EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, CapsBoundWhatADragMaySet) {
  slider->SetValue(50);
  slider->LowerCap = 20;
  slider->UpperCap = 80;
  // The pointer asks for 0 and the cap turns that into 20, reported as a single event with the
  // capped value.
  Drag(48, {-500});
  EXPECT_EQ(20, slider->Value());
  EXPECT_EQ((std::vector<int>{20}), changes);

  changes.clear();  // already at the cap: passing through 0 within the step is no change
  Drag(slider->SliderPosition() + 1, {-500});
  EXPECT_TRUE(changes.empty());

  Drag(slider->SliderPosition() + 1, {500});
  EXPECT_EQ(80, slider->Value());
}

TEST_F(SliderTest, AVerticalSliderRunsFromTheTop) {
  slider->Reposition(0, 0, 14, 100);
  slider->SetValue(0);
  ASSERT_TRUE(surface.MouseDown(7, 3));
  surface.MouseDrag(7, 89);  // (89 - 3) x 100 / 86
  surface.MouseUp(7, 89);
  EXPECT_EQ(100, slider->Value());
}

TEST_F(SliderTest, ItDrawsTheTrackTheBallAndTheGreyCappedEnds) {
  // Moved down by 20, so surface row 27 is the slider's row 7, the middle of the track.
  slider->Reposition(0, 20, 100, 14);
  slider->SetValue(50);
  EXPECT_EQ(kWhite, PixelAt(20, 27));  // track from (7, 7) to (93, 7)
  EXPECT_EQ(kBackground, PixelAt(20, 22));
  // Row 21 is well above the track's line, so white here can come from the ball alone.
  EXPECT_EQ(kWhite, PixelAt(50, 21));      // the ball fills (43, 0, 14, 14)
  EXPECT_EQ(kBackground, PixelAt(3, 27));  // nothing before the track starts
  slider->UpperCap = 80;                   // grey from c(80) = 75 to 93
  slider->LowerCap = 20;                   // grey from 7 to c(20) - 7 = 17
  EXPECT_EQ(kGrey, PixelAt(85, 27));
  // Between the ball's end at 57 and the grey from 75 the track stays white, as it does at 22,
  // between the lower grey end and the ball.
  EXPECT_EQ(kWhite, PixelAt(65, 27));
  EXPECT_EQ(kGrey, PixelAt(12, 27));
  EXPECT_EQ(kWhite, PixelAt(22, 27));
}

TEST_F(SliderTest, AnEmptyRangeOrATracklessSliderNeverDividesByZero) {
  // One case has an empty range, the other two have no track because both sides are equal, the
  // last with no size at all.
  struct Case {
    int width, height, minimum, maximum;
  } cases[] = {{100, 14, 30, 30}, {14, 14, 0, 100}, {0, 0, 0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " " << c.minimum << ".." << c.maximum);
    changes.clear();
    slider->Reposition(0, 0, c.width, c.height);
    // Sets the same size again through the single setters, so that their handling of a missing
    // track runs too.
    slider->SetWidth(c.width);
    slider->SetHeight(c.height);
    slider->Minimum = c.minimum;
    slider->Maximum = c.maximum;
    slider->SetValue(c.minimum);
    EXPECT_EQ(0, slider->SliderPosition());
    // A slider of no size may not take the press, so the drag is sent just when it was taken.
    if (surface.MouseDown(1, 1)) {
      surface.MouseDrag(60, 60);
      surface.MouseUp(60, 60);
    }
    EXPECT_EQ(c.minimum, slider->Value());
    EXPECT_TRUE(changes.empty());
    slider->LowerCap = c.minimum;
    slider->UpperCap = c.maximum;
    surface.PaintAreas({});  // the caps' positions are drawn without dividing
    // Without this reset the caps of 30 from the first case would still bound the drag in the next
    // one, whose range is 0 to 100.
    slider->LowerCap = slider->UpperCap = FlatUISlider::kNoCap;
  }
}

TEST(SliderOnScreen, DraggingTheBallThroughTheQtHostSetsTheValue) {
  // Qt needs an application object before any widget is built. The widget is declared before the
  // host, so it is destroyed after it.
  plat::QtHostWidget widget;
  widget.resize(200, 100);
  auto host = FlatUIRoot::Create(widget);
  widget.show();
  // Lets Qt handle the pending show and resize events before the mouse events are sent.
  QCoreApplication::processEvents();
  auto slider = std::make_shared<FlatUISlider>();
  host->AddChild(slider);
  slider->Reposition(10, 10, 100, 14);
  slider->SetValue(50);
  std::vector<int> changes;
  slider->OnValueChanged.Bind([&](int v) { changes.push_back(v); });
  // The slider lies at (10, 10), so the ball starts at 53. Moving to 80 is 70 inside the slider,
  // and (70 - 5) x 100 / 86 = 75.58 gives 76.
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(58, 17));  // 5 into the ball
  QTest::mouseMove(&widget, QPoint(80, 17));
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(80, 17));
  EXPECT_EQ((std::vector<int>{76}), changes);
}

}  // namespace
