#pragma once
// What the user is told at start about the files that hold the settings: that a damaged
// database was set aside and the settings start afresh (and where the old file is, and,
// when no key opened it, that a changed key setting is one cause), that the settings file
// could not be read, or that the database cannot be written (or was made by a newer version,
// and is not written), so settings changed in this run are lost at quit. Told once a start,
// once the window is there, as the other notices of the start are.

#include <filesystem>
#include <string>

class SettingsFileNotice {
 public:
  // Shows what the database manager found at start; nothing when all is well.
  static void Tell();
  static std::string ResetText(const std::filesystem::path& keptAs);
  static std::string NoKeyText(const std::filesystem::path& keptAs);
  static std::string UnreadableSettingsText();
  static std::string ReadOnlyText(const std::filesystem::path& database);
  static std::string NewerText(const std::filesystem::path& database);
};
