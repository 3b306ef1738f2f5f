/*
 * Fills a picture in memory pixel by pixel and wraps it as an image, so no photo files are needed.
 */
#include "canvas/BenchPage.h"

#include <QImage>
#include <memory>
#include <utility>

#include "platform/Picture.h"

// Blue alone carries the seed: 0 to 3 give 0, 40, 80, 120, repeating after 32 seeds. Opaque pixels
// need no premultiplying.
ImagePtr Photo(int w, int h, int seed) {
  auto image = std::make_shared<Image>();
  QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = qRgb(x * 255 / w, y * 255 / h, (seed * 40) % 256);
  }
  image->SetProxy(plat::Picture::FromImage(std::move(pixels)));
  image->SetOriginalWidth(w);
  image->SetOriginalHeight(h);
  return image;
}
