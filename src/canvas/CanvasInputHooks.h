#pragma once
// What the canvas's pointer input reaches through layers above it: the branding look's
// editing controls for its own objects and the image preview window. The application
// fills these at start-up; while one is empty the canvas acts as if nothing was hit or
// opened (a double-click then goes to the owner).

#include <functional>
#include <memory>

#include "canvas/CanvasSelectionControl.h"

class Image;
class KorvoCanvas;
class StampraLook;

struct CanvasInputHooks {
  // A new editing control for the look's text line, logo or colour bar under the point
  // (canvas pixels), or null when none lies there.
  std::function<CanvasSelectionControlPtr(KorvoCanvas& canvas, StampraLook& look, int x, int y)>
      mLookControlAt;
  // Shows the image's proxy picture modally within the main window; returns once closed.
  std::function<void(const std::shared_ptr<Image>& image)> mShowImagePreview;

  static CanvasInputHooks& Instance();
};
