#pragma once
// A tool-bar grip: while the user drags it, each mouse step that moved is reported as
// HandleDragged with its distance from the previous step (dx, dy), and the release, inside
// or outside, as HandleReleased. The toolkit measures each step in the handle's coordinates
// after any move its owner made for the previous one, so an owner that moves the handle by
// each step follows the pointer without drift. The handle keeps one colour under the
// pointer and while pressed, and shows the open-hand cursor. Main thread only.

#include <memory>

#include "canvas/MiniMenuButton.h"

class MiniMenuDragHandle final : public MiniMenuButton {
 public:
  // ---- construction
  // Nominal size, scaled like every button; the owner sets the icon and tooltip.
  MiniMenuDragHandle(int width, int height);

  // ---- events that owners bind
  Event<void(int dx, int dy)> OnHandleDragged;  // a drag step that moved
  Event<void()> OnHandleReleased;               // the end of the drag

 protected:
  void HandleMouseDrag(int x, int y) override;
  void HandleButtonMouseUp(int x, int y) override;
};

using MiniMenuDragHandlePtr = std::shared_ptr<MiniMenuDragHandle>;
