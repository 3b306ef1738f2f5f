#pragma once
// What an editor row that writes a drop zone itself (the advanced layout editor) needs of the
// canvas that shows the zone. The design canvas implements it; the row holds it weakly, as
// the canvas owns the controls that own the row.

#include "pages/DropZone.h"
#include "pages/ZoneCanvas.h"

class IZoneEditingCanvas {
 public:
  virtual ~IZoneEditingCanvas() = default;

  // What the zone's layout reads of the canvas now (its DynamicHeightMode among it).
  virtual ZoneCanvas LayoutCanvas() const = 0;
  // The zone changed: mark its layout invalid, drop its composed pictures, repaint it and
  // clear the page's cached thumbnail.
  virtual void InvalidateZone(DropZone& zone) = 0;
};
