#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "foundation/SimpleLock.h"
#include "platform/Threads.h"

namespace {

class SimpleLockTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(Debug::AppLog());
    Debug::Reset();
  }
  // The log's entries without the header and without their time stamps.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& line : testsupport::ReadLines(Debug::AppLog()))
      if (line.size() > 22 && line[0] == '[') out.push_back(line.substr(22));
    return out;
  }
  static constexpr auto kGenerousDeadline = std::chrono::seconds(30);
  static void WaitUntil(const std::function<bool()>& done) {
    while (!done()) std::this_thread::yield();
  }
  // As above, but gives up once the deadline has passed.
  static void WaitUntil(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  }
};

TEST_F(SimpleLockTest, NamesCarryTheNumberOfLocksMadeBefore) {
  const int n = SimpleLock::InstanceCount();
  SimpleLock app("AppDb");
  SimpleLock project("ProjectDb");
  SimpleLock third("AppDb");
  EXPECT_EQ(app.Name(), "AppDb" + std::to_string(n));
  EXPECT_EQ(project.Name(), "ProjectDb" + std::to_string(n + 1));
  EXPECT_EQ(third.Name(), "AppDb" + std::to_string(n + 2));
  EXPECT_EQ(SimpleLock::InstanceCount(), n + 3);
}

TEST_F(SimpleLockTest, FreeLockIsTakenAndLeftSilently) {
  SimpleLock lock("AppDb");
  EXPECT_FALSE(lock.Locked());
  lock.Enter();
  EXPECT_TRUE(lock.Locked());
  lock.Leave();
  EXPECT_TRUE(lock.TryEnter());
  lock.Leave();
  lock.Leave();  // leaving a free lock keeps it free
  EXPECT_FALSE(lock.Locked());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SimpleLockTest, TryEnterOnHeldLockFailsAndNamesTheThread) {
  SimpleLock lock("ProjectDb");
  lock.Enter();
  EXPECT_FALSE(lock.TryEnter());  // the holder itself is refused: the lock is not re-entrant
  bool background = true;
  std::thread t([&] {
    plat::Threads::SetCurrentName("BackgroundSaveThread");
    background = lock.TryEnter();
  });
  t.join();
  EXPECT_FALSE(background);
  EXPECT_TRUE(lock.Locked());
  const std::vector<std::string> expected = {
      "INFO: SimpleLock | " + lock.Name() + " lock unavailable to MainThread",
      "INFO: SimpleLock | " + lock.Name() + " lock unavailable to BackgroundSaveThread"};
  EXPECT_EQ(Messages(), expected);
}

TEST_F(SimpleLockTest, WaiterLogsWaitingAtOnceAndResumesOnlyAfterLeave) {
  SimpleLock lock("ProjectDb");
  lock.Enter();
  std::atomic<bool> entered{false};
  std::thread t([&] {
    plat::Threads::SetCurrentName("CatalogueSync");
    lock.Enter();
    entered = true;
  });
  WaitUntil([&] { return Messages().size() == 1; });
  EXPECT_EQ(Messages()[0], "INFO: SimpleLock | CatalogueSync waiting on " + lock.Name() + " lock");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered);
  lock.Leave();  // a thread other than the waiter frees it
  t.join();
  EXPECT_TRUE(entered);
  EXPECT_TRUE(lock.Locked());  // now held by the waiter
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(std::regex_match(
      messages[1], std::regex(R"(INFO: SimpleLock \| CatalogueSync resuming after \d+(\.\d+)?ms)")))
      << messages[1];
  // The time waited covers the 20 ms the holder kept it.
  EXPECT_GE(std::stod(messages[1].substr(messages[1].find("after ") + 6)), 20.0);
}

TEST_F(SimpleLockTest, MainThreadWaitsForBackgroundHolder) {
  SimpleLock lock("AppDb");
  std::atomic<bool> held{false};
  std::thread t([&] {
    lock.Enter();  // leaves from the main thread's point of view: no owner is recorded
    held = true;
    // Kept until the main thread is seen waiting, however late a loaded machine lets it
    // run; the deadline only keeps a broken lock from hanging the test.
    WaitUntil([&] { return !Messages().empty(); }, kGenerousDeadline);
    lock.Leave();
  });
  WaitUntil([&] { return held.load(); });
  lock.Enter();
  t.join();
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "INFO: SimpleLock | MainThread waiting on " + lock.Name() + " lock");
  EXPECT_EQ(messages[1].rfind("INFO: SimpleLock | MainThread resuming after ", 0), 0u);
  lock.Leave();
}

TEST_F(SimpleLockTest, ExcludesEveryOtherThreadWhileHeld) {
  SimpleLock lock("AppDb");
  int counter = 0;  // unguarded on purpose: only the lock keeps the increments whole
  std::atomic<int> inside{0};
  std::atomic<bool> overlap{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      for (int k = 0; k < 500; ++k) {
        lock.Enter();
        if (inside.fetch_add(1) != 0) overlap = true;
        ++counter;
        inside.fetch_sub(1);
        lock.Leave();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_FALSE(overlap);
  EXPECT_EQ(counter, 2000);
}

}  // namespace
