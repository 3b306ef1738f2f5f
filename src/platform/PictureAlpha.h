#pragma once
// Whole-picture work on the transparency of a picture that is too slow pixel by pixel.

#include "platform/Picture.h"

namespace plat::PictureAlpha {

// Multiplies every pixel's coverage by alpha / 255 (255 changes nothing, 0 makes the
// picture invisible). A null picture is left alone.
void MultiplyCoverage(Picture& picture, int alpha);

}  // namespace plat::PictureAlpha
