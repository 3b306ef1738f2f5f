#include "foundation/AppServices.h"

#include <mutex>
#include <utility>

#include "foundation/EventManager.h"
#include "platform/Threads.h"

namespace {
std::mutex gMutex;
std::shared_ptr<EventManager> gEventManager;  // guarded by gMutex
}  // namespace

std::shared_ptr<EventManager> AppServices::GetEventManager() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gEventManager) gEventManager = std::make_shared<EventManager>();
  return gEventManager;
}

void AppServices::SetEventManager(std::shared_ptr<EventManager> manager) {
  std::shared_ptr<EventManager> previous;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    previous = std::exchange(gEventManager, std::move(manager));
  }
  // The old manager goes outside the lock: its listeners' callbacks may reach for the bus.
}

std::string AppServices::CurrentThreadName() {
  if (plat::Threads::IsMainThread()) return "MainThread";
  std::string name = plat::Threads::CurrentName();
  return name.empty() ? "UnnamedThread" : name;
}

void AppServices::Yield() { plat::Threads::Yield(); }
