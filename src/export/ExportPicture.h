#pragma once
// The steps both writers take before encoding: flattening a picture with transparent pixels
// onto an opaque white one, and the colour conversion of the result. A picture the caller
// still holds is never written to; a flattened copy, or a picture handed over that nobody
// else holds, is converted where it lies, which saves a second picture of its size.

#include <QByteArray>

#include "platform/Picture.h"

class ExportPicture {
 public:
  // The picture ready to encode: flattened when some pixel is not opaque, then converted
  // from `from` to `to`. Equal profiles, or a profile that is empty or cannot be read, leave
  // the colours as they are. Null when no transform between the two can be built.
  static plat::PicturePtr ForEncoding(plat::PicturePtr picture, const QByteArray& from,
                                      const QByteArray& to);
  // Whether no pixel has colour: red, green and blue no more than kGreyStep apart in each.
  // A grey photograph's pixels are, also once scaled; a coloured logo, text or bar drawn
  // over it is not.
  static bool Neutral(const QImage& image);
  // How far apart a grey's channels may lie, from rounding in the colour conversion.
  static constexpr int kGreyStep = 1;

 private:
  static bool Opaque(const QImage& image);
  // The picture over opaque white when some pixel is not opaque, else the picture itself.
  static plat::PicturePtr Flatten(const plat::PicturePtr& picture);
};
