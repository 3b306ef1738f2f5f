#pragma once
// What the menus need of the album designer view beyond its canvas: its page planner and
// the two duplicate commands. The album module's view implements this beside
// CanvasModuleView; the menus find it in the main window's view of module 0.

#include "toolkit/FlatUIObject.h"

class IAlbumDesigner {
 public:
  virtual ~IAlbumDesigner() = default;

  // The planner of the album's pages; null until built.
  virtual FlatUIObjectPtr Planner() const = 0;
  // The planner has a page selected (its selected tile index lies within its tiles).
  virtual bool PlannerHasSelectedPage() const = 0;
  // Copies the drop zone selected on the canvas, with empty frames; nothing without one.
  virtual void DuplicateDropZone() = 0;
  // Copies the double-page spread selected in the planner, with empty frames; nothing
  // without one.
  virtual void DuplicateSpread() = 0;
};
