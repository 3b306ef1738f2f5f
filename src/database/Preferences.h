#pragma once
// The run-time preferences the application object holds for the whole run (not stored).
// EditAppPath is the working copy of the setting "EditorPath".

#include <string>

class Preferences {
 public:
  // The external image editor the user chose; empty or "default" means none.
  std::string EditAppPath;
  // Scale of the touch-sized editing controls; never changed after construction.
  double TouchUIMultiplier = 1.0;

  bool HasEditor() const { return !EditAppPath.empty() && EditAppPath != "default"; }
};
