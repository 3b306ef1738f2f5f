#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/Threads.h"

namespace {

struct EndMarker {
  std::atomic<bool>* ended;
  ~EndMarker() { *ended = true; }
};

// A worker (a task's thread) that finishes after the application object is gone must not end
// its object there: the main thread is tearing down the statics that object's end touches.
TEST(ReleaseOnMainThread, OnceTheApplicationIsGoneAWorkersObjectIsKeptAndTheMainThreadsEnds) {
  plat::Threads::MarkMainThread();
  {
    int argc = 1;
    char name[] = "platform_ending_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
  }
  ASSERT_EQ(QCoreApplication::instance(), nullptr);

  std::atomic<bool> workersEnded{false};
  std::thread([&] {
    plat::Threads::ReleaseOnMainThread(std::make_shared<EndMarker>(&workersEnded));
  }).join();
  EXPECT_FALSE(workersEnded);

  std::atomic<bool> mainsEnded{false};
  plat::Threads::ReleaseOnMainThread(std::make_shared<EndMarker>(&mainsEnded));
  EXPECT_TRUE(mainsEnded);
}

}  // namespace
