#pragma once
// A camera-shaped thumbnail of 467 x 350 (the stored thumbnail of a 3:2 photograph) with a
// gradient whose colours follow the index, so neighbouring images differ as photographs do.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace benchsupport {

inline QImage GradientThumbnail(int index) {
  QImage pixels(467, 350, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&pixels);
  QLinearGradient gradient(0, 0, 467, 350);
  gradient.setColorAt(0, QColor::fromHsv(index % 360, 200, 220));
  gradient.setColorAt(1, QColor::fromHsv((index * 7) % 360, 160, 90));
  p.fillRect(pixels.rect(), gradient);
  p.end();
  return pixels;
}

}  // namespace benchsupport
