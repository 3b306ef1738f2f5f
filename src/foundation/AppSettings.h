#pragma once
// The application's own settings file, "KorvoVovovoda.conf" in the application-data
// folder: one "key=value" line per setting. It holds what must not be built into the
// program (service hosts, the API token, database keys). A missing key is written with
// its default the first time it is asked for, so the file documents every setting in use.
//
// A file that is there but cannot be read is never written over: the run goes on with the
// defaults in memory (logged), and FileUnreadable() says so.
//
// Values are never logged. The file is readable by its owner only. Thread-safe.

#include <filesystem>
#include <string>

class AppSettings {
 public:
  // The stored value; when the key is missing, stores the default and returns it.
  static std::string Get(const std::string& key, const std::string& defaultValue);
  // Stores the value (kept across runs). A key must be non-empty and hold no "=" or line
  // end; an invalid key is refused with a log line and false.
  static bool Set(const std::string& key, const std::string& value);

  // True when the file exists but could not be read.
  static bool FileUnreadable();

  // Tests: a value that Get returns in place of the stored one, never written to the file.
  static void Override(const std::string& key, const std::string& value);
  static void ClearOverrides();
  // Forgets the loaded file, so the next call reads it again (tests change HOME).
  static void Reset();

  static std::filesystem::path File();
  static constexpr const char* kFileName = "KorvoVovovoda.conf";
};
