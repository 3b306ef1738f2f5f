#pragma once
// The module view of the gallery module, which has no content of its own yet: while a
// gallery item is loaded it shows an empty module area in the window background. Unlike
// the other module views it stays where it is when a panel opens or closes, so an open
// panel lies over its left part.

#include "shell/ModuleView.h"

class WallviaView final : public ModuleView {
 public:
  WallviaView();
};
