#pragma once
// The navigation bar's occupied width changed; MenuWidth is the right edge, in pixels,
// of the bar and its open panels.
// Its type is always the integer code EventCode::NavPanelResized.

#include <cstdint>

#include "foundation/EventObject.h"

class NavPanelResizedEvent final : public EventObject {
 public:
  explicit NavPanelResizedEvent(int32_t menuWidth)
      : EventObject(EventCode::NavPanelResized), MenuWidth(menuWidth) {}

  int32_t MenuWidth;
};
