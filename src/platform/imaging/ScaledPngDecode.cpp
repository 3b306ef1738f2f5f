/*
 * Reads the whole PNG, then averages it down unless the clamped size equals its own.
 */
#include "platform/imaging/ScaledPngDecode.h"

#include <algorithm>

#include "platform/imaging/PngReader.h"
#include "platform/imaging/RowScaler.h"

namespace plat {

QImage DecodePngScaled(const QByteArray& png, QSize size) {
  const PngReadResult read = PngReader::Read(png);
  if (!read.Ok()) return {};
  const QImage& whole = read.image;
  // A 100x80 picture asked for at 300x40 comes out 100x40, never enlarged.
  const QSize shown(std::clamp(size.width(), 1, whole.width()),
                    std::clamp(size.height(), 1, whole.height()));
  if (shown == whole.size()) return whole;
  return RowScaler::Shrink(whole, shown);
}

}  // namespace plat
