#pragma once
// Whether a host name resolves to an address, waiting no longer than a limit. The lookup
// runs on a thread of its own: when the limit passes first, the answer is false and the
// thread finishes on its own later, holding nothing of the caller's.

#include <chrono>
#include <functional>
#include <string>

class HostLookup {
 public:
  // The blocking lookup itself; true when the name has an address.
  using Resolver = std::function<bool(const std::string& host)>;

  static bool Resolves(const std::string& host, std::chrono::milliseconds limit);
  // The same with another resolver (tests).
  static bool Resolves(const std::string& host, std::chrono::milliseconds limit, Resolver resolver);
  // The system's resolver (getaddrinfo).
  static bool SystemResolve(const std::string& host);
};
