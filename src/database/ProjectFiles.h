#pragma once
// The rules of project database files: their extension, the name a new project's file
// gets, and the first save of a project, which creates that file and makes it the current
// project database before the project's transaction begins (installed as the
// persistence's first-save hook at start-up).

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/FirstSaveHook.h"

class ProjectFiles final : public FirstSaveHook {
 public:
  // Whether the file's last extension is the project one, without regard to case.
  static bool HasProjectExtension(const std::filesystem::path& file);
  // The same for a file's name alone (one path component), read as a path reads its
  // extension: a name that only begins with the dot has none.
  static bool HasProjectExtensionName(const std::string& name);
  // A name made safe to be one file-name component: no separators or control characters,
  // no leading dots or spaces, never empty, at most 200 bytes (a longer name is cut and
  // ends in a digest of the whole name, so two names never share a file by their cut).
  static std::string SafeFileName(const std::string& name);
  // "<name>.ksd" in the folder, or the first "<name> (n).ksd" (n from 2) that no file has.
  static std::filesystem::path FreeFile(const std::filesystem::path& folder,
                                        const std::string& name);

  // A project record (ProjectRecord) without its database file.
  bool NeedsPreparing(const PersistentObject& object) const override;
  void Prepare(PersistentObject& object) override { PrepareNewProject(object); }

  // Names the project's file after the project in the projects folder (a taken name gets
  // a number), creates it with the project's row and makes it the current project
  // database; the project's cached copy then matches that row. An FException, with no
  // file left behind and the project's file unset, when any step fails.
  static void PrepareNewProject(PersistentObject& object);

  // Removes what a creation cut short (the program was killed) left in the projects
  // folder: "<name>.ksd.creating" and its journal "<name>.ksd.creating-journal", when last
  // written before the time, so that a creation under way now is never touched. Only
  // regular files of exactly that form go; what cannot be removed is logged. The removed
  // files, for the log and tests.
  static std::vector<std::filesystem::path> RemoveInterruptedCreations(
      const std::filesystem::path& folder, std::filesystem::file_time_type writtenBefore);
};
