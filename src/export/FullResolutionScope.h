#pragma once

#include "projects/ProjectManager.h"

// Sets the process-wide full-resolution flag for one render and clears it however the
// render ends.
class FullResolutionScope final {
 public:
  FullResolutionScope() { ProjectManager::Instance()->UseFullResolutionImages = true; }
  ~FullResolutionScope() { ProjectManager::Instance()->UseFullResolutionImages = false; }
  FullResolutionScope(const FullResolutionScope&) = delete;
  FullResolutionScope& operator=(const FullResolutionScope&) = delete;
};
