#pragma once
// One step of moving or resizing a page item by hand, worked out without touching the item:
// whether the request is a move or a resize, the snaps of a drop zone's edges and centre to
// the other zones' edges (plain and pushed out by that zone's spacing) and to guide lines,
// and the clamp into the work area. The canvas gathers the inputs, applies the result through
// the item's own setters and keeps no state between steps.
//
// Units are canvas pixels. Candidates are tried in the order they are built (zone by zone in
// page order, each zone's aligned edge before its spacing edge, every zone before any guide):
// the first one in reach wins, not the nearest.

#include <cstddef>
#include <optional>
#include <vector>

#include "canvas/CanvasGuideLine.h"
#include "platform/Rect.h"

class CanvasSnapper {
 public:
  // How far, in canvas pixels, an edge or centre reaches for a candidate (inclusive).
  static constexpr double kSnapDistance = 7;

  // Another drop zone of the page, a snap candidate.
  struct Neighbour {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    double SpacingPixels = 0;  // its image spacing times the canvas's MinWH
  };

  struct Request {
    double X = 0;  // left edge asked for
    double Y = 0;  // top edge asked for
    double W = 0;
    double H = 0;
  };

  struct Situation {
    plat::Rect Current;   // the item's box now, whole pixels
    plat::Rect WorkArea;  // the page's rectangle in the canvas
    // Whether edges snap at all: a drop zone dragged without Control or Option held.
    bool Snapping = false;
    std::vector<Neighbour> Zones;         // in page order, without the dragged zone
    std::vector<CanvasGuideLine> Guides;  // empty while guides are hidden
  };

  // Which of the item's setters the result goes through.
  enum class Write { Nothing, Position, Size, PositionAndSize };

  struct Result {
    Write What = Write::Nothing;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    // Whether the dragged zone's temporary spacing starts afresh (only while snapping).
    bool ResetsSpacing = false;
    // The zone (index into Situation::Zones) whose spacing the dragged zone takes over;
    // a vertical snap's zone replaces a horizontal one's.
    std::optional<std::size_t> SpacingFrom;
  };

  static Result Step(const Situation& situation, const Request& request);
};
