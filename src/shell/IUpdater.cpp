/*
 * Holds the one shared updater, creating the do-nothing base object on demand whenever none is
 * set.
 */
#include "shell/IUpdater.h"

namespace {
std::shared_ptr<IUpdater> gUpdater;  // main thread only
}  // namespace

IUpdater& IUpdater::Instance() {
  if (!gUpdater) gUpdater = std::make_shared<IUpdater>();
  return *gUpdater;
}

void IUpdater::SetInstance(std::shared_ptr<IUpdater> updater) { gUpdater = std::move(updater); }
