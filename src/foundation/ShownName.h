#pragma once
// A name the user typed is free text of any length. Where it is shown whole (a tooltip, a
// message box) or written to the log, only its start is used, so a name of megabytes
// neither covers the screen, nor holds the main thread while it is laid out, nor rolls the
// log at once.

#include <cstddef>
#include <string>

class ShownName {
 public:
  // The name itself when it is short; otherwise its first kMaxBytes bytes (never cut
  // inside a UTF-8 character) followed by "…".
  static std::string Of(const std::string& name);
  // The same with a bound of the caller's own.
  static std::string Of(const std::string& name, std::size_t maxBytes);
  static constexpr std::size_t kMaxBytes = 200;
};
