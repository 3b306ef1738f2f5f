#pragma once
// The settings reset: the application database is copied to "Backup_<name>_Manual.ksa"
// beside it, the copy is verified, and only then is the database deleted, so the next
// open makes a fresh one from its template. A failure is logged and told to the user, and
// the database is kept.
//
// The caller holds the single-instance lock of the data folder while this runs: a second
// start must never delete the database that the running instance has open.

#include <filesystem>

class SettingsReset {
 public:
  // Backs up and deletes the application database of the data folder; nothing when the
  // folder holds none.
  static void Clear(const std::filesystem::path& dataFolder);
};
