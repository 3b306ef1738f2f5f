#pragma once
// A sub-project has been loaded and made current.
// Its type is always the integer code EventCode::SubProjectLoaded.

#include "foundation/EventObject.h"
#include "foundation/ModuleViews.h"

class SubProjectLoadedEvent final : public EventObject {
 public:
  explicit SubProjectLoadedEvent(GlobalDefs::EnumSubProjects subProjectType)
      : EventObject(EventCode::SubProjectLoaded), SubProjectType(subProjectType) {}

  GlobalDefs::EnumSubProjects SubProjectType;
};
