// Probes of what the thread checker sees across calls handed over to other threads: a call
// orders its sender before its own receiver and no one else. Built only with the checker,
// whose reports are what they look for.
#include "platform/Threads.h"

#ifdef KORVO_THREAD_CHECKER

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/ScopedEnv.h"

using namespace std::chrono_literals;
using plat::Threads::HandedOverCall;

namespace {

// Written by one thread and read by another: what the probes watch.
int gHandedOver = 0;

// The exit status the checker gives its child at its first report.
constexpr int kReported = 66;

void post(QObject* receiver, std::function<void()> work) {
  QMetaObject::invokeMethod(receiver, HandedOverCall(std::move(work)), Qt::QueuedConnection);
}

// Runs the main thread's events until the flag is set, within a bound.
void runEventsUntil(const std::atomic<bool>& done) {
  const QDeadlineTimer deadline(10s);
  while (!done.load() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A thread with an event loop of its own, and an object living there to post calls to.
class LoopThread {
 public:
  LoopThread() {
    mThread.start();
    mContext.moveToThread(&mThread);
  }
  ~LoopThread() {
    mThread.quit();
    mThread.wait();
  }
  QObject* Context() { return &mContext; }

 private:
  QThread mThread;
  QObject mContext;
};

// A writes and posts to the main thread; later B posts to a third thread and reads. Each call
// orders its own sender before its own receiver, A and B stay unordered: a race.
void twoSendersToTwoReceivers() {
  LoopThread third;
  std::atomic<bool> mainRan = false, thirdRan = false;
  std::thread a([&] {
    gHandedOver = 1;
    post(QCoreApplication::instance(), [&] { mainRan = true; });
  });
  std::thread b([&] {
    std::this_thread::sleep_for(200ms);
    post(third.Context(), [&] { thirdRan = true; });
    volatile int seen = gHandedOver;
    (void)seen;
  });
  runEventsUntil(mainRan);
  a.join();
  b.join();
  while (!thirdRan.load()) std::this_thread::sleep_for(1ms);
}

// A writes and posts to the main thread, whose call reads: ordered by the hand-over alone.
void senderToItsReceiver() {
  std::atomic<bool> mainRan = false;
  int seen = 0;
  std::thread a([&] {
    gHandedOver = 2;
    post(QCoreApplication::instance(), [&] {
      seen = gHandedOver;
      mainRan = true;
    });
  });
  runEventsUntil(mainRan);
  a.join();
  if (seen != 2) std::_Exit(1);
}

// Where a thread's call to post was made, from one frame that both threads below share.
std::atomic<const void*> gPostedFrom[2] = {};

struct StackThread {
  QObject* receiver;
  int index;                     // 0 writes before it posts, 1 reads after
  std::atomic<pid_t> system{0};  // its id in the system, once it runs
};

__attribute__((noinline)) void postFromHere(QObject* receiver, int index) {
  auto call = HandedOverCall(std::function<void()>([] {}));
  gPostedFrom[index].store(&call, std::memory_order_relaxed);
  QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
}

void* onStackThread(void* argument) {
  auto& thread = *static_cast<StackThread*>(argument);
  // Relaxed, as every order between the two threads: one the checker does not count.
  thread.system.store(gettid(), std::memory_order_relaxed);
  if (thread.index == 0) gHandedOver = 3;
  postFromHere(thread.receiver, thread.index);
  if (thread.index == 1) {
    // Relaxed: an order the checker does not count.
    if (gPostedFrom[0].load(std::memory_order_relaxed) !=
        gPostedFrom[1].load(std::memory_order_relaxed))
      std::_Exit(3);  // the call was not made where the ended thread's was: nothing probed
    volatile int seen = gHandedOver;
    (void)seen;
  }
  return nullptr;
}

// Runs a thread on the given stack, detached: nothing of its end orders it before another.
void startOn(std::vector<char>& stack, StackThread& thread) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, stack.data(), stack.size());
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t id;
  if (pthread_create(&id, &attributes, onStackThread, &thread) != 0) std::_Exit(4);
  pthread_attr_destroy(&attributes);
}

// Waits, within a bound, until the thread run by startOn is gone from the system, so that
// its stack is free: a fixed pause ran the next thread on it while a loaded machine still
// had this one ending there. The system is asked directly, which orders nothing for the
// checker, as joining would.
void waitUntilEnded(const StackThread& thread) {
  const QDeadlineTimer deadline(10s);
  while (!deadline.hasExpired()) {
    const pid_t id = thread.system.load(std::memory_order_relaxed);
    if (id != 0 && syscall(SYS_tgkill, getpid(), id, 0) != 0 && errno == ESRCH) return;
    std::this_thread::sleep_for(1ms);
  }
  std::_Exit(5);
}

// A writes and posts to a third thread, and ends; later B, run on the stack A ended on as
// threads are given ended threads' stacks, posts from the same place and reads. A's call
// handed nothing to B: a race, which a key left behind on the stack would hide.
void aThreadOnAnEndedThreadsStack() {
  LoopThread third;
  std::vector<char> stack(1 << 20);
  StackThread a{third.Context(), 0}, b{third.Context(), 1};
  startOn(stack, a);
  waitUntilEnded(a);
  startOn(stack, b);
  waitUntilEnded(b);
}

// The probe in a child of its own, which the checker ends at its first report.
TEST(HandOverProbe, ACallOrdersItsSenderBeforeItsReceiverAndNoOneElse) {
  // The process has threads of its own (Qt's): the child starts afresh rather than forks.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* inherited = std::getenv("TSAN_OPTIONS");
  const testsupport::ScopedEnv options(
      "TSAN_OPTIONS", std::string(inherited ? inherited : "") +
                          ":halt_on_error=1:exitcode=" + std::to_string(kReported));
  EXPECT_EXIT(
      {
        twoSendersToTwoReceivers();
        std::_Exit(0);
      },
      testing::ExitedWithCode(kReported), "data race")
      << "the checker did not see the two senders unordered";
  EXPECT_EXIT(
      {
        aThreadOnAnEndedThreadsStack();
        std::_Exit(0);
      },
      testing::ExitedWithCode(kReported), "data race")
      << "the checker did not see a sender unordered with a later one on its stack";
  EXPECT_EXIT(
      {
        senderToItsReceiver();
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "")
      << "the checker reported a sender and its own receiver";
}

}  // namespace

#endif
