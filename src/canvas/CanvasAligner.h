#pragma once
// Where aligning or centring puts a page item: against the left or right edge of the free
// space around it, or in its middle, and always in its vertical middle. The free space is
// the page's work area, narrowed by the cut inset (vertically always, horizontally only when
// centring, and then on the sides the page has a cut), by the neighbouring items that lie
// wholly beside, above or below the item, and on a double album page by the fold.
//
// Units are canvas pixels; neighbours are whole-pixel boxes. The canvas gathers the inputs,
// moves the item with the answer and records no undo step (its callers do).

#include <optional>
#include <string>
#include <vector>

#include "platform/Point.h"
#include "platform/Rect.h"

class CanvasAligner {
 public:
  enum class Mode { Left, Right, Center };
  // Which sides of the work area a centring keeps the cut inset from.
  enum class CutSides { Both, LeftOnly, RightOnly };

  struct Situation {
    plat::Rect Item;      // the item's box now
    plat::Rect WorkArea;  // the page's rectangle in the canvas
    int CutInset = 0;     // the page's trim line in canvas pixels
    CutSides Cut = CutSides::Both;
    // Every item that may limit the free space, the aligned item itself included (it never
    // limits itself while its size is positive).
    std::vector<plat::Rect> Neighbours;
    // The fold of a double page, a canvas x; none on other pages.
    std::optional<double> Fold;
  };

  // The mode named by the editing controls' texts; none for any other text.
  static std::optional<Mode> ModeFromText(const std::string& text);

  // The item's new top-left corner, each coordinate truncated to a whole pixel.
  static plat::Point Place(const Situation& situation, Mode mode);
};
