#include "album/AlbumVovovodaView.h"

bool AlbumVovovodaView::HandleKeyDown(const std::string& key) {
  (void)key;
  return false;
}
