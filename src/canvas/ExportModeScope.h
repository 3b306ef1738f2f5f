// Draws a canvas for a picture that leaves the screen for as long as the scope lives, then
// puts the canvas's export flag back as it was however the rendering ends (an exception from
// a renderer included), so the screen never stays in export mode.
//
// The canvas must outlive the scope; one scope per rendering, never copied.

#pragma once

#include "canvas/KorvoCanvas.h"

class ExportModeScope final {
 public:
  explicit ExportModeScope(KorvoCanvas& canvas) : mCanvas(canvas), mSaved(canvas.ExportMode) {
    mCanvas.ExportMode = true;
  }
  ~ExportModeScope() { mCanvas.ExportMode = mSaved; }
  ExportModeScope(const ExportModeScope&) = delete;
  ExportModeScope& operator=(const ExportModeScope&) = delete;

 private:
  KorvoCanvas& mCanvas;  // the canvas being rendered
  bool mSaved;           // the flag before the rendering
};
