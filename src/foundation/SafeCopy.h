#pragma once
// File copies and writes that never leave a half-written file under the target's name
// (database backups, the application database made from its template, exported files):
// the data goes to a temporary file beside the target, is checked, and only then renamed
// into place (which replaces an existing target in one step). On failure the temporary
// file is removed, the target is as it was, and the error says why.

#include <filesystem>
#include <string>

class SafeCopy {
 public:
  // The name of a backup of file: "Backup_" + the file's name with its first occurrence of
  // extension removed + "_" + tag + extension, e.g. Backup_KSAppData_v3.ksa for
  // KSAppData.ksa with tag "v3", or Backup_KSAppData_Manual.ksa with tag "Manual".
  static std::string BackupName(const std::filesystem::path& file, const std::string& extension,
                                const std::string& tag);
  // Copies source to target through a temporary file; false with a reason on failure.
  static bool Copy(const std::filesystem::path& source, const std::filesystem::path& target,
                   std::string& error);
  // Copies source to a new temporary file beside target and checks its size; returns the
  // temporary file, or empty with a reason. The caller renames or removes it.
  static std::filesystem::path CopyToTemporary(const std::filesystem::path& source,
                                               const std::filesystem::path& target,
                                               std::string& error);
  // Renames the temporary file onto the target; false with a reason (the temporary file
  // then stays where it is).
  static bool Commit(const std::filesystem::path& temporary, const std::filesystem::path& target,
                     std::string& error);
  // Writes the bytes to target through a temporary file.
  static bool Write(const std::string& bytes, const std::filesystem::path& target,
                    std::string& error);
  // Whether both files can be read and hold the same bytes.
  static bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);
  // Whether both paths name the same existing file.
  static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

 private:
  static std::filesystem::path TemporaryBeside(const std::filesystem::path& target);
};
