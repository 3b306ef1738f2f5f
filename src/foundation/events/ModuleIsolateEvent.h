#pragma once
// A module is to be shown alone.
// Its type is always the integer code EventCode::ModuleIsolate.

#include "foundation/EventObject.h"
#include "foundation/ModuleViews.h"

class ModuleIsolateEvent final : public EventObject {
 public:
  explicit ModuleIsolateEvent(GlobalDefs::EnumModuleView moduleType)
      : EventObject(EventCode::ModuleIsolate), ModuleType(moduleType) {}

  GlobalDefs::EnumModuleView ModuleType;
};
