#pragma once
// The alignment drop-down of a zone control's bar and the edit its rows make: the canvas
// moves the zone to the left end, the middle or the right end of the free space around it
// and centres it vertically there. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "pages/DropZone.h"

class CanvasSelectionControl;
class FlatUIObject;

class AlignmentList {
 public:
  enum class Side { Center, Left, Right };
  // What a row press hands its control: the side the row stands for.
  using Choose = std::function<void(Side side)>;

  struct Row {
    std::string (*caption)();  // the row's caption, in the user's language
    Side side;
  };

  static constexpr const char* kIdString = "Alignment";
  static constexpr int kWidth = 160;

  // ---- captions, in the user's language
  static std::string kAlignCenter();
  static std::string kAlignLeft();
  static std::string kAlignRight();

  // The rows, top to bottom.
  static const std::vector<Row>& Rows();

  // The alignment button's press: closes the control's alignment list when it is open, else
  // opens a fresh one under the pressed button. Returns whether a list is open.
  static bool Toggle(CanvasSelectionControl& control, const FlatUIObject& button, Choose choose);

  // The undo key of aligning the zone to a side: its id text and the action word.
  static std::string UndoKey(const DropZone& zone, Side side);

  // A row press: an undo point keyed by the zone and the side, the list closed, and the
  // zone aligned by the canvas that shows it (which makes the zone's control follow).
  static void ApplyToZone(CanvasSelectionControl& control, const DropZonePtr& zone, Side side);
};
