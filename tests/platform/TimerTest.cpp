/*
 * Moves a manual clock forward with Advance, so the tests can expect exact firing times, and
 * checks what happens to timers destroyed in their own callback or left without a service.
 */
#include <gtest/gtest.h>

#include "platform/Timer.h"

namespace {

TEST(ManualTimer, FiresInDueOrderAndStopsSingleShots) {
  plat::ManualTimerService service;
  std::vector<std::string> fired;
  auto every500 = service.CreateTimer();
  every500->Action = [&] { fired.push_back("500@" + std::to_string(service.NowMs())); };
  every500->Start(500, true);
  auto once = service.CreateTimer();
  once->Action = [&] { fired.push_back("once@" + std::to_string(service.NowMs())); };
  once->Start(700, false);
  // One call crosses the due times 500, 700, 1000 and 1500. Each callback must see NowMs at its
  // own due time, not at 1600.
  service.Advance(1600);
  EXPECT_EQ(fired, (std::vector<std::string>{"500@500", "once@700", "500@1000", "500@1500"}));
  EXPECT_FALSE(once->IsRunning());
  EXPECT_TRUE(every500->IsRunning());
  EXPECT_EQ(service.NowMs(), 1600);
}

TEST(ManualTimer, ATimerMayDestroyItselfWhileFiring) {
  plat::ManualTimerService service;
  auto timer = service.CreateTimer();
  int count = 0;
  timer->Action = [&] {
    ++count;
    // Destroys the Action while it is running, so the service must not touch the timer once the
    // callback returns.
    timer.reset();
  };
  timer->Start(10, true);
  service.Advance(100);
  EXPECT_EQ(count, 1);
}

TEST(ManualTimer, ATimerMayOutliveItsService) {
  // An object made under one test's clock may be started or released after that clock is gone.
  std::unique_ptr<plat::Timer> timer;
  {
    plat::ManualTimerService service;
    timer = service.CreateTimer();
    service.Advance(40);
  }
  int fired = 0;
  timer->Action = [&] { ++fired; };
  // The service is already gone here: Start, Stop and the destructor must manage without it.
  timer->Start(10, true);
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_EQ(timer->Period(), 10);
  timer->Stop();
  timer.reset();
  EXPECT_EQ(fired, 0);
}

}  // namespace
