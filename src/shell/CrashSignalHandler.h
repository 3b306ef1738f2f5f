#pragma once
// The last word of a process that a fatal signal ends (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT: what a null object or a broken invariant becomes in C++). The handler writes
// an ERROR entry of the sender "App" to the application log, shaped like the crash report
// of an exception (headline with the signal's name and meaning, product line, the stack),
// then ends the process with the signal's default action, so its exit status still tells
// of the signal. Nothing is sent and nothing is shown: after such a signal no code but
// the async-signal-safe kind may run. The next start finds the single-instance lock of
// the dead process stale and starts normally.
//
// Everything the handler needs is prepared by Install: the log is opened for appending
// and the texts are built, so the handler itself only formats the time, takes the stack
// and calls write(2).

#include <filesystem>
#include <string>

class CrashSignalHandler {
 public:
  // Prepares the log and the product line and installs the handler for the five signals;
  // false (and nothing installed) when the log cannot be opened. Calling it again points
  // the handler at the new log. Main thread, before other threads start; the handler has
  // a stack of its own on the calling thread, so a stack overflow there is reported too.
  static bool Install(const std::filesystem::path& log, const std::string& productLine);
  // From now on the report goes to standard error instead of the log: for a process whose
  // log belongs to another one (a second instance refused at start).
  static void StayOutOfLogFile();
};
