#include "projects/ProjectManager.h"

#include <algorithm>

#include "database/DatabaseManager.h"
#include "database/ProjectFiles.h"
#include "foundation/Debug.h"

namespace fs = std::filesystem;

namespace {

bool isProjectFile(const fs::path& file) {
  std::error_code ec;
  return ProjectFiles::HasProjectExtension(file) && fs::is_regular_file(file, ec);
}

}  // namespace

std::shared_ptr<ProjectManager> ProjectManager::Instance() {
  static auto manager = std::shared_ptr<ProjectManager>(new ProjectManager());
  return manager;
}

std::vector<fs::path> ProjectManager::ProjectMapFiles() {
  if (!mMapBuilt) {
    mMapBuilt = true;
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(DatabaseManager::Instance()->ProjectDataFolder(), ec)) {
      if (isProjectFile(entry.path()) && IsReadableProject(entry.path()))
        found.emplace_back(fs::last_write_time(entry.path(), ec), entry.path());
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [time, file] : found) mProjectMap.push_back(file);
  }
  return mProjectMap;
}

void ProjectManager::DeleteProject(const fs::path& file) {
  ProjectMapFiles();
  std::error_code ec;
  SqlConnection::ReleaseCachedHandles(file);
  fs::remove(file, ec);
  if (ec)
    Debug::Error("ProjectManager",
                 "Unable to delete project file " + file.string() + ": " + ec.message());
  mProjectMap.erase(std::remove(mProjectMap.begin(), mProjectMap.end(), file), mProjectMap.end());
}

void ProjectManager::UpdateProjectMap(const fs::path& file) {
  ProjectMapFiles();
  if (!IsReadableProject(file)) {
    Debug::Error("ProjectManager", "Unable to update project map because " +
                                       file.filename().string() +
                                       " could not be opened as a project database.");
    return;
  }
  mProjectMap.erase(std::remove(mProjectMap.begin(), mProjectMap.end(), file), mProjectMap.end());
  mProjectMap.insert(mProjectMap.begin(), file);
}

bool ProjectManager::IsReadableProject(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  auto db = DatabaseManager::Instance()->GetProjectDatabase(file);
  if (!db || !db->Connect()) return false;
  auto rows =
      db->TableExists("Project") ? db->Select("SELECT COUNT(*) AS N FROM \"Project\"") : nullptr;
  const bool readable = rows && rows->RecordCount() > 0 && rows->IntegerValue("N") > 0;
  db->Close();
  return readable;
}
