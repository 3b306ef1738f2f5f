#pragma once
// The side panel the navigation bar shows for a panel class whose module has not
// installed its own yet: the panel's title on the bar's panel colour, and a line saying
// the module is not available. It takes part in the hit area like the real panels (the
// styles browser's at its width of 325), so the module views follow it.

#include <memory>
#include <string>

#include "toolkit/FlatUIObject.h"

class PanelPlaceholder {
 public:
  // A navigation panel or a module panel, as the real panel of the class would be.
  static FlatUIObjectPtr Create(const std::string& panelClass);
  // The caption the bar opens the panel class with ("PGPanel" gives "ALBUM").
  static std::string TitleOf(const std::string& panelClass);
  // Whether the real panel of the class is a module panel.
  static bool IsModulePanel(const std::string& panelClass);
};
