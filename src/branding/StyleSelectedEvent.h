#pragma once
// Fired by a style tile when it is pressed: the module view designing a page takes the
// style over. Delivered at once on the main thread; the listener copies the look before
// using it, so the tile's own look is never edited.

#include "foundation/EventObject.h"
#include "pages/StampraLook.h"

class StyleSelectedEvent final : public EventObject {
 public:
  static constexpr const char* kType = "StyleSelectedEvent";

  StyleSelectedEvent(StampraLookPtr look, bool personal)
      : EventObject(kType), Look(std::move(look)), Personal(personal) {}

  StampraLookPtr Look;    // the tile's own look, not a copy
  bool Personal = false;  // a personal style (applied whole) or a default one
};
