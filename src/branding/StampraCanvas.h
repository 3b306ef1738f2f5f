#pragma once
// The branding module's canvas: shows one branded page. Once opened in a widget tree a
// press selects the look's logo, texts and colour bar, never the page's zone or frame, and
// no image can be dropped on it, so the page keeps its one image. A canvas only drawn off
// screen (style previews, batch export) is never opened and keeps the design canvas's
// settings. Looks size their elements by two thirds of its longer side.

#include <memory>

#include "canvas/KorvoCanvas.h"
#include "images/Image.h"

class StampraCanvas;
using StampraCanvasPtr = std::shared_ptr<StampraCanvas>;

class StampraCanvas : public KorvoCanvas {
 public:
  // The image of the first frame of the page's first child when that is a drop zone;
  // worked out at every read. Null without a page, zone, frame or image in the project.
  ImagePtr Image() const;

 protected:
  void HandleOpen() override;
};
