#pragma once
// Widgets on the application's event bus. A listener registered for a widget is held
// weakly by it: it is skipped and dropped once the widget is gone, so registering never
// keeps a widget alive. Main thread only, like the widgets.

#include "foundation/EventDelegate.h"
#include "foundation/EventObject.h"
#include "foundation/EventTypeValue.h"

class FlatUIObject;

// Registers callback for the event type, owned by widget. With replace, it becomes the
// only listener of its type.
void AddEventListener(FlatUIObject& widget, const EventTypeValue& eventType,
                      const EventDelegate& callback, bool replace);
// Removes the first listener of widget with the same type and callback method.
void RemoveEventListener(FlatUIObject& widget, const EventTypeValue& eventType,
                         const EventDelegate& callback);
// Delivers a new event of the type to its listeners now.
void FireSimpleEvent(const EventTypeValue& eventType);
// Delivers the given event (a typed event with data) to its listeners now.
void FireComplexEvent(const EventObjectPtr& event);
