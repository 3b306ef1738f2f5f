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
  if (!gService) gService = std::make_shared<QtTimerService>();
  return *gService;
}

void TimerService::SetInstance(std::shared_ptr<TimerService> service) {
  std::lock_guard<std::mutex> lock(gServiceMutex);
  gService = std::move(service);
}

std::unique_ptr<Timer> QtTimerService::CreateTimer() { return std::make_unique<QtTimer>(); }

int64_t QtTimerService::NowMs() const {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

struct ManualTimerService::Entry {
  Timer* timer = nullptr;
  int64_t due = 0;
  int period = 0;
  bool repeating = false;
  bool running = false;
};

namespace {

class ManualTimer final : public Timer {
 public:
  ManualTimer(std::shared_ptr<std::vector<ManualTimerService::Entry*>> entries, const int64_t* now)
      : mEntries(std::move(entries)), mNow(now) {
    mEntry.timer = this;
    mEntries->push_back(&mEntry);
  }
  ~ManualTimer() override {
    auto& v = *mEntries;
    v.erase(std::remove(v.begin(), v.end(), &mEntry), v.end());
  }
  void Start(int periodMs, bool repeating) override {
    mEntry.period = std::max(0, periodMs);
    mEntry.repeating = repeating;
    mEntry.running = true;
    mEntry.due = *mNow + mEntry.period;
  }
  void Stop() override { mEntry.running = false; }
  bool IsRunning() const override { return mEntry.running; }
  int Period() const override { return mEntry.period; }

 private:
  std::shared_ptr<std::vector<ManualTimerService::Entry*>> mEntries;  // the service's list
  const int64_t* mNow;                                               // the service's clock
  ManualTimerService::Entry mEntry;                                  // this timer's schedule
};

}  // namespace

ManualTimerService::ManualTimerService() : mEntries(std::make_shared<std::vector<Entry*>>()) {}

ManualTimerService::~ManualTimerService() = default;

std::unique_ptr<Timer> ManualTimerService::CreateTimer() {
  return std::make_unique<ManualTimer>(mEntries, &mNow);
}

void ManualTimerService::Advance(int ms) {
  const int64_t target = mNow + std::max(0, ms);
  for (;;) {
    Entry* next = nullptr;
    for (Entry* e : *mEntries)
      if (e->running && e->due <= target && (!next || e->due < next->due)) next = e;
    if (!next) break;
    mNow = next->due;
    if (next->repeating)
      next->due = mNow + std::max(1, next->period);
    else
      next->running = false;
    Timer* timer = next->timer;
    if (timer->Action) {
      auto action = timer->Action;  // the action may destroy the timer
      action();
    }
  }
  mNow = target;
}

}  // namespace plat
