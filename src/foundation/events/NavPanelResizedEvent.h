#pragma once
// The navigation bar's occupied width changed; MenuWidth is the right edge, in pixels,
// of the bar and its open panels.
// The bar sends it whenever a side panel opens, closes or changes its width; the module
// views keep the last one, so the view isolated next starts beside the open panels.
// Its type is always the integer code EventCode::NavPanelResized.

#include <cstdint>

#include "foundation/EventObject.h"

class NavPanelResizedEvent final : public EventObject {
 public:
  explicit NavPanelResizedEvent(int32_t menuWidth)
      : EventObject(EventCode::NavPanelResized), MenuWidth(menuWidth) {}

  int32_t MenuWidth;
};
