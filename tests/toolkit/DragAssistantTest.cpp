// The drag assistant: the tolerance that starts a gesture, the repeated begin-drag calls,
// the 15 ms mid-drag timer, the pointer of a widget owner, and the drag count picture.

#include <gtest/gtest.h>

#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "toolkit/DragAssistant.h"
#include "toolkit/FlatUIRoot.h"

namespace {

// Each test runs on a manual clock installed as the timer service, so timers advance only through
// clock->Advance. The service is global, hence TearDown takes the clock out again.
struct Assistant : ::testing::Test {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  std::vector<plat::Point> begun;
  std::vector<plat::Point> mid;

  void SetUp() override { plat::TimerService::SetInstance(clock); }
  void TearDown() override { plat::TimerService::SetInstance(nullptr); }
  // The delegate keeps a reference to the vector, which must outlive the assistant. The fixture's
  // vectors do, because the assistants are locals of the test bodies.
  DragAssistant::DragDelegate Record(std::vector<plat::Point>& into) {
    return [&into](int x, int y) { into.push_back(plat::Point{x, y}); };
  }
};

// A move of 3 on one axis is enough to start, while 2 on both axes is not, in either direction.
TEST_F(Assistant, TheGestureStartsOnceThePointerMovedTheTolerance) {
  struct Case {
    int x, y;
    bool starts;
  } cases[] = {{2, 2, false}, {3, 0, true}, {0, -3, true}, {-2, 2, false}, {-3, -3, true}};
  for (const auto& c : cases) {
    plat::FakeHostSurface surface;
    // All cases record into the same vector, so it is emptied before each one.
    begun.clear();
    DragAssistant drag(surface, Record(begun));
    drag.MouseDown(50, 50);
    drag.MouseDrag(50 + c.x, 50 + c.y, 7, 8);
    EXPECT_EQ(c.starts, drag.Dragging) << c.x << "," << c.y;
    EXPECT_EQ(c.starts ? 1u : 0u, begun.size()) << c.x << "," << c.y;
    if (c.starts) {
      // The last two arguments of the MouseDrag that starts the gesture are kept as its start
      // position.
      EXPECT_EQ(7, drag.StartDragLeft);
      EXPECT_EQ(8, drag.StartDragTop);
    }
  }
}

TEST_F(Assistant, AStartedGestureCallsBackAtEveryStepUntilTheRelease) {
  plat::FakeHostSurface surface;
  DragAssistant drag(surface, Record(begun));
  EXPECT_FALSE(drag.HasMidDragTimer());
  drag.MouseDown(0, 0);
  drag.MouseDrag(5, 0, 0, 0);
  drag.MouseDrag(0, 0, 0, 0);  // back at the press point: still dragging
  EXPECT_EQ((std::vector<plat::Point>{{5, 0}, {0, 0}}), begun);
  drag.MouseUp();
  EXPECT_FALSE(drag.Dragging);
  EXPECT_TRUE(drag.MouseIsDown);
  // One step from the press point is below the tolerance of 3, so the ended gesture does not start
  // again and the count stays at 2.
  drag.MouseDrag(1, 0, 0, 0);
  EXPECT_EQ(2u, begun.size());
}

TEST_F(Assistant, TheMidDragTimerReportsThePointerEvery15MsDuringTheGesture) {
  plat::FakeHostSurface surface;
  surface.SetPointer(200, 100);  // the surface's pointer at the press, in its own terms
  DragAssistant drag(surface, Record(begun), Record(mid));
  drag.MouseDown(20, 10);
  // Holding the button without moving past the tolerance reports nothing, however long it lasts.
  clock->Advance(100);
  EXPECT_TRUE(mid.empty());
  // The press ties the surface's 200,100 to the owner's 20,10, an offset of 180,90. The pointer at
  // 210,104 is therefore reported as 30,14.
  surface.SetPointer(210, 104);
  drag.MouseDrag(30, 14, 0, 0);
  clock->Advance(14);
  EXPECT_TRUE(mid.empty());
  // This completes the first 15 ms since the gesture started; the next line gives the second
  // report.
  clock->Advance(1);
  clock->Advance(15);
  EXPECT_EQ((std::vector<plat::Point>{{30, 14}, {30, 14}}), mid);
  drag.MouseUp();
  clock->Advance(100);
  EXPECT_EQ(2u, mid.size());
}

TEST_F(Assistant, AWidgetOwnerReadsItsLivePointer) {
  plat::FakeHostSurface surface;
  auto host = FlatUIRoot::Create(surface);
  auto widget = std::make_shared<FlatUIObject>();
  widget->Reposition(40, 30, 100, 100);
  host->AddChild(widget);
  DragAssistant drag(widget, Record(begun), Record(mid));
  // The widget lies at 40,30, so the surface's 100,50 is 60,20 inside it.
  surface.SetPointer(100, 50);
  EXPECT_EQ(60, drag.MouseX());
  EXPECT_EQ(20, drag.MouseY());
}

// This widget was never added to a root, so there is no surface to ask for a pointer.
TEST_F(Assistant, AnOwnerWithoutAPointerReadsZero) {
  auto loose = std::make_shared<FlatUIObject>();
  DragAssistant drag(loose, Record(begun));
  EXPECT_EQ(0, drag.MouseX());
  EXPECT_EQ(0, drag.MouseY());
}

TEST_F(Assistant, TheDragCountPictureIsARedDiscWithTheCountCentred) {
  for (int count : {5, 12345}) {
    auto pic = DragAssistant::MakeDragCountPic(count);
    ASSERT_TRUE(pic);
    EXPECT_EQ(32, pic->Width());
    EXPECT_EQ(32, pic->Height());
    EXPECT_EQ(255, pic->Pixel(0, 0).Transparency());  // outside the disc
    // This point is inside the disc near its top edge, above the digits.
    EXPECT_EQ(plat::Color::RGB(255, 0, 0), pic->Pixel(16, 3));
    // Some white glyph pixels, spread evenly around the vertical centre line.
    int left = 0, right = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The red of the disc has no green in it, so opaque pixels with much green belong to the
        // white digits.
        const plat::Color p = pic->Pixel(x, y);
        if (p.Transparency() == 0 && p.Green() > 200) (x < 16 ? left : right)++;
      }
    EXPECT_GT(left + right, 0) << count;
    if (count == 5) {
      // The allowance is wide because a digit is not symmetric: 10 pixels against 20 differ by 10,
      // and 17 is allowed.
      EXPECT_NEAR(left, right, (left + right) / 2 + 2);
    }
  }
}

}  // namespace
