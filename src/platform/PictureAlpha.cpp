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

void TintCoverage(Picture& picture, Color color) {
  if (picture.IsNull()) return;
  QPainter painter(&picture.Image());
  // Source-in lays the colour where the picture is covered: colour x coverage.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(picture.Image().rect(), color.ToQColor());
}

namespace {

// A transparent premultiplied pixel is all zero, whatever its colour was.
bool clearRow(const QRgb* line, int width) {
  return std::all_of(line, line + width, [](QRgb p) { return p == 0; });
}

}  // namespace

QRect CoveredBounds(const Picture& picture) {
  if (picture.IsNull()) return {};
  const QImage& image = picture.Image();
  const int w = image.width(), h = image.height();
  const auto row = [&image](int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
  };
  int top = 0;
  while (top < h && clearRow(row(top), w)) ++top;
  if (top == h) return {};
  int bottom = h - 1;
  while (clearRow(row(bottom), w)) --bottom;
  int left = w, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const QRgb* line = row(y);
    int x = 0;
    while (x < left && line[x] == 0) ++x;
    left = std::min(left, x);
    int r = w - 1;
    while (r > right && line[r] == 0) --r;
    right = std::max(right, r);
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace plat::PictureAlpha
