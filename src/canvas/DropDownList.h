#pragma once
// Opening and closing a control's list drop-down from a button of its bar. Every such list
// is a fresh panel each time: a second press of its button closes it, and it replaces any
// other drop-down of the control. Main thread only.

#include "canvas/SubMenuPanel.h"

class CanvasSelectionControl;
class FlatUIObject;

class DropDownList {
 public:
  // The left edge of a list of the given width in the bar's coordinates: centred under the
  // pressed button, but never left of the bar nor past its last button.
  static int LeftUnder(const CanvasSelectionControl& control, const FlatUIObject& button,
                       int width);
  // Closes the control's drop-down and returns null when it is the list named id; else hangs
  // a new empty list of that name and width 3 pixels below the bar (which must exist) under
  // the pressed button and returns it, ready for its rows.
  static SubMenuPanelPtr Toggle(CanvasSelectionControl& control, const char* id,
                                const FlatUIObject& button, int width);
};
