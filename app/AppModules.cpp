#include "AppModules.h"

#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "persistence/PersistenceManager.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "updater/UpdaterEngine.h"
#include "webservice/RestConnector.h"

void InstallAppModules() {
  PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
  PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
  ProjectRecords::Register();
  IProjectManager::SetInstance(ProjectManager::Instance());
  IWebService::SetInstance(std::make_shared<RestConnector>());
  IUpdater::SetInstance(std::make_shared<UpdaterEngine>());
}
