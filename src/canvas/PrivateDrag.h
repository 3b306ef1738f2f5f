#pragma once
// The drags this application runs between its own views: images from the thumbnail grid and
// an image frame carried out of a page. The dragged objects wait in the project manager; the
// drag item only names the kind, under a private data type whose payload identifies this
// process. A drag from another program (a plain text "DraggedImages" included) or from
// another running copy of the application is of no kind, so it can never make a view take
// the stale objects the project manager still holds.
//
// A view that starts such a drag clears the project manager's payload when the drag ends.

#include "platform/DragItem.h"

class FlatUIObject;

class PrivateDrag {
 public:
  enum class Kind { None, Images, ImageFrame };

  static constexpr const char* kImagesType = "application/x-korvo-dragged-images";
  static constexpr const char* kImageFrameType = "application/x-korvo-dragged-image-frame";

  // Marks the item as a drag of the kind started by this process.
  static void Mark(plat::DragItem& item, Kind kind);
  // The kind of a drag this process started; None for every other drag.
  static Kind Of(const plat::DragItem& item);
  // Has the widget take both private kinds.
  static void AcceptOn(FlatUIObject& widget);
};
