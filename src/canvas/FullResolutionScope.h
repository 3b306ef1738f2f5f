#pragma once
// Draws from full-resolution images for as long as the scope lives, then puts the project
// manager's flag back as it was however the rendering ends (an exception included), so a
// render nested in another export leaves that export drawing at full resolution and the
// screen never stays on full-resolution images. One scope per rendering, never copied.

#include <memory>
#include <utility>

#include "projects/ProjectManager.h"

class FullResolutionScope final {
 public:
  explicit FullResolutionScope(std::shared_ptr<ProjectManager> manager = ProjectManager::Instance())
      : mManager(std::move(manager)), mSaved(mManager->UseFullResolutionImages) {
    mManager->UseFullResolutionImages = true;
  }
  ~FullResolutionScope() { mManager->UseFullResolutionImages = mSaved; }
  FullResolutionScope(const FullResolutionScope&) = delete;
  FullResolutionScope& operator=(const FullResolutionScope&) = delete;

 private:
  std::shared_ptr<ProjectManager> mManager;  // held, so the flag is put back on the same one
  bool mSaved;                               // the flag before the rendering
};
