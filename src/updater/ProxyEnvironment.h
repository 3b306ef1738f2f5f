#pragma once
// The user's HTTP proxy as the environment names it: "http_proxy", else "HTTP_PROXY", in
// the usual forms ("http://user:secret@proxy.example:3128/", "proxy.example:3128",
// "[::1]:3128"). The update requests go through it whatever their own scheme. Credentials
// are dropped: the updater sends none.

#include <optional>
#include <string>

struct HttpProxy {
  std::string Host;  // empty when the value names none
  int Port = 0;      // 0 when the value gives none

  bool operator==(const HttpProxy&) const = default;
};

class ProxyEnvironment {
 public:
  // The first of the two variables that is set and not empty; nothing otherwise.
  static std::optional<HttpProxy> Read();
  static HttpProxy Parse(const std::string& value);
};
