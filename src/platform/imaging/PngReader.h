#pragma once
// PNG reading over libpng, for every PNG the application takes in: a logo chosen from disk
// and the pictures a project or the application database stores. Every colour type, bit
// depth, interlace and transparency comes out the same way: palette, grey and a colour key
// (tRNS) expanded to 8-bit RGBA, 16-bit samples scaled to the nearest 8-bit value, and the
// rows written straight into the picture libpng fills, so no pixel is left as the
// allocation found it. The size is read from the header and held to the pixel cap before
// anything of that size is allocated. A file libpng refuses, that ends early or whose
// palette indices run past its palette is damaged and gives no picture; libpng's errors
// never end the process and its warnings are not printed.
// Stateless; safe to call from any thread.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/imaging/PictureLimits.h"

namespace plat {

enum class PngReadStatus { Ok, Damaged, TooLarge };

struct PngReadResult {
  PngReadStatus status = PngReadStatus::Damaged;
  // Format_ARGB32_Premultiplied; null unless the status is Ok.
  QImage image;
  int width = 0;  // as the header declares, also when the picture was refused for its size
  int height = 0;
  // The file holds transparency: an alpha channel or a colour key.
  bool hasAlpha = false;
  // The profile the pixels are in, as a viewer takes it from the colour chunks: the
  // embedded profile (iCCP); else, without an sRGB chunk, one made from the file's gamma
  // (gAMA) and chromaticities (cHRM, sRGB's primaries without it); empty when the pixels are
  // in sRGB or the file says nothing of its colours.
  QByteArray pixelProfile;

  bool Ok() const { return status == PngReadStatus::Ok; }
};

class PngReader {
 public:
  // The PNG in memory.
  static PngReadResult Read(const QByteArray& bytes,
                            std::int64_t maxPixels = PictureLimits::kMaxPixels);
  // A regular file; Damaged for anything else, or a file that cannot be opened.
  static PngReadResult ReadFile(const QString& path,
                                std::int64_t maxPixels = PictureLimits::kMaxPixels);
};

}  // namespace plat
