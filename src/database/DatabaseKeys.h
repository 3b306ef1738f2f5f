#pragma once
// The encryption keys of the two kinds of database: one fixed key per kind, the same for
// every file of that kind, since a file opens only with the key it was made with.
// The keys are settings (AppSettings) so no secret is built into the program's logic;
// the defaults below are written to the settings file on first use. Never logged.
//
// A key is 36 characters in GUID form: upper-case hexadecimal digits in groups of 8, 4, 4,
// 4 and 12 joined by "-". A setting of any other form is refused: an empty one would
// otherwise give files without encryption. Start-up checks the settings with Problem()
// before it opens a database; AppKey() and ProjectKey() refuse a bad one as well, so no
// caller can open or write a file with it.

#include <filesystem>
#include <string>

class DatabaseKeys {
 public:
  static constexpr const char* kAppKeySetting = "AppDatabaseKey";
  static constexpr const char* kProjectKeySetting = "ProjectDatabaseKey";
  // The template of the application database is made with this key (a build-time tool
  // reads no user's settings); a copy is re-keyed to the configured key.
  static constexpr const char* kDefaultAppKey = "84CC47E0-1BE9-4B45-8732-38F18214DA2E";
  static constexpr const char* kDefaultProjectKey = "9E46DCEC-5DA0-49C2-A919-D73B737876DB";

  // The configured keys; an FException naming the setting (never its value) when the
  // setting does not hold a key.
  static std::string AppKey();
  static std::string ProjectKey();

  static bool IsValidKey(const std::string& key);
  // What start-up shows when a key setting is not a key: the message naming the setting
  // and the settings file; empty when both settings hold keys.
  static std::string Problem();

  // Re-encrypts the database file that opens with `from` so that it opens with `to`; false
  // when the file does not open with `from`, cannot be re-encrypted or a key is empty.
  static bool Rekey(const std::filesystem::path& file, const std::string& from,
                    const std::string& to);
};
