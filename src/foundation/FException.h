#pragma once
// The application's exception. Constructing one writes its message and the frames of the
// application's own code that led to it to the log, whether it is then thrown or not.

#include <stdexcept>
#include <string>
#include <vector>

class FException : public std::runtime_error {
 public:
  explicit FException(const std::string& message);

  const std::string& Message() const { return mMessage; }
  // Frame names at construction, innermost first (frame 0 is the constructor itself).
  const std::vector<std::string>& Stack() const { return mStack; }

  // The log text for a message and a stack: the message, then one line per frame from
  // index 1 on, stopping at the first frame of the platform framework or the C runtime.
  static std::string LogText(const std::string& message, const std::vector<std::string>& stack);
  // Captures the current call stack as frame names, innermost first.
  static std::vector<std::string> CaptureStack();

 private:
  std::string mMessage;             // the message as given
  std::vector<std::string> mStack;  // frame names, innermost first
};
