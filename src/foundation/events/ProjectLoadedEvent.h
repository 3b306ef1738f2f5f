#pragma once
// A project has been created or opened and is now current.
// Its type is always the integer code EventCode::ProjectLoaded.

#include <memory>

#include "foundation/EventObject.h"

class Project;

class ProjectLoadedEvent final : public EventObject {
 public:
  explicit ProjectLoadedEvent(std::shared_ptr<::Project> project)
      : EventObject(EventCode::ProjectLoaded), Project(std::move(project)) {}

  std::shared_ptr<::Project> Project;  // shared with the sender
};
