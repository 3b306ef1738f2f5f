#pragma once
// One guide line of a canvas: drawn over the page while guides are shown and offered as a
// snap target to dragged items. Made only through HorizontalGuide and VerticalGuide.

#include <cstdint>

class CanvasGuideLine {
 public:
  // Its y for a horizontal line, its x for a vertical one, in canvas pixels (the work
  // area's offset included).
  std::int32_t PosPixels = 0;
  // PosPixels over the extent the line was made with.
  double PosPercent = 0;

  bool Horizontal() const { return mHorizontal; }
  void SetHorizontal(bool value) { mHorizontal = value; }
  bool Vertical() const { return !mHorizontal; }
  void SetVertical(bool value) { mHorizontal = !value; }

  friend CanvasGuideLine HorizontalGuide(std::int32_t position, std::int32_t extent);
  friend CanvasGuideLine VerticalGuide(std::int32_t position, std::int32_t extent);

 private:
  CanvasGuideLine(std::int32_t position, std::int32_t extent, bool horizontal);

  bool mHorizontal = true;
};

// A horizontal guide at y = position; extent is the canvas's height.
CanvasGuideLine HorizontalGuide(std::int32_t position, std::int32_t extent);
// A vertical guide at x = position; extent is the canvas's width.
CanvasGuideLine VerticalGuide(std::int32_t position, std::int32_t extent);
