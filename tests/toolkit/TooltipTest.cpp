// The tooltip delay over time, driven by the manual timer service: pending, shown, held
// and idle states as the pointer moves, presses, turns the wheel, drags and leaves.

#include <gtest/gtest.h>

#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"

namespace {

struct Tooltips : ::testing::Test {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  std::unique_ptr<plat::FakeHostSurface> surface;
  std::shared_ptr<FlatUIRoot> host;
  FlatUIObjectPtr a, b, plain;

  void SetUp() override {
    plat::TimerService::SetInstance(clock);
    surface = std::make_unique<plat::FakeHostSurface>(400, 300);
    host = FlatUIRoot::Create(*surface);
    a = Make(0, 0, "tip A");
    b = Make(100, 0, "tip B");
    plain = Make(200, 0, "");
  }
  void TearDown() override {
    host.reset();
    surface.reset();
    plat::TimerService::SetInstance(nullptr);
  }
  FlatUIObjectPtr Make(int left, int top, const std::string& tip) {
    auto w = std::make_shared<FlatUIObject>();
    w->Reposition(left, top, 50, 50);
    w->ToolTip = tip;
    host->AddChild(w);
    return w;
  }
  bool Shown() const { return surface->ToolTipVisible(); }
  std::string Text() const { return surface->ToolTipText(); }
};

TEST_F(Tooltips, RestingOverAWidgetShowsItsTipAtThePointerAfterOneSecond) {
  surface->PlaceInWindow(5, 7);
  surface->MouseMove(10, 10);
  clock->Advance(999);
  EXPECT_FALSE(Shown());
  clock->Advance(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ("tip A", Text());
  EXPECT_EQ((plat::Point{15, 17}), surface->ToolTipPoint());
}

TEST_F(Tooltips, MovingWithinAPendingTargetRestartsTheWait) {
  surface->MouseMove(10, 10);
  clock->Advance(600);
  surface->MouseMove(11, 10);
  clock->Advance(600);
  EXPECT_FALSE(Shown());
  clock->Advance(400);
  EXPECT_TRUE(Shown());
}

TEST_F(Tooltips, MovingWithinAShownTargetNeitherHidesNorShowsAgain) {
  surface->MouseMove(10, 10);
  clock->Advance(1000);
  surface->MouseMove(20, 20);
  clock->Advance(5000);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(1, surface->ToolTipShows());
}

TEST_F(Tooltips, MovingToAnotherTargetHidesAtOnceAndShowsItAfterRest) {
  surface->MouseMove(10, 10);
  clock->Advance(1000);
  surface->MouseMove(110, 10);
  EXPECT_FALSE(Shown());
  clock->Advance(1000);
  EXPECT_TRUE(Shown());
  EXPECT_EQ("tip B", Text());
}

TEST_F(Tooltips, AMoveToNoTargetHidesAndForgetsTheShownText) {
  surface->MouseMove(10, 10);
  clock->Advance(1000);
  surface->MouseMove(210, 10);
  EXPECT_FALSE(Shown());
  EXPECT_EQ("", host->ToolTipLastShown());
  clock->Advance(2000);
  EXPECT_FALSE(Shown());
}

TEST_F(Tooltips, AChangedTextIsShownAfterTheNextMoveAndRest) {
  surface->MouseMove(10, 10);
  clock->Advance(1000);
  a->ToolTip = "TIP A";  // letter case alone is no change
  surface->MouseMove(11, 10);
  EXPECT_TRUE(Shown());
  a->ToolTip = "other";
  surface->MouseMove(12, 10);
  EXPECT_FALSE(Shown());
  clock->Advance(1000);
  EXPECT_EQ("other", Text());
}

TEST_F(Tooltips, AWidgetMaySetTheDelayToZeroDuringTheMove) {
  a->OnMouseMove.Bind([&](int, int) {
    a->ToolTip = "warning";
    host->ResetToolTipTime(0);
  });
  surface->MouseMove(10, 10);  // enter
  clock->Advance(1000);
  EXPECT_EQ("tip A", Text());
  surface->MouseMove(11, 10);  // the text changes during this move
  surface->MouseMove(12, 10);  // this one finds it stale and shortens the wait
  clock->Advance(0);
  EXPECT_EQ("warning", Text());
}

TEST_F(Tooltips, PressWheelAndDragCancelAPendingTipUntilTheNextMove) {
  for (int kind = 0; kind < 3; ++kind) {
    surface->MouseMove(210, 10);  // idle
    surface->MouseMove(10, 10);
    if (kind == 0) surface->MouseDown(10, 10);
    if (kind == 1) surface->MouseWheel(10, 10, 0, 1);
    if (kind == 2) {
      surface->MouseDown(10, 10);
      host->SurfaceMouseDrag(12, 12);
    }
    clock->Advance(2000);
    EXPECT_FALSE(Shown()) << kind;
    surface->MouseUp(12, 12);
    surface->MouseMove(13, 13);
    clock->Advance(1000);
    EXPECT_TRUE(Shown()) << kind;
  }
}

TEST_F(Tooltips, LeavingTheHostHidesTheTipAndReenteringTheSameWidgetShowsNone) {
  surface->MouseMove(10, 10);
  clock->Advance(1000);
  surface->MouseExit();
  EXPECT_FALSE(Shown());
  surface->MouseMove(10, 10);
  clock->Advance(2000);
  EXPECT_FALSE(Shown());
  surface->MouseMove(110, 10);
  surface->MouseMove(10, 10);
  clock->Advance(1000);
  EXPECT_TRUE(Shown());
}

TEST_F(Tooltips, APendingTipWhoseWidgetLeftTheTreeIsDropped) {
  surface->MouseMove(10, 10);
  a->Close();
  clock->Advance(1000);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(nullptr, host->ToolTipTarget());
  std::weak_ptr<FlatUIObject> gone = a;
  a.reset();
  EXPECT_TRUE(gone.expired());  // the host does not keep it alive
}

TEST_F(Tooltips, AShownTipWhoseWidgetLeftTheTreeGoesAtTheNextMove) {
  for (bool widgetStillReferenced : {true, false}) {
    SCOPED_TRACE(widgetStillReferenced);
    auto w = Make(300, 100, "tip W");
    surface->MouseMove(310, 110);
    clock->Advance(1000);
    ASSERT_TRUE(Shown());
    w->Close();
    if (!widgetStillReferenced) w.reset();
    surface->MouseMove(310, 111);  // nothing has a tip here now
    EXPECT_FALSE(Shown());
    EXPECT_EQ("", host->ToolTipLastShown());
    surface->MouseMove(10, 10);  // and the next target is armed as usual
    clock->Advance(1000);
    EXPECT_EQ("tip A", Text());
    surface->MouseMove(210, 10);
  }
}

}  // namespace
