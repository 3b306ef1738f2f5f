#pragma once
// The navigation widgets draw tinted pictures as their shape in one flat colour: a new
// picture of the same size filled with the colour and given the picture's transparency.
// The picture itself is never changed.

#include "platform/Color.h"
#include "platform/Picture.h"

// Null for a null picture.
plat::PicturePtr Silhouette(const plat::PicturePtr& picture, plat::Color color);
