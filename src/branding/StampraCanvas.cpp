/*
 * Finds the image of the shown page on demand and narrows what can be selected once the canvas
 * opens.
 */
#include "branding/StampraCanvas.h"

#include "pages/DropZone.h"
#include "pages/ImageFrame.h"

ImagePtr StampraCanvas::Image() const {
  auto page = Page();
  if (!page || page->Children.empty()) return nullptr;
  auto zone = std::dynamic_pointer_cast<DropZone>(page->Children.front());
  if (!zone || zone->ImageFrames.empty() || !zone->ImageFrames.front()) return nullptr;
  return std::dynamic_pointer_cast<::Image>(zone->ImageFrames.front()->Image());
}

void StampraCanvas::HandleOpen() {
  // Set before the base opens, so that KorvoCanvas::HandleOpen already runs with these values.
  DragEnabled = false;
  CanSelectImages = false;
  CanSelectDirectChildren = false;
  CanSelectStampraObjects = true;
  KorvoCanvas::HandleOpen();
}
