#pragma once
// A module's canvas size changed.
// Its type is always the integer code EventCode::CanvasSizeChanged.

#include "foundation/EventObject.h"
#include "foundation/ModuleViews.h"

class CanvasSizeChangedEvent final : public EventObject {
 public:
  explicit CanvasSizeChangedEvent(GlobalDefs::EnumModuleView moduleType)
      : EventObject(EventCode::CanvasSizeChanged), ModuleType(moduleType) {}

  GlobalDefs::EnumModuleView ModuleType;
};
