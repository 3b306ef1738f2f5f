/*
 * Turns mouse drags into relative steps for the owner, measured from LastDragPoint.
 */
#include "canvas/MiniMenuDragHandle.h"

#include "platform/Cursor.h"

MiniMenuDragHandle::MiniMenuDragHandle(int width, int height) : MiniMenuButton(width, height) {
  MouseDownColor = NormalColor;
  MouseOverColor = NormalColor;
  MouseCursor = plat::Cursor::OpenHand();
}

void MiniMenuDragHandle::HandleMouseDrag(int x, int y) {
  // Without a previous point there is no distance to report.
  if (!LastDragPoint) return;
  const int dx = x - LastDragPoint->X;
  const int dy = y - LastDragPoint->Y;
  if (dx != 0 || dy != 0) OnHandleDragged.Raise(dx, dy);
}

// Replaces the base's hook, so OnMouseUp is not raised here.
void MiniMenuDragHandle::HandleButtonMouseUp(int, int) { OnHandleReleased.Raise(); }
