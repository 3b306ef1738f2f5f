#pragma once
// The navigation panels of the project home by the class names the navigation bar asks
// for, and the project home's installations into the layers below it. Main thread only.

#include <string>

#include "toolkit/FlatUIObject.h"

class HomePanels {
 public:
  // "ProjectsPanel" or "AddProjectPanel"; null for any other class.
  static FlatUIObjectPtr Create(const std::string& panelClass);
  // The busy spinner becomes the project manager's busy overlay.
  static void Install();
};
