/*
 * Keeps one process-wide table from sub-project kind to maker function, built on first use with
 * the gallery maker already in it.
 */
#include "projects/SubProjectFactory.h"

SubProjectFactory& SubProjectFactory::Instance() {
  static SubProjectFactory factory;
  return factory;
}

SubProjectFactory::SubProjectFactory() {
  Register<CanvasPrint>(GlobalDefs::EnumSubProjects::CanvasPrint);
}

void SubProjectFactory::Register(GlobalDefs::EnumSubProjects kind, Maker maker) {
  mMakers[kind] = std::move(maker);
}

bool SubProjectFactory::Has(GlobalDefs::EnumSubProjects kind) const {
  return mMakers.count(kind) != 0;
}

ProjectItemPtr SubProjectFactory::Make(GlobalDefs::EnumSubProjects kind, GuidPtr id) const {
  auto it = mMakers.find(kind);
  // The null for an unregistered kind becomes an FException in ProjectManager::MakeItem.
  return it == mMakers.end() ? nullptr : it->second(std::move(id));
}
