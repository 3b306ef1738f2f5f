/*
 * Checks the event bus with listeners that write what they hear to one journal, so the order of
 * calls can be compared as a list. Direct events are delivered inside FireEvent; queued ones wait
 * for a timer tick, which the tests bring about by advancing a manual clock. The tests own the
 * listening objects, and resetting a pointer stands for an object that dies while still
 * registered. Beyond plain delivery they cover changes, nested events, exceptions and the release
 * of the bus during a delivery.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/FException.h"
#include "platform/Timer.h"

namespace {

// A listening object that records what it hears in a shared journal.
struct Recorder {
  Recorder(std::string name, std::vector<std::string>* journal)
      : mName(std::move(name)), mJournal(journal) {}
  // Writes the entry before running the reaction, so a reaction that throws or fires again still
  // leaves this call in the journal, ahead of what it causes.
  void OnEvent(const EventObjectPtr& e) {
    mJournal->push_back(mName + ":" + e->EventType.ToString());
    if (mReaction) mReaction(e);
  }
  // A second method with the same signature, used to build a listener that differs in its callback
  // alone.
  void OnOther(const EventObjectPtr&) { mJournal->push_back(mName + ":other"); }

  std::string mName;
  // Not owned: it points into the fixture, which has to outlive the recorder's calls.
  std::vector<std::string>* mJournal;
  std::function<void(const EventObjectPtr&)> mReaction;  // what the callback also does
};

// Holds a bus, its clock and the journal. The members are public because the cases in
// ChangesDuringDelivery reach them through a reference from plain lambdas.
class EventManagerTest : public testing::Test {
 public:
  void SetUp() override {
    mClock = std::make_shared<plat::ManualTimerService>();
    // The manual clock is in place before the bus is made, so queued events move only when a test
    // calls Advance.
    plat::TimerService::SetInstance(mClock);
    mBus = std::make_shared<EventManager>();
  }
  void TearDown() override {
    // The bus goes before the timer service it was made under.
    mBus.reset();
    plat::TimerService::SetInstance(nullptr);
  }

  // The caller gets the sole owning pointer, so resetting it really ends the recorder's life.
  std::shared_ptr<Recorder> Make(const std::string& name) {
    return std::make_shared<Recorder>(name, &mJournal);
  }
  // Builds a new listener at every call. Removal works with such a copy because listeners are
  // compared by type, method and object, not by address.
  static EventListenerPtr ListenerOf(const std::shared_ptr<Recorder>& r,
                                     const EventTypeValue& type) {
    return EventListener::Create(type, EventDelegate::Of<&Recorder::OnEvent>(r), r);
  }
  // With `replace` set, the new listener takes the place of those registered for the same type.
  void Listen(const std::shared_ptr<Recorder>& r, const EventTypeValue& type,
              bool replace = false) {
    mBus->AddEventListener(ListenerOf(r, type), replace);
  }
  void Fire(const EventTypeValue& type) { mBus->FireEvent(std::make_shared<EventObject>(type)); }
  // Empties the journal as it returns it, so the next check sees just what came after.
  std::vector<std::string> TakeJournal() { return std::exchange(mJournal, {}); }

  std::shared_ptr<plat::ManualTimerService> mClock;
  std::shared_ptr<EventManager> mBus;
  std::vector<std::string> mJournal;
};

using Journal = std::vector<std::string>;

// Events fire in a different mix than the registrations: "Undo" reaches A and B in the order they
// were added, and the integer 7 reaches C alone.
TEST_F(EventManagerTest, DeliversInRegistrationOrderOnlyToItsType) {
  auto a = Make("A"), b = Make("B"), c = Make("C");
  Listen(a, "Undo");
  Listen(b, "Undo");
  Listen(c, 7);
  Fire("Undo");
  Fire(7);
  Fire("Redo");  // never registered: dropped
  Fire("7");     // a text never meets the integer code
  EXPECT_EQ(TakeJournal(), (Journal{"A:Undo", "B:Undo", "C:7"}));
  EXPECT_FALSE(mBus->CheckForHandlers("Redo"));
  // The enumerator finds the listener C registered under the plain number 7, so both name the same
  // type.
  EXPECT_TRUE(mBus->CheckForHandlers(EventCode::FileNamesToggled));
}

TEST_F(EventManagerTest, ReplaceDropsEveryEarlierListenerOfTheType) {
  auto a = Make("A"), b = Make("B"), c = Make("C");
  Listen(a, "Undo");
  Listen(b, "Undo");
  Listen(a, "Redo");
  Listen(c, "Undo", true);
  Fire("Undo");
  Fire("Redo");
  // Replacing works per type: A loses "Undo" but keeps "Redo".
  EXPECT_EQ(TakeJournal(), (Journal{"C:Undo", "A:Redo"}));
}

TEST_F(EventManagerTest, DuplicatesRunTwiceAndOneRemovalTakesTheFirst) {
  auto a = Make("A"), b = Make("B");
  Listen(a, "Show All");
  Listen(b, "Show All");
  Listen(a, "Show All");
  Fire("Show All");
  EXPECT_EQ(TakeJournal(), (Journal{"A:Show All", "B:Show All", "A:Show All"}));
  // A listener built afresh with the same type, method and object selects the entry.
  mBus->RemoveEventListener(ListenerOf(a, "Show All"));
  Fire("Show All");
  // The first of A's two entries went, so B now comes before the A that remains.
  EXPECT_EQ(TakeJournal(), (Journal{"B:Show All", "A:Show All"}));
}

TEST_F(EventManagerTest, RemovalMatchesMethodTypeAndObject) {
  auto a = Make("A"), b = Make("B");
  Listen(a, "by Name");
  Listen(b, "by Name");
  // Three near misses follow: another method, a registered object under another type, and a type
  // the bus has not seen. None may remove anything or raise an error.
  mBus->RemoveEventListener(
      EventListener::Create("by Name", EventDelegate::Of<&Recorder::OnOther>(a), a));
  mBus->RemoveEventListener(ListenerOf(a, "by Timestamp"));
  mBus->RemoveEventListener(ListenerOf(a, "never registered"));
  Fire("by Name");
  EXPECT_EQ(TakeJournal(), (Journal{"A:by Name", "B:by Name"}));
  mBus->RemoveEventListener(ListenerOf(b, "by Name"));  // same method, other object: A stays
  Fire("by Name");
  EXPECT_EQ(TakeJournal(), (Journal{"A:by Name"}));
}

TEST_F(EventManagerTest, ListenerEquality) {
  auto a = Make("A"), b = Make("B");
  EXPECT_EQ(*ListenerOf(a, 3), *ListenerOf(a, 3));
  EXPECT_NE(*ListenerOf(a, 3), *ListenerOf(b, 3));
  EXPECT_NE(*ListenerOf(a, 3), *ListenerOf(a, 4));
  // The number 3 and the text "3" are different types, even though both print alike.
  EXPECT_NE(*ListenerOf(a, 3), *ListenerOf(a, "3"));
  EXPECT_NE(*ListenerOf(a, 3),
            *EventListener::Create(3, EventDelegate::Of<&Recorder::OnOther>(a), a));
  // The recorder is a temporary that dies at the end of this statement, as the listener does not
  // keep its object alive.
  auto gone1 = ListenerOf(Make("X"), 3);  // both objects already freed
  auto gone2 = ListenerOf(Make("Y"), 3);
  // Two dead listeners of one type count as equal although their objects were different; a living
  // one compared with a dead one gives -1.
  EXPECT_EQ(gone1->Compare(*gone2), 0);
  EXPECT_EQ(ListenerOf(a, 3)->Compare(*gone1), -1);
}

TEST_F(EventManagerTest, DeadListenersAreSkippedThenPruned) {
  auto a = Make("A"), b = Make("B");
  Listen(a, "Toggle Guides");
  Listen(b, "Toggle Guides");
  a.reset();
  // One living listener is enough for the answer to be true, even with a dead one registered
  // before it.
  EXPECT_TRUE(mBus->CheckForHandlers("Toggle Guides"));
  b.reset();
  // Already false before any event of the type has fired: the query looks at whether objects live,
  // not at the length of the list.
  EXPECT_FALSE(mBus->CheckForHandlers("Toggle Guides"));
  Fire("Toggle Guides");
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_FALSE(mBus->CheckForHandlers("Toggle Guides"));
  // A type whose listeners have all died can be registered again and works as before.
  auto c = Make("C");
  Listen(c, "Toggle Guides");
  Fire("Toggle Guides");
  EXPECT_EQ(TakeJournal(), (Journal{"C:Toggle Guides"}));
}

// A type that never fires still lets go of the listeners of objects that are gone, as
// registrations go on (a listener refers to its object, which keeps the object's memory);
// a clean-up that happens during a delivery still calls every living listener once.
TEST_F(EventManagerTest, ListenersOfGoneObjectsAreDroppedWithoutAnEventOfTheirType) {
  auto registerGone = [&](int count) {
    // Held weakly, so after the loop the bus is the one possible owner and expired() tells whether
    // it has let the first listener go.
    std::weak_ptr<EventListener> first;
    for (int i = 0; i < count; ++i) {
      auto listener = ListenerOf(Make("gone"), "Redraw");
      if (i == 0) first = listener;
      mBus->AddEventListener(listener, false);
    }
    return first;
  };
  auto a = Make("A"), b = Make("B");
  Listen(a, "Redraw");
  EXPECT_TRUE(registerGone(1000).expired());

  // A now adds a thousand dead listeners in the middle of a delivery, which forces a clean-up
  // while the bus is still walking the list. B, registered behind the earlier dead ones, must be
  // neither skipped nor called twice.
  a->mReaction = [&](const EventObjectPtr&) { registerGone(1000); };
  Listen(b, "Redraw");
  Fire("Redraw");
  EXPECT_EQ(TakeJournal(), (Journal{"A:Redraw", "B:Redraw"}));
  // Without the reaction a second pass shows that the list came through the clean-up intact.
  a->mReaction = nullptr;
  Fire("Redraw");
  EXPECT_EQ(TakeJournal(), (Journal{"A:Redraw", "B:Redraw"}));
}

// Every case starts with A, B and C registered and D spare; A makes the change while its own
// callback runs, and the event is then fired a second time.
TEST_F(EventManagerTest, ChangesDuringDelivery) {
  struct Case {
    const char* what;
    std::function<void(EventManagerTest&, std::vector<std::shared_ptr<Recorder>>&)>
        during;        // run by A
    Journal expected;  // first delivery, then a second one
  };
  // `expected` joins both deliveries. In the replace case A, B and C finish the first pass and D
  // alone serves the second; when A removes itself, the first pass is still A, B, C and the second
  // B, C.
  const std::vector<Case> cases = {
      {"appended listener is called in the same pass",
       [](EventManagerTest& t, auto& r) { t.Listen(r[3], "E"); },
       {"A:E", "B:E", "C:E", "D:E", "A:E", "B:E", "C:E", "D:E"}},
      {"replace during the pass: the old list finishes, the new one serves next",
       [](EventManagerTest& t, auto& r) { t.Listen(r[3], "E", true); },
       {"A:E", "B:E", "C:E", "D:E"}},
      {"a removed listener is not called, the others once each",
       [](EventManagerTest& t, auto& r) { t.mBus->RemoveEventListener(ListenerOf(r[1], "E")); },
       {"A:E", "C:E", "A:E", "C:E"}},
      {"removing an earlier listener skips nobody",
       [](EventManagerTest& t, auto& r) { t.mBus->RemoveEventListener(ListenerOf(r[0], "E")); },
       {"A:E", "B:E", "C:E", "B:E", "C:E"}},
      {"a listener freed during the pass is not called and is pruned",
       [](EventManagerTest&, auto& r) { r[2].reset(); },
       {"A:E", "B:E", "A:E", "B:E"}},
  };
  for (const auto& c : cases) {
    // Each case needs a new bus and journal, so the fixture is set up again by hand; the
    // framework's own SetUp and TearDown still run around the whole test.
    SetUp();
    std::vector<std::shared_ptr<Recorder>> r = {Make("A"), Make("B"), Make("C"), Make("D")};
    bool once = true;
    r[0]->mReaction = [&](const EventObjectPtr&) {
      // The change is made in the first delivery alone. Otherwise the appending case would add D
      // again in the second pass.
      if (std::exchange(once, false)) c.during(*this, r);
    };
    for (int i = 0; i < 3; ++i) Listen(r[i], "E");
    Fire("E");
    Fire("E");
    EXPECT_EQ(TakeJournal(), c.expected) << c.what;
    TearDown();
  }
}

// The outer pass calls A, whose reaction runs a whole inner pass (A, then B) before the outer one
// goes on to B. That gives A, A, B, B, with the dead listener between them skipped in both passes.
TEST_F(EventManagerTest, NestedDeliveryOfTheSameTypeCallsEachListenerOncePerPass) {
  auto a = Make("A"), b = Make("B"), dead = Make("X");
  Listen(a, 12);
  Listen(dead, 12);
  Listen(b, 12);
  dead.reset();
  bool nested = true;
  a->mReaction = [&](const EventObjectPtr&) {
    // The flag is cleared before firing, so the inner call to A does not fire again without end.
    if (std::exchange(nested, false)) Fire(12);
  };
  Fire(12);
  EXPECT_EQ(TakeJournal(), (Journal{"A:12", "A:12", "B:12", "B:12"}));
  EXPECT_FALSE(mBus->CheckForHandlers("12"));
  // After both passes the list still holds A and B once each, in order.
  Fire(12);
  EXPECT_EQ(TakeJournal(), (Journal{"A:12", "B:12"}));
}

TEST_F(EventManagerTest, QueueIsEmptiedNewestFirstAtEachTick) {
  auto r = Make("R");
  for (const char* type : {"A", "B", "C", "D"}) Listen(r, type);
  r->mReaction = [&](const EventObjectPtr& e) {
    // Queued while the tick is emptying the queue, so D becomes the newest entry and is taken
    // next.
    if (e->EventType == EventTypeValue("B")) mBus->FireAsync(std::make_shared<EventObject>("D"));
  };
  for (const char* type : {"A", "B", "C"}) mBus->FireAsync(std::make_shared<EventObject>(type));
  // One millisecond short of the period: nothing may be delivered yet.
  mClock->Advance(EventManager::kQueuePeriodMs - 1);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(mBus->QueuedCount(), 3u);
  mClock->Advance(1);
  // A, B and C were queued in that order. C is taken first, then B, which queues D; D is newer
  // than A and so goes ahead of it, all within one tick.
  EXPECT_EQ(TakeJournal(), (Journal{"R:C", "R:B", "R:D", "R:A"}));
  EXPECT_EQ(mBus->QueuedCount(), 0u);
  mClock->Advance(EventManager::kQueuePeriodMs);  // an empty tick does nothing
  EXPECT_TRUE(TakeJournal().empty());
}

// "Boom" is queued last and so taken first. A throws, B does not hear "Boom", and "Calm" waits in
// the queue for the next tick.
TEST_F(EventManagerTest, FailingCallbackStopsItsEventAndLeavesTheRestQueued) {
  auto a = Make("A"), b = Make("B");
  Listen(a, "Boom");
  Listen(b, "Boom");
  Listen(b, "Calm");
  a->mReaction = [](const EventObjectPtr&) { throw std::runtime_error("listener failed"); };
  mBus->FireAsync(std::make_shared<EventObject>("Calm"));
  mBus->FireAsync(std::make_shared<EventObject>("Boom"));
  // The exception passes through the tick to whoever advances the clock.
  EXPECT_THROW(mClock->Advance(EventManager::kQueuePeriodMs), std::runtime_error);
  EXPECT_EQ(TakeJournal(), (Journal{"A:Boom"}));
  a->mReaction = nullptr;
  mClock->Advance(EventManager::kQueuePeriodMs);
  // "Boom" is not tried again although A would now accept it, and the timer still ticks after the
  // exception.
  EXPECT_EQ(TakeJournal(), (Journal{"B:Calm"}));
}

TEST_F(EventManagerTest, NullArgumentsRaiseTheNullObjectErrorAndLeaveTheBusWorking) {
  auto a = Make("A");
  Listen(a, "Undo");
  // A listener with an empty callback can be created; the error is expected once the bus deals
  // with it.
  const EventListenerPtr noCallback = EventListener::Create("Redo", EventDelegate(), a);
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"add", [&] { mBus->AddEventListener(nullptr, false); }},
      {"add with replace", [&] { mBus->AddEventListener(nullptr, true); }},
      {"remove", [&] { mBus->RemoveEventListener(nullptr); }},
      {"fire", [&] { mBus->FireEvent(nullptr); }},
      {"queue", [&] { mBus->FireAsync(nullptr); }},
      {"listener without callback",
       [&] {
         // Registering and firing stand in one call, so the test leaves open which of the two
         // raises the error.
         mBus->AddEventListener(noCallback, true);
         Fire("Redo");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.call(), FException);
  }
  // Nothing null was queued for the tick, and the earlier listener still hears its type.
  EXPECT_EQ(mBus->QueuedCount(), 0u);
  mClock->Advance(EventManager::kQueuePeriodMs);
  Fire("Undo");
  EXPECT_EQ(TakeJournal(), (Journal{"A:Undo"}));
}

TEST_F(EventManagerTest, CallbackThatReleasesTheManagerLetsTheTickFinish) {
  // The application closing from a queued event drops the bus's last owner mid-tick.
  auto r = Make("R");
  Listen(r, "Quit");
  Listen(r, "Earlier");
  // Watches the bus without keeping it alive; mBus must be the last owner for the release to mean
  // anything.
  std::weak_ptr<EventManager> watch = mBus;
  r->mReaction = [&](const EventObjectPtr& e) {
    if (e->EventType == EventTypeValue("Quit")) mBus.reset();
  };
  mBus->FireAsync(std::make_shared<EventObject>("Earlier"));
  mBus->FireAsync(std::make_shared<EventObject>("Quit"));
  mClock->Advance(EventManager::kQueuePeriodMs);
  // "Quit" was queued last and so runs first. "Earlier" still arrives after the reset, so the tick
  // keeps the bus alive until its queue is empty.
  EXPECT_EQ(TakeJournal(), (Journal{"R:Quit", "R:Earlier"}));
  EXPECT_TRUE(watch.expired());  // gone with the end of its tick
  // With the bus gone, a further period of the clock must not call into it.
  mClock->Advance(EventManager::kQueuePeriodMs);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(EventManagerTest, EventsQueuedFromManyThreadsAreAllDeliveredOnTheTick) {
  auto r = Make("R");
  Listen(r, 15);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) mBus->FireAsync(std::make_shared<EventObject>(15));
    });
  // All threads are joined before the clock moves, so the 4 times 250 events are queued by then.
  // Delivery happens on this thread, which is why the journal needs no lock.
  for (auto& t : threads) t.join();
  mClock->Advance(EventManager::kQueuePeriodMs);
  EXPECT_EQ(TakeJournal().size(), 1000u);
}

TEST_F(EventManagerTest, ProcessHasOneReplaceableManager) {
  auto first = AppServices::GetEventManager();
  // Asking twice gives the same manager, made when first needed.
  EXPECT_EQ(AppServices::GetEventManager(), first);
  AppServices::SetEventManager(mBus);
  EXPECT_EQ(AppServices::GetEventManager(), mBus);
  // Setting null drops the current manager; the next request makes a new one instead of returning
  // null.
  AppServices::SetEventManager(nullptr);
  EXPECT_NE(AppServices::GetEventManager(), mBus);
  // Drops the manager the line above brought into being, so later tests do not inherit it.
  AppServices::SetEventManager(nullptr);
}

}  // namespace
