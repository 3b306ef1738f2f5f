/*
 * Works out page proportions from pixel sizes and edge trims, with fixed results where a side is
 * zero.
 */
#include "album/PageGeometry.h"

#include <algorithm>

double PageGeometry::OfShorterSide(double pixels, std::int32_t width, std::int32_t height,
                                   double fallback) {
  const std::int32_t shorter = std::min(height, width);
  if (shorter <= 0) return fallback;
  // 30 pixels on a 3000 by 2400 page give 30 / 2400 = 0.0125.
  return pixels / shorter;
}

EdgeTrims PageGeometry::SingleTrims(std::ptrdiff_t pos, std::ptrdiff_t last, double trim) {
  if (pos == last) return {trim, 0};
  return {0, trim};
}

double PageGeometry::CenterLine(EdgeTrims trims, std::int32_t dpi, std::int32_t width) {
  if (width == 0) return 0.5;
  // A left trim of 0.125 at 300 dpi and width 3000 gives 0.5 + 37.5 / 6000 = 0.50625; the 64-bit
  // factor keeps the doubled width from overflowing.
  return 0.5 + ((trims.Left - trims.Right) * dpi) / static_cast<double>(std::int64_t{2} * width);
}
