#include "toolkit/LinkText.h"

LinkText::LinkText(const std::string& text, double size, const std::string& font)
    : FlatUILabel(text, size, font) {
  MouseCursor = plat::Cursor::PointingHand();
}

bool LinkText::HandleMouseDown(int, int) {
  OnAction.Raise();
  return true;
}
