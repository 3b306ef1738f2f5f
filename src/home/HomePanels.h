#pragma once
// The navigation panels of the project home by the class names the navigation bar asks
// for, and the project home's installations into the layers below it. Main thread only.

#include <string>

#include "foundation/ModuleViews.h"
#include "shell/ModuleView.h"
#include "toolkit/FlatUIObject.h"

class HomePanels {
 public:
  // "ProjectsPanel", "AddProjectPanel" or "WVPanel"; null for any other class.
  static FlatUIObjectPtr Create(const std::string& panelClass);
  // The project home's and the gallery's module views; null for any other module.
  static std::shared_ptr<ModuleView> CreateView(GlobalDefs::EnumModuleView type);
  // The busy spinner becomes the project manager's busy overlay, on the preview panel's
  // backdrop, and the projects panel gets its items, new-item and preview panels.
  static void Install();
};
