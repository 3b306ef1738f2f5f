#include "platform/imaging/ImageEffects.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imaging/ParallelBands.h"

namespace plat::ImageEffects {

namespace {

bool unusable(const Picture& source) { return source.IsNull(); }

// The smallest whole-pixel size that holds the source turned by the angle. A tiny tolerance
// keeps 90-degree turns of equal sizes from growing by a pixel through rounding noise.
QSize rotatedSize(int width, int height, double radians) {
  const double c = std::fabs(std::cos(radians));
  const double s = std::fabs(std::sin(radians));
  const double w = width * c + height * s;
  const double h = width * s + height * c;
  return {std::max(1, int(std::ceil(w - 1e-6))), std::max(1, int(std::ceil(h - 1e-6)))};
}

bool isQuarterTurn(double degrees) {
  const double turns = degrees / 90.0;
  return std::fabs(turns - std::round(turns)) < 1e-9;
}

// Applies fn(r, g, b, a) -> QRgb to every pixel in straight (unpremultiplied) colour.
template <typename Fn>
PicturePtr mapPixels(const Picture& source, Fn fn) {
  if (unusable(source)) return nullptr;
  QImage out = source.Image().copy();
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = qUnpremultiply(line[x]);
      line[x] = qPremultiply(fn(qRed(p), qGreen(p), qBlue(p), qAlpha(p)));
    }
  }
  return Picture::FromImage(std::move(out));
}

int clampByte(int v) { return std::clamp(v, 0, 255); }

// The blur is three passes of an extended box: a box of 2r + 1 pixels plus a fraction of a
// pixel at each end. The fraction makes the spread follow the radius smoothly (plain boxes
// only come in whole widths, so small radii would round to no blur at all and neighbouring
// radii to the same one), while each pass still costs the same whatever its width.
constexpr int kPasses = 3;
// Fixed-point weights: small enough that a window of 255s stays inside 32 bits.
constexpr int kWeightBits = 20;

struct ExtendedBox {
  int radius = 0;      // whole pixels on each side of the centre
  uint32_t inner = 0;  // weight of each pixel of the box, over 2^kWeightBits
  uint32_t end = 0;    // weight of each of the two pixels just outside it
};

// One pass whose spread (variance) is `variance` pixels squared.
ExtendedBox extendedBox(double variance) {
  // The widest plain box that spreads no more than asked: a box of radius r has r(r+1)/3.
  int r = std::max(0, int(std::floor((std::sqrt(12.0 * variance + 1.0) - 1.0) / 2.0)));
  while ((r + 1) * (r + 2) / 3.0 <= variance) ++r;
  while (r > 0 && r * (r + 1) / 3.0 > variance) --r;
  const double width = 2.0 * r + 1.0;
  const double alpha =
      width * (variance - r * (r + 1) / 3.0) / (2.0 * ((r + 1.0) * (r + 1.0) - variance));
  const double scale = double(1u << kWeightBits) / (width + 2.0 * alpha);
  ExtendedBox box;
  box.radius = r;
  box.end = uint32_t(std::lround(alpha * scale));
  box.inner = uint32_t(std::lround((double(1u << kWeightBits) - 2.0 * box.end) / width));
  return box;
}

uint32_t weighted(uint32_t inner, uint32_t ends, const ExtendedBox& box) {
  const uint32_t v =
      (inner * box.inner + ends * box.end + (1u << (kWeightBits - 1))) >> kWeightBits;
  return std::min<uint32_t>(v, 255);
}

// One pass along a row of premultiplied pixels, edges extended, with a running sum per
// channel.
void boxRow(const uint32_t* in, uint32_t* out, int count, const ExtendedBox& box) {
  auto at = [&](int i) { return in[std::clamp(i, 0, count - 1)]; };
  auto channel = [](uint32_t p, int c) { return (p >> (8 * c)) & 0xFF; };
  const int r = box.radius;
  uint32_t sum[4] = {0, 0, 0, 0};
  for (int i = -r; i <= r; ++i)
    for (int c = 0; c < 4; ++c) sum[c] += channel(at(i), c);
  for (int i = 0; i < count; ++i) {
    const uint32_t before = at(i - r - 1), after = at(i + r + 1), leaving = at(i - r);
    uint32_t v = 0;
    for (int c = 0; c < 4; ++c) {
      v |= weighted(sum[c], channel(before, c) + channel(after, c), box) << (8 * c);
      sum[c] += channel(after, c) - channel(leaving, c);
    }
    out[i] = v;
  }
}

