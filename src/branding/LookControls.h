#pragma once
// The editing controls of a look's own objects, made by the editors' layer: a text line,
// the logo and the colour bar. Each editor fills its entries when it is installed; while
// one is empty a hit on that object selects nothing and its guides are not drawn.

#include <functional>
#include <memory>

#include "canvas/CanvasSelectionControl.h"
#include "pages/StampraLook.h"

class KorvoCanvas;

struct LookControls {
  using ControlPtr = std::shared_ptr<CanvasSelectionControl>;

  // A new control for the look's text, its logo or its colour bar on the canvas.
  std::function<ControlPtr(KorvoCanvas&, const StampraLookPtr&, const StampraTextPtr&)> mForText;
  std::function<ControlPtr(KorvoCanvas&, const StampraLookPtr&)> mForLogo;
  std::function<ControlPtr(KorvoCanvas&, const StampraLookPtr&)> mForBar;
  // Whether the canvas's selection control edits the logo; which text it edits, or null.
  std::function<bool(const CanvasSelectionControl&)> mEditsLogo;
  std::function<const StampraText*(const CanvasSelectionControl&)> mEditedText;

  static LookControls& Instance();
};
