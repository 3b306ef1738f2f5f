/*
 * Builds JPEG inputs by encoding a one-colour picture in memory and writing the bytes to disk, and
 * tells what a call logged by comparing the log's line count before and after it.
 */
#include "ImagesFixtures.h"

#include <QFile>

#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "platform/imaging/JpegCodec.h"

namespace imagestest {

QString MakeJpeg(int width, int height, plat::Color color, const QByteArray& icc,
                 const std::string& name) {
  plat::JpegWriteOptions options;
  options.quality = 95;
  options.iccProfile = icc;
  return WriteFile(name, plat::JpegCodec::Encode(*Solid(width, height, color), options));
}

plat::FolderItem Item(const QString& path) { return plat::FolderItem(path.toStdString()); }

plat::FolderItem PhotoItem(const std::string& name) {
  return plat::FolderItem(testsupport::Photo(name));
}

LogWatch::LogWatch() : mStart(testsupport::ReadLines(Debug::AppLog()).size()) {}

std::vector<std::string> LogWatch::NewLines() const {
  auto lines = testsupport::ReadLines(Debug::AppLog());
  // The start is clamped to the present count: if the log shrank from 10 lines to 4, the range is
  // empty instead of beginning past the end.
  return std::vector<std::string>(lines.begin() + long(std::min(mStart, lines.size())),
                                  lines.end());
}

}  // namespace imagestest
