#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "foundation/FException.h"
#include "foundation/Task.h"
#include "platform/StoppableThread.h"
#include "platform/Timer.h"

namespace {

// A task whose work is given by the test, recording every notice it raises.
class ScriptedTask : public Task {
 public:
  explicit ScriptedTask(std::function<void(ScriptedTask&)> work) : mWork(std::move(work)) {}
  std::vector<std::string> mNotices;
  std::vector<TaskDictionaryPtr> mDictionaries;

 protected:
  void OnRun() override {
    if (mWork) mWork(*this);
  }
  void OnBegin() override { mNotices.push_back("Begin"); }
  void OnUpdateUI(const TaskDictionaryPtr& d) override {
    mDictionaries.push_back(d);
    mNotices.push_back("UpdateUI " + std::any_cast<std::string>(d->at("step")));
  }
  void OnFinished() override { mNotices.push_back("Finished"); }
  void OnKilled() override { mNotices.push_back("Killed"); }

 private:
  std::function<void(ScriptedTask&)> mWork;
};

class TaskTest : public testing::Test {
 protected:
  void SetUp() override {
    mClock = std::make_shared<plat::ManualTimerService>();
    plat::TimerService::SetInstance(mClock);
  }
  void TearDown() override { plat::TimerService::SetInstance(nullptr); }

  // Ticks the dispatch timer until the task has ended and its last notice was raised.
  static void RunToEnd(const std::shared_ptr<plat::ManualTimerService>& clock, const Task& task) {
    while (task.IsRunning()) std::this_thread::yield();
    clock->Advance(Task::kDispatchPeriodMs);
  }

  // Runs the main thread's loop until `done` holds or about two seconds have passed: a
  // task's thread hands its reference to that loop only after posting its last notice, so
  // a stopped task may still be held for a moment.
  static void RunLoopUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 2000 && !done(); ++turn) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::shared_ptr<plat::ManualTimerService> mClock;
};

using Notices = std::vector<std::string>;

TEST_F(TaskTest, NoticeOrderForEachWayRunEnds) {
  struct Case {
    const char* what;
    std::function<void(ScriptedTask&)> work;
    Notices expected;
  };
  const std::vector<Case> cases = {
      {"no work", nullptr, {"Begin", "Finished"}},
      {"two updates",
       [](ScriptedTask& t) {
         t.UpdateUI({{"step", std::string("A")}});
         t.UpdateUI({{"step", std::string("B")}});
       },
       {"Begin", "UpdateUI A", "UpdateUI B", "Finished"}},
      {"killed",
       [](ScriptedTask& t) {
         t.UpdateUI({{"step", std::string("A")}});
         t.Kill();
         t.Sleep(1000);
         t.UpdateUI({{"step", std::string("never")}});
       },
       {"Begin", "UpdateUI A", "Killed"}},
      {"standard exception",
       [](ScriptedTask& t) {
         t.UpdateUI({{"step", std::string("A")}});
         throw std::runtime_error("disk full");
       },
       {"Begin", "UpdateUI A", "Killed"}},
      {"application exception",
       [](ScriptedTask&) { throw FException("Could not post"); },
       {"Begin", "Killed"}},
      {"anything thrown", [](ScriptedTask&) { throw 42; }, {"Begin", "Killed"}},
  };
  for (const auto& c : cases) {
    auto task = std::make_shared<ScriptedTask>(c.work);
    task->Start();
    RunToEnd(mClock, *task);
    EXPECT_EQ(task->mNotices, c.expected) << c.what;
  }
}

TEST_F(TaskTest, KillFromTheMainThreadEndsAWaitingRun) {
  auto task = std::make_shared<ScriptedTask>([](ScriptedTask& t) {
    t.UpdateUI({{"step", std::string("A")}});
    for (;;) t.Sleep(5);  // works until it is told to stop
  });
  task->Start();
  while (task->PendingNotices() < 2) std::this_thread::yield();
  task->Kill();
  RunToEnd(mClock, *task);
  EXPECT_EQ(task->mNotices, (Notices{"Begin", "UpdateUI A", "Killed"}));
}

// The application's end stops every task still running, as Kill does, and waits for its
// thread: a task left running built its requests while the statics went.
TEST_F(TaskTest, TheApplicationsEndStopsARunningTaskAndWaitsForItsThread) {
  std::atomic<bool> ended{false};
  auto task = std::make_shared<ScriptedTask>([&ended](ScriptedTask& t) {
    struct Ended {
      std::atomic<bool>& flag;
      ~Ended() { flag = true; }
    } mark{ended};
    for (;;) t.Sleep(5);  // works until it is told to stop
  });
  task->Start();
  while (task->PendingNotices() < 1) std::this_thread::yield();
  EXPECT_TRUE(plat::StoppableThread::StopAll(std::chrono::seconds(30)));
  EXPECT_TRUE(ended);
  EXPECT_FALSE(task->IsRunning());
  RunToEnd(mClock, *task);
  EXPECT_EQ(task->mNotices, (Notices{"Begin", "Killed"}));
}

TEST_F(TaskTest, NoticesWaitForTheMainThreadAndComeInOneFiring) {
  std::atomic<bool> go{false};
  auto task = std::make_shared<ScriptedTask>([&](ScriptedTask& t) {
    for (const char* step : {"1", "2", "3"}) t.UpdateUI({{"step", std::string(step)}});
    while (!go) std::this_thread::yield();
  });
  task->Start();
  while (task->PendingNotices() < 4) std::this_thread::yield();
  EXPECT_TRUE(task->mNotices.empty());  // nothing is raised on the task's thread
  mClock->Advance(Task::kDispatchPeriodMs);
  EXPECT_EQ(task->mNotices, (Notices{"Begin", "UpdateUI 1", "UpdateUI 2", "UpdateUI 3"}));
  go = true;
  RunToEnd(mClock, *task);
  EXPECT_EQ(task->mNotices.back(), "Finished");
}

