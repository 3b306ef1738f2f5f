#pragma once
// Buttons and navigation items draw tinted pictures as their shape in one flat colour: a
// new picture of the same size filled with the colour, made opaque, and given the picture's
// own transparency. The picture itself is never changed.

#include "platform/Color.h"
#include "platform/Picture.h"

namespace plat {

// Null for a null or empty picture.
PicturePtr Silhouette(const PicturePtr& picture, Color color);

}  // namespace plat
