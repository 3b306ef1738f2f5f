#include "home/HomePanels.h"

#include <memory>

#include "home/AddProjectPanel.h"
#include "home/ProjectsPanel.h"
#include "home/SpinnerBusyOverlay.h"

FlatUIObjectPtr HomePanels::Create(const std::string& panelClass) {
  if (panelClass == "ProjectsPanel") return ProjectsPanel::Create();
  if (panelClass == "AddProjectPanel") return AddProjectPanel::Create();
  return nullptr;
}

void HomePanels::Install() { BusyOverlay::Install(std::make_shared<SpinnerBusyOverlay>()); }
