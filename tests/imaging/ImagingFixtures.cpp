/*
 * Produces inputs for imaging tests and measures their results. Inputs come from installed
 * profiles, the convert program, pictures painted in memory or EXIF bytes assembled by hand. JPEG
 * markers are walked here without the codec, so a test can check the codec's output against an
 * independent reading.
 */
#include "ImagingFixtures.h"

#include <QFile>
#include <QProcess>
#include <cstdlib>

#include "common/TestSupport.h"

namespace imagingtest {

QByteArray ReadBytes(const std::filesystem::path& file) {
  QFile f(QString::fromStdString(file.string()));
  // A file that cannot be opened gives the same empty array as an empty file.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QByteArray SystemProfile(const QString& relative) {
  return ReadBytes(std::filesystem::path("/usr/share/color/icc") / relative.toStdString());
}

QString PhotoPath(const std::string& name) {
  return QString::fromStdString(testsupport::Photo(name).string());
}

QString WriteFile(const std::string& name, const QByteArray& bytes) {
  const auto path = testsupport::FreshFolder("file") / name;
  QFile f(QString::fromStdString(path.string()));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return QString::fromStdString(path.string());
}

QString MakeWithConvert(const QStringList& arguments, const QString& fileName) {
  const QString out = QString::fromStdString(
      (testsupport::FreshFolder("convert") / fileName.toStdString()).string());
  QProcess process;
  process.start("convert", QStringList(arguments) << out);
  // The wait ends after a minute; it also returns false when the program could not be started, so
  // both cases end in the empty path.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return out;
}

QByteArray MarkerPayload(const QByteArray& jpeg, int appN, const QByteArray& prefix) {
  const auto* d = reinterpret_cast<const unsigned char*>(jpeg.constData());
  qsizetype i = 2;
  // Starts past the two-byte start marker and stops at 0xDA, the start of scan, since compressed
  // data without segment lengths follows it.
  while (i + 4 <= jpeg.size() && d[i] == 0xFF && d[i + 1] != 0xDA) {
    // The big-endian length counts its own two bytes: a length of 16 means 14 bytes of payload and
    // a step of 18 to the next marker.
    const int length = (d[i + 2] << 8) | d[i + 3];
    const QByteArray body = jpeg.mid(i + 4, length - 2);
    if (d[i + 1] == 0xE0 + appN && body.startsWith(prefix)) return body;
    i += 2 + length;
  }
  return {};
}

double MeanDifference(const plat::Picture& a, const plat::Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.IsNull()) return 255;
  double total = 0;
  for (int y = 0; y < a.Height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.Image().constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.Image().constScanLine(y));
    for (int x = 0; x < a.Width(); ++x)
      total += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
               std::abs(qBlue(p[x]) - qBlue(q[x]));
  }
  // A picture whose red alone is off by 30 everywhere scores 10, because the sum is spread over
  // three channels.
  return total / (3.0 * a.Width() * a.Height());
}

QByteArray OrientationExif(int value, bool bigEndian) {
  // The explicit size keeps the two zero bytes, which would otherwise end the string.
  QByteArray out("Exif\0\0", 6);
  auto u16 = [&](int v) {
    const char hi = char((v >> 8) & 0xFF), lo = char(v & 0xFF);
    out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
  };
  auto u32 = [&](int v) {
    bigEndian ? (u16(v >> 16), u16(v & 0xFFFF)) : (u16(v & 0xFFFF), u16(v >> 16));
  };
  out.append(bigEndian ? "MM" : "II");
  u16(42);
  u32(8);                                               // the first directory follows the header
  u16(2);                                               // entries
  u16(0x010F), u16(2), u32(4), out.append("Cam\0", 4);  // camera make, text held inline
  // The value follows 6 + 8 + 2 + 12 + 8 = 36 bytes, which is kOrientationValueAt; changing
  // anything written before it moves that offset.
  u16(0x0112), u16(3), u32(1), u16(value), u16(0);      // orientation, a short held inline
  u32(0);                                               // no further directory
  return out;
}

plat::PicturePtr Quarters(int width, int height) {
  auto p = plat::Picture::Create(width, height);
  const plat::Color colours[2][2] = {
      {plat::Color::RGB(220, 30, 30), plat::Color::RGB(30, 200, 30)},
      {plat::Color::RGB(30, 30, 220), plat::Color::RGB(230, 220, 30)}};
  // With an odd size the middle goes to the lower or right half: at height 5, rows 2 to 4 are the
  // bottom.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p->SetPixel(x, y, colours[y >= height / 2][x >= width / 2]);
  return p;
}

plat::PicturePtr Solid(int width, int height, plat::Color color) {
  auto p = plat::Picture::Create(width, height);
  p->Fill(color);
  return p;
}

}  // namespace imagingtest
