#pragma once
// Fixtures for the imaging tests: profile files from Debian's colour packages, JPEGs made with
// ImageMagick, raw marker payloads read straight from a file, and picture comparison.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "platform/Picture.h"

namespace imagingtest {

QByteArray ReadBytes(const std::filesystem::path& file);
// /usr/share/color/icc/<relative>
QByteArray SystemProfile(const QString& relative);
QString PhotoPath(const std::string& name);
// A file holding exactly these bytes, in a fresh folder.
QString WriteFile(const std::string& name, const QByteArray& bytes);
// Runs ImageMagick's convert with the arguments and the output file name (in a fresh
// folder) last; returns the output path, empty when convert failed.
QString MakeWithConvert(const QStringList& arguments, const QString& fileName);
// The payload of the first APPn marker whose payload starts with `prefix`, walked from the
// file's own bytes; empty when there is none.
QByteArray MarkerPayload(const QByteArray& jpeg, int appN, const QByteArray& prefix);
// Mean absolute difference per colour channel, 0 to 255; 255 when the sizes differ.
double MeanDifference(const plat::Picture& a, const plat::Picture& b);
// An APP1 EXIF payload whose first image directory holds a camera make and then the
// orientation tag with this value, in either byte order. The orientation's value lies at
// kOrientationValueAt.
QByteArray OrientationExif(int value, bool bigEndian);
inline constexpr int kOrientationValueAt = 6 + 30;
// A picture whose quarters are red, green (top), blue and yellow (bottom), left to right.
plat::PicturePtr Quarters(int width, int height);
// A picture filled with one colour.
plat::PicturePtr Solid(int width, int height, plat::Color color);

}  // namespace imagingtest
