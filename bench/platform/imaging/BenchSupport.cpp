/*
 * Builds the enlarged JPEG from the test photograph and hands out file paths, with an empty string
 * when the photograph cannot be read or the result cannot be written.
 */
#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/imaging/JpegCodec.h"

namespace benchsupport {

namespace {
constexpr int kWidth = 5664;  // 5664 x 4248: 24 megapixels at the photograph's 4:3
constexpr int kHeight = 4248;
}  // namespace

QString Jolla() { return QString(KORVO_TESTDATA_DIR) + "/photos/jolla.jpg"; }

QString TwentyFourMegapixel(const QString& folder) {
  const QString dir = folder.isEmpty() ? QDir::tempPath() : folder;
  const QString path = dir + "/korvo-bench-24mp.jpg";
  // A missing file also has size 0, so it is built like an empty one. Any non-empty file is reused
  // unchecked: after changing the size, quality or profile, delete it.
  if (QFileInfo(path).size() > 0) return path;
  const auto source = plat::JpegCodec::Read(Jolla());
  if (!source.picture) return {};
  const plat::Picture large(source.picture->Image().scaled(kWidth, kHeight, Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation));
  QFile profile("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc");
  plat::JpegWriteOptions options;
  options.quality = 92;
  options.exif = source.exif;
  // If the profile cannot be opened, the file is still written without this profile set, and later
  // runs reuse it.
  if (profile.open(QIODevice::ReadOnly)) options.iccProfile = profile.readAll();
  return plat::JpegCodec::Write(path, large, options) ? path : QString();
}

}  // namespace benchsupport
