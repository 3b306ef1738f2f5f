#pragma once
// The event bus: listeners per event type, immediate delivery (FireEvent) on the caller's
// thread, and queued delivery (FireAsync) on the main thread by a 500 ms timer.
//
// Delivery calls the living listeners of a type in the order they were appended; a
// listener appended during a delivery is called by that delivery, one removed before its
// turn is not, and none is called twice. Listeners whose object is gone are never called
// and are dropped after a complete pass of their type, or when a registration finds their
// type's list grown to twice what it held at the last such clean-up: an object that went
// away keeps its memory while its listener refers to it, and a type that never fires (a
// zone made for a preview listens for a redraw that may not come) must not keep them all.
// Each timer tick empties the whole
// queue, newest event first; an event queued during the tick is delivered next.
//
// Threads: FireAsync, registration and removal are safe from any thread. The internal
// lock is held only to append, take, register or remove, never while a callback runs, so
// callbacks may register, remove, fire and queue freely. A background thread reaches the
// user interface only through FireAsync. An exception from a callback passes out of
// FireEvent (or the tick) to the sender; events still queued stay for the next tick.
// A null event or listener, or a listener without a callback, raises an FException (the
// null-object error) to the caller; FireAsync checks its event before queueing it.
//
// Lifetime: a tick keeps a manager that is held by a shared_ptr alive until the tick
// ends, so a callback may release the manager's last owner (the application closing)
// and the tick still finishes on a living object.

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/EventListener.h"
#include "foundation/EventObject.h"

namespace plat {
class Timer;
}

class EventManager : public std::enable_shared_from_this<EventManager> {
 public:
  using EventDelegate = ::EventDelegate;
  static constexpr int kQueuePeriodMs = 500;

  // Starts the queue timer on the calling thread's timer service.
  EventManager();
  virtual ~EventManager();
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  // Appends the listener to its type's list; with replace, every earlier listener of that
  // type (alive or not) is dropped first. No duplicate check: an equal listener added
  // twice is called twice.
  virtual void AddEventListener(const EventListenerPtr& listener, bool replace);
  // True when some listener of the type is alive. Prunes nothing.
  virtual bool CheckForHandlers(const EventTypeValue& type) const;
  // Queues the event for the timer and returns at once.
  virtual void FireAsync(const EventObjectPtr& event);
  // Delivers the event now, on this thread; returns when every callback has returned.
  virtual void FireEvent(const EventObjectPtr& event);
  // Removes the first registered listener equal to the given one (see EventListener::Compare).
  virtual void RemoveEventListener(const EventListenerPtr& listener);

  // Events waiting for the timer.
  size_t QueuedCount() const;

 private:
  struct Entry {
    EventListenerPtr listener;
    uint64_t serial;  // registration order; grows along each list
  };
  using ListenerList = std::vector<Entry>;
  using ListenerListPtr = std::shared_ptr<ListenerList>;

  void ProcessAsyncQueue();
  EventObjectPtr TakeNewestQueued();
  ListenerListPtr ListFor(const EventTypeValue& type) const;
  // The first entry of the list registered after `after`, from position hint on.
  bool NextEntry(const ListenerList& list, uint64_t after, size_t& hint, Entry& out) const;
  void Prune(ListenerList& list, const std::vector<EventListenerPtr>& dead);
  // Drops the dead listeners of a list that has doubled since its last clean-up; the
  // caller holds the lock.
  void PruneGrownList(const EventTypeValue& type, ListenerList& list);

  mutable std::mutex mMutex;  // guards the map, the lists in it, the queue and mSerial
  std::unordered_map<EventTypeValue, ListenerListPtr> ListenerMap;  // listeners per type
  std::vector<EventObjectPtr> EventQueue;  // oldest first, newest at the end
  uint64_t mSerial = 0;                    // serial of the latest registration
  // Per type, the list length at which a registration drops the dead listeners next.
  std::unordered_map<EventTypeValue, size_t> mPruneAt;
  std::unique_ptr<plat::Timer> mTimer;     // 500 ms, repeating: ProcessAsyncQueue
};
