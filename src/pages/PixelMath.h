#pragma once
// The conversions and divisions the layouts build pixels with. Every conversion to an integer
// saturates (NaN gives 0) and a division by zero gives 0, so a zone of zero-size frames, zero
// spacing or missing images still lays out instead of producing undefined values.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace pixel {

// Drops the fraction (towards zero), clamped to the 32-bit range; NaN gives 0.
inline std::int32_t Whole(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Nearest whole number, halves away from zero; stays a double.
inline double Rounded(double v) { return std::round(v); }

// a / b, or 0 when b is 0 or the quotient is not a finite number.
inline double Divide(double a, double b) {
  if (b == 0) return 0;
  double q = a / b;
  return std::isfinite(q) ? q : 0;
}

// The one-pixel fix-up: step from item to item, each giving up (or gaining) one pixel, until
// the mismatch is gone; a mismatch above 1000 pixels is left alone.
template <typename Items, typename Step>
void SpreadPixels(double mismatch, const Items& items, Step step) {
  std::int64_t d = Whole(mismatch);
  if (std::abs(d) > 1000 || items.empty()) return;
  while (d != 0) {
    for (auto* item : items) {
      if (d == 0) break;
      int e = d > 0 ? 1 : -1;
      step(*item, e);
      d -= e;
    }
  }
}

}  // namespace pixel
