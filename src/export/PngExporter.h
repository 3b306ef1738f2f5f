#pragma once
// Writes a picture as a PNG file with libpng: 8-bit RGB without profile, resolution, text or
// any other ancillary chunk, so nothing in the file claims a colour space or a size in inches.
// The picture is converted from OldColorProfile to ColorProfile first when the two differ;
// an empty or unreadable profile leaves the pixels as they are. Main thread.

#include <QByteArray>

#include "export/IExporter.h"

class PngExporter final : public IExporter {
 public:
  // ColorProfile starts as the sRGB working profile, OldColorProfile empty.
  PngExporter();

  // The file is written to a temporary name beside the target and renamed onto it once
  // complete. dpi is not used.
  ExportOutcome SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                         int dpi) override;

  QByteArray ColorProfile;     // colour space the picture is converted to
  QByteArray OldColorProfile;  // colour space the given picture is in

 private:
  // The encoded file; empty, with the reason, when libpng failed.
  static QByteArray Encode(const plat::Picture& picture, QString& error);
};
