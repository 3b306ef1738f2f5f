#pragma once
// The texts of the report that an exception nobody caught turns into: the report itself
// (time, exception class and message, product line, the application's stack frames), the
// tail of the application log sent with it, and the message shown to the user.

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

class CrashReport {
 public:
  // What the report tells of an exception.
  struct Failure {
    std::string className;            // the exception's class, without namespaces' noise
    std::string message;              // what() of the exception
    std::vector<std::string> frames;  // the stack where it arose, innermost first; may be empty
  };

  static constexpr const char* kEol = "\n";
  static constexpr size_t kLogTailLines = 51;

  // Class, message and (for FException, which records it) the stack of the exception.
  static Failure Describe(std::exception_ptr exception);

  // "[" + time + "] Crash Report: " + class + "(" + message + ")" EOL, the product line,
  // EOL EOL, then EOL + frame for each frame up to the first of the platform framework's
  // library or of the C runtime's start, leaving out frames that name no function, then
  // EOL EOL.
  static std::string ReportText(const Failure& failure, const std::string& time,
                                const std::string& shortVersion,
                                const std::string& configurationSuffix);
  // "Korvo Vovovoda " + short version + suffix + " OSX".
  static std::string ProductLine(const std::string& shortVersion,
                                 const std::string& configurationSuffix);
  // "Logfile:" then EOL + line for each of the last 51 lines, oldest first.
  static std::string LogTail(const std::vector<std::string>& lines);
  // The lines of the log; an error while reading becomes one last line naming it.
  static std::vector<std::string> ReadLog(const std::filesystem::path& log);
  // "Korvo Vovovoda quit unexpectedly." and the support advice; "This error has been
  // logged." follows when the report reached the web service.
  static std::string UserMessage(const std::string& supportAddress, bool logged);
  // Whether a frame belongs to the platform framework's own library: there the
  // application's part of the stack ends.
  static bool IsFrameworkFrame(const std::string& frame);
  // Whether a frame is the C runtime's start of the process (below main): the stack of a
  // failure during start-up ends there.
  static bool IsRuntimeStartFrame(const std::string& frame);
  // Whether a frame names only a module, the executable or a shared library, without its
  // function: it tells the reader nothing.
  static bool IsAnonymousFrame(const std::string& frame, const std::string& executable);
  // The file name of the running executable.
  static std::string ExecutableName();
};
