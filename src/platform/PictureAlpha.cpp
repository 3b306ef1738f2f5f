#include "platform/PictureAlpha.h"

#include <QPainter>
#include <algorithm>

namespace plat::PictureAlpha {

void MultiplyCoverage(Picture& picture, int alpha) {
  if (picture.IsNull()) return;
  alpha = std::clamp(alpha, 0, 255);
  if (alpha == 255) return;
  QPainter painter(&picture.Image());
  // Destination-in keeps the picture where the source covers it: coverage x alpha / 255.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.fillRect(picture.Image().rect(), QColor(0, 0, 0, alpha));
}

}  // namespace plat::PictureAlpha
