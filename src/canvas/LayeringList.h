#pragma once
// The layering drop-down of a control's bar and the stacking-order edit its rows make. A
// page's zones and texts share one stacking order, the order of the page's Children (the
// last is drawn on top), so an item moves past zones and texts alike. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "pages/ICanvasItem.h"

class CanvasSelectionControl;
class DropZone;
class FlatUIObject;

class LayeringList {
 public:
  enum class Move { Forward, Backward, ToFront, ToBack };
  // What a row press hands its control: the move the row stands for.
  using Choose = std::function<void(Move move)>;

  struct Row {
    std::string (*caption)();  // the row's caption, in the user's language
    Move move;
  };

  static constexpr const char* kIdString = "Layering";
  static constexpr int kWidth = 160;

  // The rows, top to bottom.
  static const std::vector<Row>& Rows();

  // The layering button's press: closes the control's layering list when it is open, else
  // opens a fresh one under the pressed button. Returns whether a list is open.
  static bool Toggle(CanvasSelectionControl& control, const FlatUIObject& button, Choose choose);

  // Moves the item within the stacking order. Returns false and changes nothing when the
  // item is not among the children or already at the end it would move towards; otherwise
  // runs beforeMove (may be empty) and then moves it.
  static bool Reorder(std::vector<ICanvasItemPtr>& children, const ICanvasItem& item, Move move,
                      const std::function<void()>& beforeMove = {});

  // A row press on a zone's list: the list closed and, when the zone can move, an undo point
  // of its own, the move, and the zone redrawn with the page's thumbnail dropped.
  static void ApplyToZone(CanvasSelectionControl& control, DropZone& zone, Move move);
};
