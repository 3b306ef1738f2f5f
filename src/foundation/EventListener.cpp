/*
 * Decides listener equality from method, event type and object identity.
 */
#include "foundation/EventListener.h"

namespace {
bool sameObject(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
  if (a.expired() && b.expired()) return true;
  // Ownership order compares control blocks, so an expired pointer still differs from a living
  // object's.
  return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

int EventListener::Compare(const EventListener& other) const {
  const bool equal = Callback.SameMethod(other.Callback) && EventType == other.EventType &&
                     sameObject(ListeningObject, other.ListeningObject);
  return equal ? 0 : -1;
}
