#pragma once
// The encryption keys of the two kinds of database: one fixed key per kind, the same for
// every file of that kind, since a file opens only with the key it was made with.
// The keys are settings (AppSettings) so no secret is built into the program's logic;
// the defaults below are written to the settings file on first use. Never logged.

#include <string>

class DatabaseKeys {
 public:
  static constexpr const char* kAppKeySetting = "AppDatabaseKey";
  static constexpr const char* kProjectKeySetting = "ProjectDatabaseKey";
  // The template of the application database is made with this key (a build-time tool
  // reads no user's settings).
  static constexpr const char* kDefaultAppKey = "84CC47E0-1BE9-4B45-8732-38F18214DA2E";
  static constexpr const char* kDefaultProjectKey = "9E46DCEC-5DA0-49C2-A919-D73B737876DB";

  static std::string AppKey();
  static std::string ProjectKey();
};
