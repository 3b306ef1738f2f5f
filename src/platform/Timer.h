#pragma once
// Timers on the main loop behind a service, so tests can drive time by hand.
// The Qt service fires on the Qt event loop; the manual service fires only in Advance().
// A timer never fires after it is destroyed or stopped.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

class Timer {
 public:
  virtual ~Timer() = default;
  // Starts (or restarts) with a period in milliseconds; a single-shot timer stops after firing.
  virtual void Start(int periodMs, bool repeating) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  virtual int Period() const = 0;
  // Called on every firing; may stop, restart or destroy the timer itself.
  std::function<void()> Action;
};

class TimerService {
 public:
  virtual ~TimerService() = default;
  virtual std::unique_ptr<Timer> CreateTimer() = 0;
  // Milliseconds since an arbitrary start; the manual service counts only Advance().
  virtual int64_t NowMs() const = 0;

  // The process's service: the Qt one unless a test installed another.
  static TimerService& Instance();
  static void SetInstance(std::shared_ptr<TimerService> service);
};

// Qt's event loop drives these timers.
class QtTimerService final : public TimerService {
 public:
  std::unique_ptr<Timer> CreateTimer() override;
  int64_t NowMs() const override;
};

// Time moves only when a test calls Advance; timers fire in due order. A timer may
// outlive its service (an object made under one test's clock and released later): it
// then keeps the clock it was made with and simply never fires again.
class ManualTimerService final : public TimerService {
 public:
  ManualTimerService();
  ~ManualTimerService() override;
  // A new manual clock, installed for every timer made from here on.
  static std::shared_ptr<ManualTimerService> Install();
  std::unique_ptr<Timer> CreateTimer() override;
  int64_t NowMs() const override;
  // Moves time forward, firing every timer that falls due, earliest first.
  void Advance(int ms);

  struct Entry;
  struct State;

 private:
  std::shared_ptr<State> mState;  // the clock and the live timers, shared with the timers
};

}  // namespace plat
