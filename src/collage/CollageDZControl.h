#pragma once
// The editing control of a collage's one drop zone. The collage view adds it to the
// collage canvas for the page's zone and look, binds it again to the zone after a layout
// alternative was chosen and to the new look after a style was chosen.
//
// It is the drop-zone control with three changes: it draws no border and no handles and
// takes no press, so the zone is never moved or resized by hand; it always covers the
// whole canvas, whatever the zone's own rectangle; and its bar holds six of the drop-zone
// control's buttons (ratio, edit externally, shuffle, background, colour filter, edit), so
// the zone is never deleted, re-layered, aligned or switched between fit and fill. The
// buttons' actions, drop-downs, undo steps and CanvasSizeChanged are the drop-zone
// control's.
//
// While a drop-down is open the control stays where it is when asked to follow the canvas,
// so the panel does not jump under the user's pointer; a release on the bar spans it over
// the canvas again, since the edit may have changed the canvas's size. Zone and look are
// held weakly. Main thread only.

#include <memory>

#include "canvas/DropZoneControl.h"

class CollageDZControl final : public DropZoneControl {
 public:
  // ---- construction
  // A control for the zone and the look, spanning the zone's canvas at once.
  CollageDZControl(const DropZonePtr& zone, const StampraLookPtr& look);

  // ---- placement
  // Spans the control over the whole canvas, unless a drop-down is open; nothing while the
  // zone is gone or on no canvas.
  void ResyncPosition() override;

 protected:
  void AddMenuItems() override;

 private:
  // Force spans the control even while a drop-down is open.
  enum class Span { UnlessDropDown, Always };
  void ResyncPosition(Span span);
  // The bar passed a release on to one of its children; the action has run.
  void OnMenuChildMouseUp(int x, int y);
};

using CollageDZControlPtr = std::shared_ptr<CollageDZControl>;
