/*
 * Keeps the one web-service client behind a mutex and, while none is installed, answers with the
 * offline base class.
 */
#include "shell/IWebService.h"

#include <mutex>

#include "foundation/Debug.h"

namespace {
std::mutex gMutex;                      // Instance may be called from the start-up worker
std::shared_ptr<IWebService> gService;  // guarded by gMutex
}  // namespace

std::optional<std::string> IWebService::SendUserLog(const std::string& userId, const std::string&,
                                                    const std::string&, const std::string&) {
  Debug::Info("", "Unable to submit error log for user " + userId + ": ");
  return std::nullopt;
}

// The pointer is copied under the lock, so a caller keeps its client alive even if SetInstance
// replaces it meanwhile.
std::shared_ptr<IWebService> IWebService::Shared() {
  std::lock_guard<std::mutex> guard(gMutex);
  if (!gService) gService = std::make_shared<IWebService>();
  return gService;
}

void IWebService::SetInstance(std::shared_ptr<IWebService> service) {
  std::lock_guard<std::mutex> guard(gMutex);
  gService = std::move(service);
}
