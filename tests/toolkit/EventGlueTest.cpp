// Widgets on the application's event bus: listeners held weakly by their widget, replace,
// removal and firing.

#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/WidgetEventBus.h"

namespace {

// Widgets record what they hear while each test fires events through an event manager of its own.
// A test registers a delegate under a number or a name, fires, and compares heard, which keeps the
// event types as text in order of arrival. Widgets must be made with make_shared, because Delegate
// calls shared_from_this.
struct Listening : FlatUIObject {
  std::vector<std::string> heard;
  void Heard(const EventObjectPtr& e) { heard.push_back(e->EventType.ToString()); }
  EventDelegate Delegate() {
    return EventDelegate::Of<&Listening::Heard>(
        std::static_pointer_cast<Listening>(shared_from_this()));
  }
};

struct EventGlue : ::testing::Test {
  void SetUp() override { AppServices::SetEventManager(std::make_shared<EventManager>()); }
  void TearDown() override { AppServices::SetEventManager(nullptr); }
};

TEST_F(EventGlue, ListenersHearFiredEventsUntilRemoved) {
  auto a = std::make_shared<Listening>();
  AddEventListener(*a, 7, a->Delegate(), false);
  AddEventListener(*a, "Undo", a->Delegate(), false);
  FireSimpleEvent(7);
  FireComplexEvent(std::make_shared<EventObject>("Undo"));
  // This delegate is newly built, so removal has to match on the widget and method it names; the
  // second firing of 7 then adds nothing to heard.
  RemoveEventListener(*a, 7, a->Delegate());
  FireSimpleEvent(7);
  EXPECT_EQ((std::vector<std::string>{"7", "Undo"}), a->heard);
}

TEST_F(EventGlue, ReplaceDropsTheListenersOfOtherWidgets) {
  auto a = std::make_shared<Listening>();
  auto b = std::make_shared<Listening>();
  AddEventListener(*a, 3, a->Delegate(), false);
  AddEventListener(*b, 3, b->Delegate(), true);
  FireSimpleEvent(3);
  EXPECT_TRUE(a->heard.empty());
  EXPECT_EQ(1u, b->heard.size());
}

TEST_F(EventGlue, AReleasedWidgetNoLongerHearsAnythingAndIsNotKeptAlive) {
  auto a = std::make_shared<Listening>();
  auto b = std::make_shared<Listening>();
  AddEventListener(*a, 1, a->Delegate(), false);
  AddEventListener(*b, 1, b->Delegate(), false);
  // A weak pointer keeps nothing alive, so it expires with the test's own reference unless the bus
  // holds another.
  std::weak_ptr<Listening> gone = a;
  a.reset();
  EXPECT_TRUE(gone.expired());
  FireSimpleEvent(1);
  EXPECT_EQ(1u, b->heard.size());
}

}  // namespace
