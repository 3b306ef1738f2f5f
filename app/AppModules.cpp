#include "AppModules.h"

#include "projects/ProjectManager.h"
#include "updater/UpdaterEngine.h"
#include "webservice/RestConnector.h"

void InstallAppModules() {
  IProjectManager::SetInstance(ProjectManager::Instance());
  IWebService::SetInstance(std::make_shared<RestConnector>());
  IUpdater::SetInstance(std::make_shared<UpdaterEngine>());
}
