#pragma once
// The log lines of the database manager and its helpers. Every line carries the manager
// as its sender, so readers of the log see "DatabaseManager | " whichever helper wrote it.
// Fail() is the shape of every failed database step: one error line with the step's text
// and the database's message, then an FException with the caller-facing text and the
// same message.

#include <string>
#include <string_view>

class DatabaseLog {
 public:
  static constexpr const char* kSender = "DatabaseManager";

  static void Info(std::string_view message);
  static void Error(std::string_view message);
  [[noreturn]] static void Fail(std::string_view logText, std::string_view exceptionText,
                                std::string_view dbMessage);
};
