#pragma once
// Whole-picture work on the transparency of a picture that is too slow pixel by pixel.

#include <QRect>

#include "platform/Picture.h"

namespace plat::PictureAlpha {

// Multiplies every pixel's coverage by alpha / 255 (255 changes nothing, 0 makes the
// picture invisible). A null picture is left alone.
void MultiplyCoverage(Picture& picture, int alpha);
// Paints every pixel in the colour, transparency included, keeping its coverage: ink drawn
// in any opaque colour takes the colour. A null picture is left alone.
void TintCoverage(Picture& picture, Color color);
// The smallest rectangle holding every pixel that is not fully transparent; an empty
// rectangle when there is none.
QRect CoveredBounds(const Picture& picture);

}  // namespace plat::PictureAlpha
