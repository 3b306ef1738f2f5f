#include "canvas/CanvasGuideLine.h"

CanvasGuideLine::CanvasGuideLine(std::int32_t position, std::int32_t extent, bool horizontal)
    : PosPixels(position),
      // Nothing reads the fraction of a guide made without an extent; keep it finite.
      PosPercent(extent == 0 ? 0.0 : static_cast<double>(position) / extent),
      mHorizontal(horizontal) {}

CanvasGuideLine HorizontalGuide(std::int32_t position, std::int32_t extent) {
  return CanvasGuideLine(position, extent, true);
}

CanvasGuideLine VerticalGuide(std::int32_t position, std::int32_t extent) {
  return CanvasGuideLine(position, extent, false);
}
