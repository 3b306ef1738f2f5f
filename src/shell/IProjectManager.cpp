/*
 * A reference from Instance holds only while something owns that manager, since SetInstance
 * releases the previous one.
 */
#include "shell/IProjectManager.h"

namespace {
std::shared_ptr<IProjectManager> gManager;  // main thread only
}  // namespace

IProjectManager& IProjectManager::Instance() {
  if (!gManager) gManager = std::make_shared<IProjectManager>();
  return *gManager;
}

void IProjectManager::SetInstance(std::shared_ptr<IProjectManager> manager) {
  gManager = std::move(manager);
}
