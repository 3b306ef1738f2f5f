#pragma once
// What drawing a zone and its frames reads from the canvas that shows them: the layout
// values, the drag highlights and the sizes the oversize warning compares. The canvas hands
// one out (IPageCanvas::DrawHost) whenever a bound zone draws; tests fill it by hand. The
// page's keyline is not here: zones read it through their canvas's page.

#include <cstdint>
#include <functional>

#include "pages/ZoneCanvas.h"
#include "platform/Color.h"
#include "platform/Picture.h"

class DropZone;
class ImageFrame;

struct ZoneDrawHost {
  ZoneCanvas Layout;  // what a layout run reads; its MinWH is the unit of every relative size
  // The zone that would take dropped images and the frame a dropped image would replace;
  // compared by identity only.
  const DropZone* HighlightedDZ = nullptr;
  const ImageFrame* HighlightedImage = nullptr;
  // The canvas widget's pixel size and the page's output size in pixels.
  std::int32_t CanvasWidth = 0;
  std::int32_t CanvasHeight = 0;
  double PageWidth = 0;
  double PageHeight = 0;
  bool AlbumOpen = false;  // the oversize warning applies only to albums
  // The "ViewFileNames" preference, asked for every frame composed; empty reads as false.
  std::function<bool()> ViewFileNames;
  plat::PicturePtr WarningIcon;  // drawn over frames whose image is too small for print
  // The pointer is resizing the zone: frames draw quick drafts, drawn again at its end.
  bool QuickFrames = false;
  // Frames draw from their images' thumbnails, never reading a larger picture: a page shown
  // as a preview or as the backdrop of a busy overlay, where reading a proxy or an original
  // per frame would hold the window for what a thumbnail shows as well.
  bool ThumbnailsOnly = false;
};
