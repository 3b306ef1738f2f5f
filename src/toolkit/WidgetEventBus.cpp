#include "toolkit/WidgetEventBus.h"

#include <memory>

#include "foundation/AppServices.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "toolkit/FlatUIObject.h"

void AddEventListener(FlatUIObject& widget, const EventTypeValue& eventType,
                      const EventDelegate& callback, bool replace) {
  AppServices::GetEventManager()->AddEventListener(
      EventListener::Create(eventType, callback, widget.weak_from_this()), replace);
}

void RemoveEventListener(FlatUIObject& widget, const EventTypeValue& eventType,
                         const EventDelegate& callback) {
  AppServices::GetEventManager()->RemoveEventListener(
      EventListener::Create(eventType, callback, widget.weak_from_this()));
}

void FireSimpleEvent(const EventTypeValue& eventType) {
  AppServices::GetEventManager()->FireEvent(std::make_shared<EventObject>(eventType));
}

void FireComplexEvent(const EventObjectPtr& event) {
  AppServices::GetEventManager()->FireEvent(event);
}
