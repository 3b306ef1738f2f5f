#pragma once
// The editing control that a selected page item puts on the canvas: a child widget of the
// canvas that follows its item. The controls themselves derive from it; the canvas only adds,
// closes and re-places them.

#include <memory>

#include "pages/IOverlayControl.h"
#include "toolkit/FlatUIObject.h"

class CanvasSelectionControl : public FlatUIObject, public IOverlayControl {
 public:
  // Places the control over its item again; the base has nothing to place.
  void ResyncPosition() override {}
};
using CanvasSelectionControlPtr = std::shared_ptr<CanvasSelectionControl>;
