#pragma once
// The single owner of the open project, its sub-projects and images, and of the map of
// every project file in the projects folder.
//
// This is the part the application shell needs today: the project map read from the
// projects folder (newest file first), the check that a file is a readable project
// database, and deleting a project's file. Creating, opening and saving projects, their
// sub-projects and images come with the project store; until then no project is ever
// open, so saving does nothing. Main thread only.

#include <filesystem>
#include <memory>
#include <vector>

#include "shell/IProjectManager.h"

class ProjectManager : public IProjectManager {
 public:
  // The one project manager, created on first use.
  static std::shared_ptr<ProjectManager> Instance();

  std::vector<std::filesystem::path> ProjectMapFiles() override;
  void DeleteProject(const std::filesystem::path& file) override;
  void UpdateProjectMap(const std::filesystem::path& file) override;
  bool IsReadableProject(const std::filesystem::path& file) override;

 private:
  // The project files of the projects folder, newest first; read on first use.
  std::vector<std::filesystem::path> mProjectMap;
  bool mMapBuilt = false;
};
