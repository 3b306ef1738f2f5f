#pragma once
// Registers a method of an object as a listener on the application's event bus. The bus
// holds the object weakly: the listener dies with its object and never keeps it alive.

#include <memory>

#include "foundation/AppServices.h"
#include "foundation/EventDelegate.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"

// Method is void T::Method(const EventObjectPtr&). With replace, the earlier listeners of
// the type are dropped first.
template <auto Method, class T>
EventListenerPtr ListenOnBus(const std::shared_ptr<T>& owner, const EventTypeValue& type,
                             bool replace = false) {
  auto listener = EventListener::Create(type, EventDelegate::Of<Method>(std::weak_ptr<T>(owner)),
                                        std::weak_ptr<void>(owner));
  AppServices::GetEventManager()->AddEventListener(listener, replace);
  return listener;
}
