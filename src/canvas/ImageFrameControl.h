#pragma once
// The editing control of a selected image frame; it learns the canvas that shows the frame.

#include <memory>

#include "canvas/CanvasSelectionControl.h"

class KorvoCanvas;

class ImageFrameControl : public CanvasSelectionControl {
 public:
  // The canvas showing the frame, set by the canvas when it adds the control.
  std::weak_ptr<KorvoCanvas> IFrameCanvas;
};
using ImageFrameControlPtr = std::shared_ptr<ImageFrameControl>;
