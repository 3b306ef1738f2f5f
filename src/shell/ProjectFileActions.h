#pragma once
// Export Project and Import Project of the File menu: a project's database file copied,
// byte for byte, between the projects folder and a place the user chooses.
//
// Nothing is lost on the way: the export copies the open project's own file through a
// temporary file, the import copies and verifies the new file before the project it
// replaces is deleted, and importing a file that already is the project's file copies
// nothing. Every failure is reported to the user.

#include <filesystem>
#include <string>

class ProjectFileActions {
 public:
  static void ExportProject();
  static void ImportProject();

  static constexpr const char* kReplaceOpenQuestion =
      "This will replace your currently loaded project, do you want to continue importing?";
  static constexpr const char* kReplaceFileQuestion =
      "This will replace an existing project file, do you want to continue importing?";

 private:
  // Whether two file names are the same without regard to letter case.
  static bool SameName(const std::filesystem::path& a, const std::filesystem::path& b);
  // The question to ask before importing over the target; empty when none is needed.
  // openClash: the open project's file has the name; replaced: the project-map entry's
  // file that the import replaces, empty when none.
  static std::string ReplaceQuestion(const std::filesystem::path& name,
                                     const std::filesystem::path& target, bool& openClash,
                                     std::filesystem::path& replaced);
};
