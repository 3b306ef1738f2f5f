#pragma once
// How a page item makes its editing control: the controls belong to the canvas layer, above
// this one, which fills these makers at start-up. While a maker is empty the item answers
// no control.

#include <functional>
#include <memory>

#include "pages/ICanvasItem.h"

class CanvasText;
class DropZone;
class ImageFrame;

struct PageItemControls {
  // The frame's control: no resize handles, a border of 4 pixels in the selection colour.
  std::function<CanvasSelectionControlPtr(const std::shared_ptr<ImageFrame>&)> mForFrame;
  std::function<CanvasSelectionControlPtr(const std::shared_ptr<CanvasText>&)> mForText;
  std::function<CanvasSelectionControlPtr(const std::shared_ptr<DropZone>&)> mForZone;

  static PageItemControls& Instance();
};
