#pragma once
// What every item of a page offers the design canvas: drop zones, image frames and texts.
//
// Units: whole canvas pixels; a frame's box is relative to its zone's top-left corner (the
// canvas subtracts the zone's corner before asking a frame). Order: on each paint the canvas
// walks the page's children first to last and calls SetParentCanvas with itself and then
// Draw, so the last child lies on top; hit tests walk them last to first. Items hold their
// canvas weakly: the canvas holds the page that holds them. Main thread only.

#include <cstdint>
#include <memory>

#include "pages/IPageCanvas.h"
#include "platform/Graphics.h"
#include "platform/Point.h"

// The editing control of an item; the canvas layer defines and makes it.
class CanvasSelectionControl;
using CanvasSelectionControlPtr = std::shared_ptr<CanvasSelectionControl>;

class ICanvasItem {
 public:
  static constexpr std::int32_t kDropZone = 0;
  static constexpr std::int32_t kImageFrame = 1;
  static constexpr std::int32_t kText = 3;

  virtual ~ICanvasItem() = default;

  virtual std::int32_t CanvasItemType() const = 0;
  // Whether the point lies on the item; left and top edges belong to it, right and bottom
  // do not.
  virtual bool Contains(int x, int y) const = 0;
  // Paints the item; exportMode is set while the canvas renders a page off screen. Zones and
  // frames take what else they need from their canvas (IPageCanvas::DrawHost); an item that
  // no canvas shows draws nothing.
  virtual void Draw(plat::Graphics& g, bool exportMode) { (void)g, (void)exportMode; }

  // The canvas that shows the item; null when none does or it is gone.
  virtual IPageCanvasPtr GetParentCanvas() const = 0;
  virtual void SetParentCanvas(const IPageCanvasPtr& canvas) = 0;
  // Left and top, width and height, with the fractions dropped.
  virtual plat::Point GetPosition() const = 0;
  virtual plat::Point GetSize() const = 0;
  virtual void SetPosition(std::int32_t x, std::int32_t y) = 0;
  // Where SetPosition(x, y) would put the item, as GetPosition would then read it, without
  // moving it: an item kept inside its canvas stops at the edge.
  virtual plat::Point PositionFor(std::int32_t x, std::int32_t y) const { return {x, y}; }
  virtual void SetSize(std::int32_t w, std::int32_t h) = 0;
  virtual void SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w,
                                  std::int32_t h) = 0;
  // A new editing control for the item, which the caller owns; null while the canvas layer
  // has registered no maker (PageItemControls).
  virtual CanvasSelectionControlPtr GetUiControls() = 0;
  // Drops what the item caches of its drawing and asks its canvas to repaint.
  virtual void Invalidate() = 0;
};
using ICanvasItemPtr = std::shared_ptr<ICanvasItem>;
