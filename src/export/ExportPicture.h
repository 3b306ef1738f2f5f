#pragma once
// The steps both writers take before encoding: flattening a picture with transparent pixels
// onto an opaque white one, and the colour conversion of the result. A picture the caller
// passed is never written to: a flattened copy is converted in place, anything else into a
// new picture.

#include <QByteArray>

#include "platform/Picture.h"

class ExportPicture {
 public:
  // The picture over opaque white when some pixel is not opaque, else the picture itself.
  static plat::PicturePtr Flatten(const plat::PicturePtr& picture);

  // The picture converted from `from` to `to`. Equal profiles, or a profile that is empty or
  // cannot be read, give the picture unchanged. Null when no transform between the two can
  // be built. `owned` says the picture is a copy of the writer's own that may be converted in
  // place.
  enum class Ownership { Caller, Writer };
  static plat::PicturePtr Convert(const plat::PicturePtr& picture, Ownership owned,
                                  const QByteArray& from, const QByteArray& to);

 private:
  static bool Opaque(const QImage& image);
};
