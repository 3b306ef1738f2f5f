/*
 * Names and writes backup copies of database files, reporting failure by return value.
 */
#include "database/DatabaseBackup.h"

#include <system_error>

std::string DatabaseBackup::BackupName(const std::filesystem::path& file,
                                       const std::string& extension, int version) {
  std::string name = file.filename().string();
  // The first match counts, even inside the name: a.ksa.b.ksa at version 3 gives
  // Backup_a.b.ksa_v3.ksa.
  if (auto at = name.find(extension); at != std::string::npos) name.erase(at, extension.size());
  return "Backup_" + name + "_v" + std::to_string(version) + extension;
}

bool DatabaseBackup::Copy(const std::filesystem::path& file, const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  fs::path partial = target;
  // A suffix keeps the partial copy in the target's folder, so the rename stays within one
  // directory.
  partial += ".part";
  fs::copy_file(file, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(partial, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return false;
  }
  return true;
}
