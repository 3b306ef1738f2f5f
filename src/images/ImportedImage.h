#pragma once
// What import learns about one JPEG file: everything the image record is built from.
// The record copies these fields; keeping them in a plain value lets the import run and be
// tested without a database.

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

#include "platform/Picture.h"

struct ImportedImage {
  plat::PicturePtr Proxy;  // longer side at most 1,500 pixels, upright, in the display profile
  plat::PicturePtr Thumb;  // the proxy with its shorter side scaled to 350 pixels
  QString FileName;        // the file's name with its extension
  QString FolderPath;      // the file's full native path, file name included
  QDateTime CaptureDate;   // invalid when the file gave none
  QDateTime LastModified;  // the file's modification date; invalid when it has none
  int OriginalWidth = 0;   // the full decoded size, upright
  int OriginalHeight = 0;
  // The file was cut short and decoded all the same: its last rows (at most one block row)
  // are drawn flat grey.
  bool LastRowsMissing = false;
};

// What reading a file for import gave: the image, or why there is none.
struct ImportAttempt {
  std::optional<ImportedImage> Image;  // none: the file could not be read
  std::string Failure;                 // why there is no image (the decoder's or the reader's)
};
