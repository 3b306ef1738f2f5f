#pragma once
// A widget event that an owner binds at run time: one handler at most. Raising an unbound
// event does nothing and yields a default result (False for Boolean events).
// A handler may unbind or rebind its own event, or close the widget, while it runs.

#include <functional>
#include <utility>

template <typename Signature>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;

  void Bind(Handler handler) { mHandler = std::move(handler); }
  void Unbind() { mHandler = nullptr; }
  bool IsBound() const { return static_cast<bool>(mHandler); }

  R Raise(Args... args) const {
    if (!mHandler) return R();
    Handler running = mHandler;  // the handler may unbind itself while it runs
    return running(std::forward<Args>(args)...);
  }

 private:
  Handler mHandler;  // the owner's handler; empty when unbound
};
