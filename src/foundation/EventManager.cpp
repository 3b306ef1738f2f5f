#include "foundation/EventManager.h"

#include <algorithm>

#include "foundation/FException.h"
#include "platform/Timer.h"

namespace {

// A missing argument is a programming error of the caller: it gets the null-object error
// as an exception it can catch, never a crash inside the bus (or later, inside a tick).
template <class T>
const T& Required(const std::shared_ptr<T>& object, const char* what) {
  if (!object) throw FException(std::string("Nil object: the event bus was given no ") + what);
  return *object;
}

}  // namespace

EventManager::EventManager() : mTimer(plat::TimerService::Instance().CreateTimer()) {
  // The timer dies with the manager and never fires after that, so it may hold `this`.
  // During the tick a strong reference keeps the manager alive, since a callback may drop
  // its last owner; the manager may then go with the tick's end, inside its timer's action,
  // which the timers allow.
  mTimer->Action = [this] {
    const std::shared_ptr<EventManager> keepAlive = weak_from_this().lock();
    ProcessAsyncQueue();
  };
  mTimer->Start(kQueuePeriodMs, true);
}

EventManager::~EventManager() = default;

void EventManager::AddEventListener(const EventListenerPtr& listener, bool replace) {
  Required(listener, "listener");
  std::lock_guard<std::mutex> lock(mMutex);
  const Entry entry{listener, ++mSerial};
  auto found = ListenerMap.find(listener->EventType);
  if (!replace && found != ListenerMap.end()) {
    PruneGrownList(listener->EventType, *found->second);
    found->second->push_back(entry);
    return;
  }
  // A fresh list, so a delivery running over the old one finishes over the old one.
  mPruneAt.erase(listener->EventType);
  ListenerMap[listener->EventType] = std::make_shared<ListenerList>(ListenerList{entry});
}

void EventManager::RemoveEventListener(const EventListenerPtr& listener) {
  Required(listener, "listener");
  std::lock_guard<std::mutex> lock(mMutex);
  auto found = ListenerMap.find(listener->EventType);
  if (found == ListenerMap.end()) return;
  ListenerList& list = *found->second;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Entry& e) { return *e.listener == *listener; });
  if (it != list.end()) list.erase(it);
}

void EventManager::PruneGrownList(const EventTypeValue& type, ListenerList& list) {
  // Once per doubling, so registering stays constant time on average.
  constexpr size_t kFirstPrune = 64;
  size_t& pruneAt = mPruneAt.try_emplace(type, kFirstPrune).first->second;
  if (list.size() < pruneAt) return;
  // A delivery under way over this list finds its next entry by serial, so removals here
  // neither skip nor repeat a listener for it.
  std::erase_if(list, [](const Entry& e) { return !e.listener->IsAlive(); });
  pruneAt = std::max(kFirstPrune, 2 * list.size());
}

bool EventManager::CheckForHandlers(const EventTypeValue& type) const {
  std::lock_guard<std::mutex> lock(mMutex);
  auto found = ListenerMap.find(type);
  if (found == ListenerMap.end()) return false;
  const ListenerList& list = *found->second;
  return std::any_of(list.begin(), list.end(),
                     [](const Entry& e) { return e.listener->IsAlive(); });
}

EventManager::ListenerListPtr EventManager::ListFor(const EventTypeValue& type) const {
  std::lock_guard<std::mutex> lock(mMutex);
  auto found = ListenerMap.find(type);
  return found == ListenerMap.end() ? nullptr : found->second;
}

bool EventManager::NextEntry(const ListenerList& list, uint64_t after, size_t& hint,
                             Entry& out) const {
  std::lock_guard<std::mutex> lock(mMutex);
  // Serials grow along the list, so removals only move the hint back and appends only add
  // at the end: this finds the next unvisited entry whatever changed since the last step.
  hint = std::min(hint, list.size());
  while (hint > 0 && list[hint - 1].serial > after) --hint;
  while (hint < list.size() && list[hint].serial <= after) ++hint;
  if (hint == list.size()) return false;
  out = list[hint];
  return true;
}

void EventManager::FireEvent(const EventObjectPtr& event) {
  ListenerListPtr list = ListFor(Required(event, "event").EventType);
  if (!list) return;
  std::vector<EventListenerPtr> dead;
  uint64_t visited = 0;
  size_t hint = 0;
  Entry entry;
  while (NextEntry(*list, visited, hint, entry)) {
    visited = entry.serial;
    if (!entry.listener->IsAlive())
      dead.push_back(entry.listener);
    else if (entry.listener->Callback.IsNull())
      throw FException("Nil object: a listener of the event bus has no callback");
    else
      entry.listener->Invoke(event);
  }
  if (!dead.empty()) Prune(*list, dead);
}

void EventManager::Prune(ListenerList& list, const std::vector<EventListenerPtr>& dead) {
  // By identity, not by position: callbacks may have removed or added entries meanwhile.
  // `dead` holds the listeners strongly, so no living one can have taken their address.
  std::lock_guard<std::mutex> lock(mMutex);
  std::erase_if(list, [&](const Entry& e) {
    return !e.listener->IsAlive() && std::find(dead.begin(), dead.end(), e.listener) != dead.end();
  });
}

void EventManager::FireAsync(const EventObjectPtr& event) {
  // Checked here rather than at the tick, where the sender could no longer hear of it.
  Required(event, "event");
  std::lock_guard<std::mutex> lock(mMutex);
  EventQueue.push_back(event);
}

size_t EventManager::QueuedCount() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return EventQueue.size();
}

EventObjectPtr EventManager::TakeNewestQueued() {
  std::lock_guard<std::mutex> lock(mMutex);
  if (EventQueue.empty()) return nullptr;
  EventObjectPtr event = std::move(EventQueue.back());
  EventQueue.pop_back();
  return event;
}

void EventManager::ProcessAsyncQueue() {
  while (EventObjectPtr event = TakeNewestQueued()) FireEvent(event);
}
