#pragma once
// Copies of database files taken before their schema is changed.
//
// A copy is written beside its final name and renamed over it only once it is complete,
// so an interrupted or failed copy never replaces a good backup of the same version.

#include <filesystem>
#include <string>

class DatabaseBackup {
 public:
  // "Backup_" + the file's name with its first occurrence of extension removed + "_v" +
  // version + extension, e.g. Backup_KSAppData_v3.ksa for KSAppData.ksa at version 3.
  static std::string BackupName(const std::filesystem::path& file, const std::string& extension,
                                int version);
  // Copies file to target; false (and the target as it was) when the copy fails.
  static bool Copy(const std::filesystem::path& file, const std::filesystem::path& target);
};
