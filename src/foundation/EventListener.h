#pragma once
// One registration on the event bus: a callback for one event type on behalf of one
// listening object. The listener holds the object weakly; it is alive while the object
// exists, and the bus never calls a listener whose object is gone.

#include <memory>

#include "foundation/EventDelegate.h"
#include "foundation/EventTypeValue.h"

class EventListener;
using EventListenerPtr = std::shared_ptr<EventListener>;

class EventListener {
 public:
  EventListener(EventTypeValue type, EventDelegate callback, std::weak_ptr<void> listeningObject)
      : Callback(std::move(callback)),
        EventType(std::move(type)),
        ListeningObject(std::move(listeningObject)) {}

  static EventListenerPtr Create(EventTypeValue type, EventDelegate callback,
                                 std::weak_ptr<void> object) {
    return std::make_shared<EventListener>(std::move(type), std::move(callback), std::move(object));
  }

  bool IsAlive() const { return !ListeningObject.expired(); }
  // Calls the callback; throws std::bad_function_call when there is none.
  void Invoke(const EventObjectPtr& event) const { Callback(event); }

  // 0 when both call the same method for the same type on behalf of the same object
  // (two objects that are both gone count as the same), else -1. Listeners have no order.
  int Compare(const EventListener& other) const;
  bool operator==(const EventListener& other) const { return Compare(other) == 0; }

  EventDelegate Callback;               // the method to call
  EventTypeValue EventType;             // the type listened for
  std::weak_ptr<void> ListeningObject;  // on whose behalf the listener exists
};
