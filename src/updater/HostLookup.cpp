#include "updater/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Shared by the caller and the lookup thread, so either may be gone first.
struct Answer {
  std::mutex mutex;
  std::condition_variable arrived;
  bool done = false;
  bool resolves = false;
};

}  // namespace

bool HostLookup::Resolves(const std::string& host, std::chrono::milliseconds limit) {
  return Resolves(host, limit, &SystemResolve);
}

bool HostLookup::Resolves(const std::string& host, std::chrono::milliseconds limit,
                          Resolver resolver) {
  if (host.empty()) return false;
  auto answer = std::make_shared<Answer>();
  try {
    std::thread([answer, host, resolver = std::move(resolver)] {
      bool resolves = false;
      try {
        resolves = resolver(host);
      } catch (...) {
      }
      {
        std::lock_guard<std::mutex> lock(answer->mutex);
        answer->done = true;
        answer->resolves = resolves;
      }
      answer->arrived.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  std::unique_lock<std::mutex> lock(answer->mutex);
  answer->arrived.wait_for(lock, limit, [&] { return answer->done; });
  return answer->done && answer->resolves;
}

bool HostLookup::SystemResolve(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const bool resolves = getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found;
  if (found) freeaddrinfo(found);
  return resolves;
}
