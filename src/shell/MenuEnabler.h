#pragma once
// The menu-enabling step: run each time the menus are prepared (before a menu opens and
// before a shortcut is matched), after automatic enabling has enabled every item. Each
// rule writes its item both ways; items without a rule keep automatic enabling's state.
// Tests inside a rule stop at the first that fails, so an absent canvas or planner is
// never asked for its selection.

#include "platform/MenuItemBar.h"

class MenuEnabler {
 public:
  static void Apply(plat::MenuItemBar& bar);

 private:
  // Whether a live listener waits for the command event on the application's event bus.
  static bool Listened(const char* commandEvent);
};
