#include "platform/imaging/ScaledPngDecode.h"

#include <algorithm>

namespace plat {

QImage DecodePngScaled(const QByteArray& png, QSize size) {
  QImage whole;
  if (!whole.loadFromData(png, "PNG")) return {};
  const QSize shown(std::clamp(size.width(), 1, whole.width()),
                    std::clamp(size.height(), 1, whole.height()));
  if (shown == whole.size()) return whole;
  return whole.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace plat
