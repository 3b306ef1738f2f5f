#pragma once
// Picture effects used for drop shadows, recolouring, tilt correction and text pictures.
// Every function leaves its source untouched and returns a new picture; a null or empty
// source gives a null result.

#include "platform/Color.h"
#include "platform/Picture.h"

namespace plat::ImageEffects {

// Rotates by an angle in degrees (positive is counter-clockwise) into a new picture that
// holds the whole rotated source, centred; the uncovered corners take the background colour
// (a colour with transparency 255 leaves them invisible). Two pictures of the same size
// rotated by the same angle give results of the same size. Any angle but a quarter turn is
// resampled smoothly: tilted frames end up in prints, where jagged edges show.
PicturePtr Rotate(const Picture& source, double degrees, Color background);

// The smallest rectangle holding every pixel whose colour differs from trimColor (compared
// on red, green and blue), grown by edgePixels on each side; null when every pixel is of
// the trim colour.
PicturePtr Trim(const Picture& source, Color trimColor, int edgePixels = 0);

// Separable Gaussian blur with a radius in whole pixels; radius < 1 gives a copy.
PicturePtr GaussianBlur(const Picture& source, int radius);

enum class GreyKind {
  BT601,     // ITU-R BT.601 weights
  BT709,     // ITU-R BT.709 weights
  Average,   // (R + G + B) / 3
  Weighted,  // (3R + 4G + 2B) / 9
};
PicturePtr Greyscale(const Picture& source, GreyKind kind);

// Sepia tone; intensity 10 to 55 (values outside are clamped).
PicturePtr Sepia(const Picture& source, int intensity);

PicturePtr FlipHorizontal(const Picture& source);

}  // namespace plat::ImageEffects
