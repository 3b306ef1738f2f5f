#pragma once
// The guide lines of an album page on a canvas: cut lines, safe-zone lines, the fold or
// centre line, the horizontal centre line and, on a spread, the centre and inner safe-zone
// lines of each half. Pure arithmetic on the page's print geometry and the work area, so the
// positions can be checked without a canvas.

#include <cstdint>
#include <vector>

#include "canvas/CanvasGuideLine.h"
#include "platform/Rect.h"

struct AlbumGuides {
  // Which side of the page is bound into the album: it has no cut line.
  enum class Binding {
    None,       // a spread, a cover, or a single page whose album is not loaded
    LeftSide,   // the first single page (a right-hand page)
    RightSide,  // the last single page (a left-hand page)
  };

  // What the guides are worked out from.
  struct Geometry {
    std::int32_t Dpi = 0;        // print pixels per inch
    double TrimInches = 0;       // the cut inset
    double MarginInches = 0;     // the safe-zone inset
    std::int32_t PageWidth = 0;  // print pixels
    double CenterLine = 0.5;     // the fold, as a fraction of the width
    bool Spread = false;         // a double page: it gets the lines of its two halves
    Binding Bound = Binding::None;
  };

  // The guides in drawing order, positioned in canvas pixels inside the work area; the
  // canvas's width and height give each guide its fraction.
  static std::vector<CanvasGuideLine> Make(const Geometry& geometry, const plat::Rect& workArea,
                                           std::int32_t canvasWidth, std::int32_t canvasHeight);
};
