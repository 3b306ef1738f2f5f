#pragma once
// The arithmetic that album pages share for their geometry, apart from any album or page so
// that it can be checked number by number.

#include <cstddef>
#include <cstdint>

struct EdgeTrims {
  double Left = 0;   // inches
  double Right = 0;  // inches
};

class PageGeometry {
 public:
  // A length in pixels as a fraction of the shorter side; the fallback for a page that has
  // no extent (a cover with neither picture nor cover size).
  static double OfShorterSide(double pixels, std::int32_t width, std::int32_t height,
                              double fallback);
  // The cuts of a single page at position `pos` (-1: not in the list) of a list whose last
  // index is `last`: the last page is cut on its left edge only, any other on its right.
  static EdgeTrims SingleTrims(std::ptrdiff_t pos, std::ptrdiff_t last, double trim);
  // The fold as a fraction of the width: the middle, moved by half the difference of the
  // cuts; the middle for a page without width.
  static double CenterLine(EdgeTrims trims, std::int32_t dpi, std::int32_t width);
};
