#pragma once
// The EXIF orientation of a photograph: how the camera held it, as a number from 1 to 8.
// Cameras store the pixels as the sensor read them and record how to turn them upright:
//   1 upright              2 mirrored left to right    3 turned half round   4 mirrored top to
//   bottom 5 mirrored along the   6 stored turned a quarter   7 mirrored along the  8 stored turned
//   a quarter
//     main diagonal          anticlockwise               other diagonal        clockwise
// 5 to 8 swap width and height. An EXIF block that is missing, cut short or holds another
// value counts as upright: a damaged tag must not stop a photograph from importing.
// Stateless; safe to call from any thread.

#include <QByteArray>
#include <QSize>

#include "platform/Picture.h"

namespace plat {

class ExifOrientation {
 public:
  static constexpr int kUpright = 1;

  // The orientation tag of the first image directory of an APP1 payload starting
  // "Exif\0\0" (or of bare TIFF data), either byte order.
  static int FromExif(const QByteArray& exif);
  // True when turning the picture upright swaps its width and height (5 to 8).
  static bool SwapsSides(int orientation);
  // The size of the stored picture once upright.
  static QSize Upright(QSize stored, int orientation);
  // Turns the stored picture upright, in place; leaves it as it is for 1 and unknown values.
  static void Apply(Picture& picture, int orientation);
};

}  // namespace plat
