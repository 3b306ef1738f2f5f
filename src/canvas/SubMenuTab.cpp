/*
 * Raises the press with its coordinates, then reports it as handled.
 */
#include "canvas/SubMenuTab.h"

bool SubMenuTab::HandleMouseDown(int x, int y) {
  OnMouseDown.Raise(x, y);
  return true;
}
