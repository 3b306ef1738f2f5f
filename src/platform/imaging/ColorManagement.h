#pragma once
// Colour conversion between ICC profiles over Little CMS 2: relative colorimetric intent with
// black-point compensation, into Qt's 32-bit pixel layout. Transforms are costly to build and
// a library holds few distinct profiles, so they are kept by profile pair and input layout.
// Safe to call from any thread.

#include "platform/Picture.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/ColorTransform.h"

namespace plat {

class ColorManagement {
 public:
  // Null when Little CMS cannot build the transform (for instance a CMYK profile given for
  // RGB pixels, or an output profile that is not RGB).
  static ColorTransformPtr Transform(const ColorProfile& input, PixelLayout layout,
                                     const ColorProfile& output);
  // Whether Qt's pixels in `input` can be converted into `output`: by Convert into an RGB
  // profile, by ConvertToGray into a grey one. False for any other output, and for a profile
  // that opens but cannot be converted into (damaged tables, or a scanner's or camera's
  // input profile, made only to convert from).
  static bool CanConvertInto(const ColorProfile& input, const ColorProfile& output);

  // A new picture with every pixel converted from `input` to `output`; transparency is kept.
  // Pixels in a grey input profile are read by their grey level. Null when no transform can
  // be built, or when a grey input profile is given for pixels that are not all grey.
  static PicturePtr Convert(const Picture& source, const ColorProfile& input,
                            const ColorProfile& output);
  // The same on the picture's own pixels, for a picture nobody else holds yet (a fresh
  // decode), which saves a second picture of its size. False, with the pixels untouched,
  // when Convert would give null.
  static bool ConvertInPlace(Picture& picture, const ColorProfile& input,
                             const ColorProfile& output);

  // The picture's colours converted into a grey output profile, one byte a pixel
  // (Format_Grayscale8; transparency is dropped). Null when no transform can be built.
  static QImage ConvertToGray(const Picture& source, const ColorProfile& input,
                              const ColorProfile& grayOutput);

 private:
  // Converts `from` into `to` of the same size, which may be `from` itself, on a few threads.
  static void Apply(const ColorTransform& transform, const QImage& from, QImage& to);
};

}  // namespace plat
