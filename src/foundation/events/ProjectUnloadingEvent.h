#pragma once
// The current project is about to be left; Project is the one being left.
// Its type is always the integer code EventCode::ProjectUnloading.

#include <memory>

#include "foundation/EventObject.h"

class Project;

class ProjectUnloadingEvent final : public EventObject {
 public:
  explicit ProjectUnloadingEvent(std::shared_ptr<::Project> project)
      : EventObject(EventCode::ProjectUnloading), Project(std::move(project)) {}

  std::shared_ptr<::Project> Project;  // shared with the sender
};
