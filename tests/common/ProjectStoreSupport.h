#pragma once
// The real project store for the test executables that link the project layers (header
// only, so the shared test library needs none of them): the database manager on the
// generated application database over a fresh projects folder, the first-save hook that
// creates the project files, and the registered record classes.
//
// A fixture calls ResetProjectStore first, then installs its fakes (timers, message boxes),
// then OpenProjectStore; its TearDown calls CloseProjectStore before it removes the fakes.

#include <filesystem>
#include <memory>

#include "album/Album.h"
#include "branding/Stampra.h"
#include "collage/Collage.h"
#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "projects/BusyOverlay.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "shell/ModuleManager.h"

namespace testsupport {

// No connection or database manager of an earlier test survives.
inline void ResetProjectStore() {
  SqlConnection::ReleaseCachedHandles();
  DatabaseManager::ResetInstance();
  DatabaseManager::SetTemplateFile(std::filesystem::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                   "ApplicationDb.ksa");
}

// A fresh projects folder and fresh managers over it; returns the folder.
inline std::filesystem::path OpenProjectStore() {
  const auto folder = FreshFolder("projects");
  DatabaseManager::Instance()->SetProjectDataFolder(folder);
  PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
  PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
  ProjectRecords::Register();
  Album::Register();
  Collage::Register();
  Stampra::Register();
  ModuleManager::ResetInstance();
  ProjectManager::ResetInstance();
  return folder;
}

// Drops the managers, the hooks and the open project files.
inline void CloseProjectStore() {
  ProjectManager::ResetInstance();
  BusyOverlay::Install(nullptr);
  PersistenceManager::SetFirstSaveHook(nullptr);
  PersistenceManager::SetDatabaseProvider(nullptr);
  SqlConnection::ReleaseCachedHandles();
  DatabaseManager::ResetInstance();
  DatabaseManager::SetTemplateFile({});
}

}  // namespace testsupport
