#pragma once
// The lock icon of the line-count rows: a white silhouette of the closed or open lock on a
// transparent ground, 20 x 20 pixels. The glyph picture is scaled (up or down) so that its
// longer side is 20 pixels and centred in the square. Without the glyph picture the icon is
// fully transparent. Main thread only.

#include "platform/Picture.h"

class LockGlyph {
 public:
  static constexpr int kSide = 20;

  // A new picture each call, so that its holder may draw on it.
  static plat::PicturePtr Make(bool locked);
};
