#pragma once
// An on-canvas editing control attached to a page item, as the item sees it: the item tells
// it to follow whenever its box moves or changes size. The canvas layer implements it.

class IOverlayControl {
 public:
  virtual ~IOverlayControl() = default;
  // Places the control over its item again.
  virtual void ResyncPosition() = 0;
};
