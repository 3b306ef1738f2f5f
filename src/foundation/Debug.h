#pragma once
// The application log "KorvoStudioLog.txt" in the application's data folder.
// Each entry is one line: "[YYYY-MM-DD HH:MM:SS] INFO: " or "] ERROR: ", then the
// sender's class name and " | " when a sender is given, then the message.
// Safe to call from any thread: an entry is written whole (open, append, close) under one lock.
// A log that cannot be written never fails the caller.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class Debug {
 public:
  // sender: the class name of the object that reports, or empty for none.
  static void Error(std::string_view sender, std::string_view message);
  static void Info(std::string_view sender, std::string_view message);
  // Appends the text as one line.
  static void Log(std::string_view text);
  // The log file, created with its header on first use when missing.
  static std::filesystem::path AppLog();
  // Once the log holds this much, it is kept as the one older log beside it
  // ("KorvoStudioLog.old.txt", replacing the one before) and a new log is begun.
  static constexpr std::uintmax_t kMaxLogBytes = 4 * 1024 * 1024;
  static std::filesystem::path OlderLog(const std::filesystem::path& log);
  // Called, under the log's lock, each time the log was kept as the older one and a new
  // log begun, with the new log's path: for a writer that keeps the log open (the fatal
  // signal's report) and must follow it to the new file. Empty to stop.
  static void SetRollListener(std::function<void(const std::filesystem::path&)> listener);

  // Console output and timing produce nothing in this application.
  static void Print(std::string_view) {}
  static void PrintBlocking(std::string_view) {}
  static void TimestampBegin(std::string_view) {}
  static void Timestamp(std::string_view, int) {}

  // The debug window is never opened; these keep the calls that modules make harmless.
  static void FocusDebugWindow() {}
  static void CloseWindow() {}

  // The current local time as "YYYY-MM-DD HH:MM:SS".
  static std::string Now();
  // From now on every entry goes to standard error instead of the log file: for a process
  // whose log file belongs to another one (a second instance refused at start), so it
  // leaves that file as it found it.
  static void StayOutOfLogFile();
  // Forgets the remembered log location and writes to the file again (tests point HOME
  // elsewhere).
  static void Reset();

 private:
  static void Entry(std::string_view word, std::string_view sender, std::string_view message);
};
