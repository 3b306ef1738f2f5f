#pragma once
// A message on the event bus. Plain events carry only their type; the typed events
// (foundation/events/) derive from this class and add a payload. Reference-counted:
// listeners receive the sender's object and may keep it.

#include <memory>

#include "foundation/EventTypeValue.h"

class EventObject;
using EventObjectPtr = std::shared_ptr<EventObject>;

class EventObject {
 public:
  explicit EventObject(EventTypeValue type) : EventType(std::move(type)) {}
  virtual ~EventObject() = default;

  // The event as one of the typed classes; null when it is of another class.
  template <class T>
  static std::shared_ptr<T> As(const EventObjectPtr& event) {
    return std::dynamic_pointer_cast<T>(event);
  }

  EventTypeValue EventType;  // what happened
};
