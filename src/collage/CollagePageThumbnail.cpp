/*
 * Passes presses on to the tile's owner and paints the page's cached picture, if any.
 */
#include "collage/CollagePageThumbnail.h"

bool CollagePageThumbnail::HandleMouseDown(int, int) {
  OnAction.Raise();
  return true;
}

void CollagePageThumbnail::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (!Page) return;
  if (auto picture = Page->Thumbnail()) g.DrawPicture(picture, 0, 0);
}
