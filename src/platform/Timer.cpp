/*
 * Keeps one process-wide timer service behind a mutex and supplies two kinds: one built on QTimer,
 * one on a clock that moves only in Advance. Code gets its timers through Instance, so whichever
 * service is installed at that moment decides their kind. Manual timers register their schedule in
 * a state shared with their service, and Advance picks from that list the next one to fire.
 */
#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <vector>

namespace plat {

namespace {

std::mutex gServiceMutex;
std::shared_ptr<TimerService> gService;

class QtTimer final : public Timer {
 public:
  QtTimer() {
    QObject::connect(&mTimer, &QTimer::timeout, [this] {
      if (Action) {
        auto action = Action;  // the action may replace itself or destroy this timer
        action();
      }
    });
  }
  void Start(int periodMs, bool repeating) override {
    mTimer.setSingleShot(!repeating);
    mTimer.start(std::max(0, periodMs));
  }
  void Stop() override { mTimer.stop(); }
  bool IsRunning() const override { return mTimer.isActive(); }
  int Period() const override { return mTimer.interval(); }

 private:
  QTimer mTimer;
};

}  // namespace

TimerService& TimerService::Instance() {
  std::lock_guard<std::mutex> lock(gServiceMutex);
  // Made on first use under the lock, so threads that ask at once get the same service. After
  // SetInstance with null, the next call makes a new Qt one.
  if (!gService) gService = std::make_shared<QtTimerService>();
  return *gService;
}

void TimerService::SetInstance(std::shared_ptr<TimerService> service) {
  std::lock_guard<std::mutex> lock(gServiceMutex);
  gService = std::move(service);
}

std::unique_ptr<Timer> QtTimerService::CreateTimer() { return std::make_unique<QtTimer>(); }

int64_t QtTimerService::NowMs() const {
  // Starts at the first call, so the first reading is about 0.
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

struct ManualTimerService::Entry {
  Timer* timer = nullptr;
  // A point on the manual clock, where period is a length: started at 100 with period 50, a timer
  // is due at 150.
  int64_t due = 0;
  int period = 0;
  bool repeating = false;
  bool running = false;
};

struct ManualTimerService::State {
  int64_t now = 0;              // the manual clock
  std::vector<Entry*> entries;  // live timers of the service
};

namespace {

class ManualTimer final : public Timer {
 public:
  explicit ManualTimer(std::shared_ptr<ManualTimerService::State> state)
      : mState(std::move(state)) {
    mEntry.timer = this;
    mState->entries.push_back(&mEntry);
  }
  ~ManualTimer() override {
    auto& v = mState->entries;
    // The list holds this member's address, so it must leave before the object's memory goes.
    v.erase(std::remove(v.begin(), v.end(), &mEntry), v.end());
  }
  void Start(int periodMs, bool repeating) override {
    mEntry.period = std::max(0, periodMs);
    mEntry.repeating = repeating;
    mEntry.running = true;
    mEntry.due = mState->now + mEntry.period;
  }
  void Stop() override { mEntry.running = false; }
  bool IsRunning() const override { return mEntry.running; }
  int Period() const override { return mEntry.period; }

 private:
  std::shared_ptr<ManualTimerService::State> mState;  // the service's clock and list
  ManualTimerService::Entry mEntry;                   // this timer's schedule
};

}  // namespace

ManualTimerService::ManualTimerService() : mState(std::make_shared<State>()) {}

std::shared_ptr<ManualTimerService> ManualTimerService::Install() {
  auto clock = std::make_shared<ManualTimerService>();
  TimerService::SetInstance(clock);
  return clock;
}

ManualTimerService::~ManualTimerService() = default;

std::unique_ptr<Timer> ManualTimerService::CreateTimer() {
  return std::make_unique<ManualTimer>(mState);
}

int64_t ManualTimerService::NowMs() const { return mState->now; }

void ManualTimerService::Advance(int ms) {
  State* state = mState.get();
  const int64_t target = state->now + std::max(0, ms);
  // Searches afresh after each firing, since an action may create, stop or destroy timers. On
  // equal due times the one created first wins.
  for (;;) {
    Entry* next = nullptr;
    for (Entry* e : state->entries)
      if (e->running && e->due <= target && (!next || e->due < next->due)) next = e;
    if (!next) break;
    // The action sees its own due time: Advance(100) from 0 fires a repeating 30 ms timer at 30,
    // 60 and 90, then leaves the clock at 100.
    state->now = next->due;
    // Rescheduled before the action, so a Stop or Start made inside it prevails. The step of at
    // least 1 gets a zero-period timer past the target, which ends the loop.
    if (next->repeating)
      next->due = state->now + std::max(1, next->period);
    else
      next->running = false;
    Timer* timer = next->timer;
    if (timer->Action) {
      auto action = timer->Action;  // the action may destroy the timer
      action();
    }
  }
  state->now = target;
}

}  // namespace plat
