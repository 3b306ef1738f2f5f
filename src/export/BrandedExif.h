#pragma once
// The EXIF block of a source photograph made fit for a branded picture of it: the picture
// is drawn upright, so Orientation becomes 1; the embedded thumbnail (IFD1) shows the
// unbranded original, so it is unlinked and its bytes are blanked; the pixel dimensions
// become those of the written picture. Everything else stays byte for byte, at the same
// offsets. A block that cannot be read is passed on as it is, except for the parts that
// could be read safely. Stateless.

#include <QByteArray>

class BrandedExif {
 public:
  // exif is an APP1 payload starting "Exif\0\0" or bare TIFF data, either byte order.
  static QByteArray Adapt(const QByteArray& exif, int width, int height);
};
