#pragma once
// The theme colours have been loaded; whatever paints them repaints.
// Its type is always the integer code EventCode::ThemeLoaded.

#include "foundation/EventObject.h"

class ThemeLoadedEvent final : public EventObject {
 public:
  ThemeLoadedEvent() : EventObject(EventCode::ThemeLoaded) {}
};
