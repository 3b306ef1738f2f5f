#pragma once
// The project store in the benchmark's temporary home (header only, so the shared benchmark
// library needs none of the project layers): the projects folder with the first-save hook
// that creates the project files, and the registered project records. A benchmark registers
// the classes of its own sub-projects after it.

#include <filesystem>
#include <memory>

#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "persistence/PersistenceManager.h"
#include "projects/ProjectRecords.h"

namespace benchsupport {

// Writes the current application database once, where no earlier benchmark left one.
inline void EnsureAppDatabase() {
  const auto appDb = AppData::Folder() / AppConfig::AppDbFIleName();
  if (std::filesystem::exists(appDb)) return;
  AppSchema::WriteVersion1(appDb, DatabaseKeys::AppKey());
  AppDatabaseUpgrade::Driver({}).Run(appDb, DatabaseKeys::AppKey(), 1, AppSchema::kCurrentVersion);
}

// Points the database manager at the home's projects folder and links the records to it.
inline void OpenProjectFolder() {
  const auto folder = AppData::Folder() / "projects";
  std::filesystem::create_directories(folder);
  DatabaseManager::Instance()->SetProjectDataFolder(folder);
  PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
  PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
  ProjectRecords::Register();
}

// The application database and the projects folder.
inline void OpenProjectStore() {
  EnsureAppDatabase();
  OpenProjectFolder();
}

}  // namespace benchsupport
