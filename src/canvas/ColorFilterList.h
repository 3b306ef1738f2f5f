#pragma once
// The colour-filter drop-down that the drop-zone and image-frame controls hang under their
// filter button, and the two edits its rows make: a filter for a whole zone (and the look
// edited with it) or for one frame. Each row carries the filter it writes, so a translated
// or repeated caption can never pick the wrong one. Nothing is recoloured here: the edits
// write the value and drop the cached pictures, and the next paint applies the filter.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "foundation/CanvasEnums.h"

class CanvasSelectionControl;
class DropZone;
class FlatUIObject;
class ImageFrame;
class StampraLook;

class ColorFilterList {
 public:
  using Filter = GlobalDefs::EnumRecolorType;
  // What a row press hands its control: the filter the row stands for.
  using Choose = std::function<void(Filter filter)>;

  struct Row {
    std::string (*caption)();  // the row's caption, in the user's language
    Filter filter;             // the value the row writes
  };

  static constexpr const char* kIdString = "ColorFilter";
  static constexpr int kWidth = 160;

  // The rows offered, top to bottom. "Black & White 4" is not among them.
  static const std::vector<Row>& Rows();
  // The filter a caption names, "Black & White 4" included; None for any other text.
  static Filter FilterOfCaption(const std::string& caption);

  // The filter button's press: closes the control's filter list when it is the open
  // drop-down, else opens a fresh one under the pressed button of the control's bar (which
  // must exist), replacing any other drop-down. With liftAboveHost, a list that would reach
  // below the host's bottom edge hangs above the bar instead. Returns whether a list is open.
  static bool Toggle(CanvasSelectionControl& control, const FlatUIObject& button, Choose choose,
                     bool liftAboveHost);

  // A row press on a zone's list: one undo point keyed by the zone, the list closed, every
  // frame back to showing the zone's filter, the look (may be null) and the zone set.
  static void ApplyToZone(CanvasSelectionControl& control, DropZone& zone, StampraLook* look,
                          Filter filter);
  // A row press on a frame's list: an undo point of its own, the list closed, the frame's
  // own filter set, the frame and the control repainted.
  static void ApplyToFrame(CanvasSelectionControl& control, ImageFrame& frame, Filter filter);
};