// One pass down the columns [first, end), walking the rows in memory order with one running
// sum per channel of each column (kept flat so the loops vectorise), edges extended.
void boxColumns(const uchar* in, uchar* out, qsizetype stride, int height, int first, int end,
                const ExtendedBox& box) {
  auto row = [&](int y) {
    return reinterpret_cast<const uint8_t*>(in + std::clamp(y, 0, height - 1) * stride) +
           size_t(first) * 4;
  };
  const int r = box.radius;
  const size_t n = size_t(end - first) * 4;
  std::vector<uint32_t> sums(n, 0);
  for (int y = -r; y <= r; ++y) {
    const uint8_t* source = row(y);
    for (size_t i = 0; i < n; ++i) sums[i] += source[i];
  }
  for (int y = 0; y < height; ++y) {
    auto* target = reinterpret_cast<uint8_t*>(out + y * stride) + size_t(first) * 4;
    const uint8_t* before = row(y - r - 1);
    const uint8_t* after = row(y + r + 1);
    const uint8_t* leaving = row(y - r);
    for (size_t i = 0; i < n; ++i) {
      target[i] = uint8_t(weighted(sums[i], uint32_t(before[i]) + after[i], box));
      sums[i] += uint32_t(after[i]) - uint32_t(leaving[i]);
    }
  }
}

}  // namespace

PicturePtr Rotate(const Picture& source, double degrees, Color background) {
  if (unusable(source)) return nullptr;
  const QImage& image = source.Image();
  const double radians = degrees * M_PI / 180.0;
  const QSize size = rotatedSize(image.width(), image.height(), radians);

  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(background.ToQColor());
  QPainter painter(&out);
  // Quarter turns move pixels without resampling; any other angle is resampled smoothly.
  // The outline is not antialiased: callers crop to the rotated content's edge (tilt
  // correction) or turn a mask alike, and a blended edge would bleed the background in.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, !isQuarterTurn(degrees));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.translate(size.width() / 2.0, size.height() / 2.0);
  painter.rotate(-degrees);  // Qt turns clockwise on screen for positive angles
  painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
  painter.end();
  return Picture::FromImage(std::move(out));
}

PicturePtr Trim(const Picture& source, Color trimColor, int edgePixels) {
  if (unusable(source)) return nullptr;
  const QImage& image = source.Image();
  const QRgb trimRgb = qRgb(trimColor.Red(), trimColor.Green(), trimColor.Blue()) & 0xFFFFFF;
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = qAlpha(line[x]) == 255 ? line[x] : qUnpremultiply(line[x]);
      if ((p & 0xFFFFFF) == trimRgb) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return nullptr;
  const int edge = std::max(0, edgePixels);
  const QRect box =
      QRect(QPoint(left - edge, top - edge), QPoint(right + edge, bottom + edge)) & image.rect();
  return Picture::FromImage(image.copy(box));
}

PicturePtr GaussianBlur(const Picture& source, int radius) {
  if (unusable(source)) return nullptr;
  if (radius < 1) return source.Copy();
  // The radius is where the bell has fallen to almost nothing: three standard deviations.
  const double sigma = std::max(0.5, radius / 3.0);
  // Spreads of successive passes add up.
  const ExtendedBox box = extendedBox(sigma * sigma / kPasses);

  QImage a = source.Image().copy();
  QImage b(a.size(), QImage::Format_ARGB32_Premultiplied);
  if (a.isNull() || b.isNull()) return nullptr;
  const int w = a.width(), h = a.height();
  // Both pictures have the same size and format, so the same row length. Pointers are taken
  // before the bands run on their threads.
  const qsizetype stride = a.bytesPerLine();
  uchar* aBits = a.bits();
  uchar* bBits = b.bits();
  for (int pass = 0; pass < kPasses; ++pass) {
    imaging::ForBands(h, [&](int first, int end) {
      for (int y = first; y < end; ++y)
        boxRow(reinterpret_cast<const uint32_t*>(aBits + y * stride),
               reinterpret_cast<uint32_t*>(bBits + y * stride), w, box);
    });
    imaging::ForBands(
        w, [&](int first, int end) { boxColumns(bBits, aBits, stride, h, first, end, box); });
  }
  return Picture::FromImage(std::move(a));
}

PicturePtr Greyscale(const Picture& source, GreyKind kind) {
  return mapPixels(source, [kind](int r, int g, int b, int a) {
    int grey = 0;
    switch (kind) {
      case GreyKind::BT601: grey = int(std::lround(0.299 * r + 0.587 * g + 0.114 * b)); break;
      case GreyKind::BT709: grey = int(std::lround(0.2126 * r + 0.7152 * g + 0.0722 * b)); break;
      case GreyKind::Average: grey = (r + g + b + 1) / 3; break;
      case GreyKind::Weighted: grey = (3 * r + 4 * g + 2 * b + 4) / 9; break;
    }
    grey = clampByte(grey);
    return qRgba(grey, grey, grey, a);
  });
}

PicturePtr Sepia(const Picture& source, int intensity) {
  const int depth = std::clamp(intensity, 10, 55);
  // Warm the grey: red gains twice the depth, green the depth, blue loses it.
  return mapPixels(source, [depth](int r, int g, int b, int a) {
    const int grey = int(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
    return qRgba(clampByte(grey + 2 * depth), clampByte(grey + depth), clampByte(grey - depth), a);
  });
}

PicturePtr FlipHorizontal(const Picture& source) {
  if (unusable(source)) return nullptr;
  return Picture::FromImage(source.Image().mirrored(true, false));
}

}  // namespace plat::ImageEffects
