#pragma once
// What a page item reads from and asks of the canvas that shows its page. The design canvas,
// a higher layer, implements it; items hold it weakly, because the canvas holds the page
// that holds them. Every call is made on the main thread.

#include <cstdint>
#include <memory>

#include "pages/ZoneDrawHost.h"
#include "platform/Rect.h"

class CanvasContent;

class IPageCanvas {
 public:
  virtual ~IPageCanvas() = default;

  // The page's rectangle inside the canvas, canvas pixels.
  virtual plat::Rect WorkArea() const = 0;
  // The canvas widget's own size, pixels.
  virtual std::int32_t CanvasWidth() const = 0;
  virtual std::int32_t CanvasHeight() const = 0;
  // The page's height follows its content (collage pages).
  virtual bool DynamicHeightMode() const = 0;
  // The page the canvas shows; null when it shows none.
  virtual std::shared_ptr<CanvasContent> ShownPage() const = 0;
  // Asks for a repaint and drops the shown page's cached thumbnail.
  virtual void InvalidatePage() = 0;
  // The same for one area of the canvas (canvas pixels), so an edit of one item repaints
  // only where that item lies. A canvas that repaints only as a whole repaints the whole.
  virtual void InvalidatePageArea(const plat::Rect& area);
  // What drawing a zone and its frames reads of the canvas, all but the layout values, which
  // the zone takes from its own binding. A plain canvas gives its size and its page's size.
  virtual ZoneDrawHost DrawHost() const;

  // The larger and the smaller side of the work area: the units of relative sizes.
  std::int32_t MaxWH() const;
  std::int32_t MinWH() const;
};
using IPageCanvasPtr = std::shared_ptr<IPageCanvas>;
