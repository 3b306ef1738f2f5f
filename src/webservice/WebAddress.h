#pragma once
// The one rule for addresses that arrive from the web service: only an https address that
// names a host is followed, opened or fetched. Anything else (plain http, another scheme,
// a relative or malformed address) is treated as if the service had sent none.

#include <string>

class WebAddress {
 public:
  static bool IsSecure(const std::string& address);
};
