/*
 * Holds the single module manager and turns module switches and theme loads into bus events. Both
 * IsolateModule overloads end in the same path: commit the focused fields, store the module, then
 * fire the event.
 */
#include "shell/ModuleManager.h"

#include <memory>

#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "foundation/events/ThemeLoadedEvent.h"
#include "toolkit/FocusChain.h"

namespace {
std::unique_ptr<ModuleManager> gModuleManager;  // main thread only

// ModuleManager's constructor is protected, so make_unique needs this derived class.
class ModuleManagerInstance final : public ModuleManager {};
}  // namespace

ModuleManager& ModuleManager::Instance() {
  if (!gModuleManager) gModuleManager = std::make_unique<ModuleManagerInstance>();
  return *gModuleManager;
}

void ModuleManager::ResetInstance() { gModuleManager.reset(); }

void ModuleManager::IsolateModule(GlobalDefs::EnumModuleView module) {
  // A field of the module left behind commits while its owner can still take the text.
  FocusChain::CommitFocusedFields();
  // Stored before firing: delivery is synchronous, so a listener that asks for ActiveModule
  // already gets the new module.
  mActiveModule = module;
  AppServices::GetEventManager()->FireEvent(std::make_shared<ModuleIsolateEvent>(module));
}

void ModuleManager::IsolateModule(GlobalDefs::EnumSubProjects kind) {
  IsolateModule(GlobalDefs::ModuleViewFor(kind));
}

void ModuleManager::LoadTheme() {
  AppServices::GetEventManager()->FireEvent(std::make_shared<ThemeLoadedEvent>());
}