TEST_F(TaskTest, UpdateDictionaryIsSharedAndLaterPairsWin) {
  auto posted = std::make_shared<TaskDictionary>();
  (*posted)["step"] = std::string("own");
  auto task = std::make_shared<ScriptedTask>([&](ScriptedTask& t) {
    t.UpdateUI(posted);
    t.UpdateUI({{"step", std::string("pairs")}, {"n", 1}, {"n", 2}});
  });
  task->Start();
  RunToEnd(mClock, *task);
  ASSERT_EQ(task->mDictionaries.size(), 2u);
  EXPECT_EQ(task->mDictionaries[0], posted);
  EXPECT_EQ(std::any_cast<int>(task->mDictionaries[1]->at("n")), 2);
}

TEST_F(TaskTest, OwnerBindsEventsAndUnboundOnesAreSkipped) {
  auto task = std::make_shared<Task>();
  Notices heard;
  task->RunEvent = [&] { task->UpdateUI({{"x", 1}}); };
  task->UpdateUIEvent = [&](const TaskDictionaryPtr& d) {
    heard.push_back("UpdateUI " + std::to_string(d->size()));
  };
  task->FinishedEvent = [&] { heard.push_back("Finished"); };
  task->Start();
  RunToEnd(mClock, *task);
  EXPECT_EQ(heard, (Notices{"UpdateUI 1", "Finished"}));
}

TEST_F(TaskTest, AReleasedTaskEndsWithItsThreadAndItsWaitingNoticesAreNeverRaised) {
  // The owner lets go while the thread works or once it has ended; either way the notices
  // still waiting do not keep the task: it goes on the main thread as soon as its thread
  // is over, and no firing raises them later.
  for (const bool whileRunning : {true, false}) {
    SCOPED_TRACE(whileRunning);
    std::weak_ptr<Task> watch;
    std::atomic<bool> go{!whileRunning};
    Notices heard;
    {
      auto task = std::make_shared<Task>();
      watch = task;
      task->RunEvent = [&go] {
        while (!go) std::this_thread::yield();
      };
      task->FinishedEvent = [&heard] { heard.push_back("Finished"); };
      task->Start();
      if (!whileRunning) {
        while (task->IsRunning()) std::this_thread::yield();
      }
    }
    go = true;
    // The thread hands its own reference to the main thread's loop when it ends.
    RunLoopUntil([&watch] { return watch.expired(); });
    EXPECT_TRUE(watch.expired());
    mClock->Advance(Task::kDispatchPeriodMs);
    EXPECT_TRUE(heard.empty());
  }
}

// The thread's last reference goes to the main thread's loop, where the task ends: what the
// thread wrote comes before that end, in a way the thread checker sees as well, though no
// notice was taken in between.
TEST_F(TaskTest, WhatTheThreadWroteComesBeforeTheTasksEndOnTheMainThread) {
  class Writing final : public Task {
   public:
    explicit Writing(std::string& seen) : mSeen(seen) {}
    ~Writing() override { mSeen = mResult; }

   protected:
    void OnRun() override { mResult = "written on the task's thread"; }

   private:
    std::string& mSeen;
    std::string mResult;
  };
  std::string seen;
  std::weak_ptr<Task> watch;
  {
    auto task = std::make_shared<Writing>(seen);
    watch = task;
    task->Start();
  }
  RunLoopUntil([&watch] { return watch.expired(); });
  ASSERT_TRUE(watch.expired());
  EXPECT_EQ(seen, "written on the task's thread");
}

TEST_F(TaskTest, AnOwnerMayLetTheTaskGoFromItsLastNotice) {
  auto task = std::make_shared<Task>();
  std::weak_ptr<Task> watch = task;
  Notices heard;
  task->UpdateUIEvent = [&heard](const TaskDictionaryPtr&) { heard.push_back("UpdateUI"); };
  task->FinishedEvent = [&] {
    heard.push_back("Finished");
    task.reset();  // the owner is done with it
  };
  task->RunEvent = [raw = task.get()] { raw->UpdateUI({{"n", 1}}); };
  task->Start();
  while (task->IsRunning()) std::this_thread::yield();
  RunLoopUntil([&watch] { return watch.use_count() == 1; });  // the thread's reference goes
  mClock->Advance(Task::kDispatchPeriodMs);
  EXPECT_EQ(heard, (Notices{"UpdateUI", "Finished"}));
  EXPECT_TRUE(watch.expired());
}

TEST_F(TaskTest, FailingNoticeHandlerPassesOutOfTheTickAndLaterNoticesWait) {
  auto task = std::make_shared<Task>();
  bool finished = false;
  task->RunEvent = [raw = task.get()] { raw->UpdateUI({{"n", 1}}); };
  task->UpdateUIEvent = [](const TaskDictionaryPtr&) {
    throw std::runtime_error("handler failed");
  };
  task->FinishedEvent = [&finished] { finished = true; };
  task->Start();
  while (task->IsRunning()) std::this_thread::yield();
  EXPECT_THROW(mClock->Advance(Task::kDispatchPeriodMs), std::runtime_error);
  EXPECT_EQ(task->PendingNotices(), 1u);  // Finished waits for the next firing
  EXPECT_FALSE(finished);
  mClock->Advance(Task::kDispatchPeriodMs);
  EXPECT_TRUE(finished);
}

}  // namespace
