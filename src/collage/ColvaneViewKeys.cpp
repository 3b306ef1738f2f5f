// The collage view's keyboard commands.

#include "collage/ColvaneView.h"

bool ColvaneView::HandleKeyDown(const std::string& key) {
  (void)key;
  return false;
}
