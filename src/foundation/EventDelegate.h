#pragma once
// The callback of an event listener: a method of the listening object, bound weakly so
// that the bus never keeps the object alive. Two delegates are equal when they call the
// same method, whatever objects they are bound to (listener equality adds the object).

#include <functional>
#include <memory>

#include "foundation/EventObject.h"

class EventDelegate {
 public:
  using Function = std::function<void(const EventObjectPtr&)>;

  EventDelegate() = default;
  // A callback that is not a method; methodKey stands for the method in comparisons.
  // A null key never equals anything, so such a listener can only be dropped, not removed.
  EventDelegate(Function function, const void* methodKey)
      : mFunction(std::move(function)), mMethodKey(methodKey) {}

  // Binds Method (void T::Method(const EventObjectPtr&)) weakly to object. Calling it
  // once the object is gone does nothing.
  template <auto Method, class T>
  static EventDelegate Of(const std::weak_ptr<T>& object) {
    return EventDelegate(
        [object](const EventObjectPtr& event) {
          if (auto self = object.lock()) ((*self).*Method)(event);
        },
        &MethodTag<Method>::sTag);
  }
  template <auto Method, class T>
  static EventDelegate Of(const std::shared_ptr<T>& object) {
    return Of<Method>(std::weak_ptr<T>(object));
  }

  bool IsNull() const { return !mFunction; }
  // Throws std::bad_function_call when null.
  void operator()(const EventObjectPtr& event) const { mFunction(event); }
  bool SameMethod(const EventDelegate& other) const {
    return mMethodKey != nullptr && mMethodKey == other.mMethodKey;
  }

 private:
  // One address per method: comparing them compares the methods themselves. Writable,
  // so the linker never folds two of them into one.
  template <auto Method>
  struct MethodTag {
    static inline char sTag = 0;
  };

  Function mFunction;                // the weakly bound call
  const void* mMethodKey = nullptr;  // identifies the method
};
