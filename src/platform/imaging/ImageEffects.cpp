#include "platform/imaging/ImageEffects.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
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

// Widths of three box filters whose succession approximates a Gaussian of the given sigma
// (each box pass costs the same whatever its width, so the blur's cost does not grow with
// the radius).
std::array<int, 3> boxRadii(double sigma) {
  constexpr int kPasses = 3;
  const double ideal = std::sqrt(12.0 * sigma * sigma / kPasses + 1.0);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = (12.0 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) /
                   (-4.0 * lower - 4.0);
  const int smaller = int(std::round(m));
  std::array<int, 3> radii{};
  for (int i = 0; i < kPasses; ++i) radii[i] = ((i < smaller ? lower : upper) - 1) / 2;
  return radii;
}

// A running sum of the four 8-bit channels of premultiplied pixels, divided back by the
// window with a fixed-point reciprocal (rounded).
struct BoxSum {
  explicit BoxSum(int radius) : window(2 * radius + 1), recip((uint64_t(1) << 32) / uint64_t(window) + 1) {}
  void Add(uint32_t p) {
    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
  }
  void Remove(uint32_t p) {
    for (int c = 0; c < 4; ++c) sum[c] -= (p >> (8 * c)) & 0xFF;
  }
  uint32_t Mean() const {
    uint32_t v = 0;
    for (int c = 0; c < 4; ++c) {
      const uint32_t q = uint32_t(((uint64_t(sum[c]) + uint64_t(window / 2)) * recip) >> 32);
      v |= std::min<uint32_t>(q, 255) << (8 * c);
    }
    return v;
  }
  int window;
  uint64_t recip;
  uint32_t sum[4] = {0, 0, 0, 0};
};

// One box pass along a row, edges extended.
void boxRow(const uint32_t* in, uint32_t* out, int count, int radius) {
  auto at = [&](int i) { return in[std::clamp(i, 0, count - 1)]; };
  BoxSum box(radius);
  for (int i = -radius; i <= radius; ++i) box.Add(at(i));
  for (int i = 0; i < count; ++i) {
    out[i] = box.Mean();
    box.Remove(at(i - radius));
    box.Add(at(i + radius + 1));
  }
}

// One box pass down the columns [first, end), walking the rows in memory order with one
// running sum per channel of each column (kept flat so the loops vectorise), edges extended.
void boxColumns(const uchar* in, uchar* out, qsizetype stride, int height, int first, int end, int radius) {
  auto row = [&](int y) {
    return reinterpret_cast<const uint8_t*>(in + std::clamp(y, 0, height - 1) * stride) + size_t(first) * 4;
  };
  const size_t n = size_t(end - first) * 4;
  const uint32_t window = uint32_t(2 * radius + 1);
  const uint64_t recip = (uint64_t(1) << 32) / window + 1;
  std::vector<uint32_t> sums(n, 0);
  for (int y = -radius; y <= radius; ++y) {
    const uint8_t* r = row(y);
    for (size_t i = 0; i < n; ++i) sums[i] += r[i];
  }
  for (int y = 0; y < height; ++y) {
    auto* target = reinterpret_cast<uint8_t*>(out + y * stride) + size_t(first) * 4;
    const uint8_t* leaving = row(y - radius);
    const uint8_t* entering = row(y + radius + 1);
    for (size_t i = 0; i < n; ++i) {
      target[i] = uint8_t(std::min<uint64_t>(((uint64_t(sums[i]) + window / 2) * recip) >> 32, 255));
      sums[i] += uint32_t(entering[i]) - uint32_t(leaving[i]);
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
  const QRect box = QRect(QPoint(left - edge, top - edge), QPoint(right + edge, bottom + edge)) & image.rect();
  return Picture::FromImage(image.copy(box));
}

PicturePtr GaussianBlur(const Picture& source, int radius) {
  if (unusable(source)) return nullptr;
  if (radius < 1) return source.Copy();
  // The radius is where the bell has fallen to almost nothing: three standard deviations.
  const double sigma = std::max(0.5, radius / 3.0);
  const auto radii = boxRadii(sigma);

  QImage a = source.Image().copy();
  QImage b(a.size(), QImage::Format_ARGB32_Premultiplied);
  if (a.isNull() || b.isNull()) return nullptr;
  const int w = a.width(), h = a.height();
  // Both pictures have the same size and format, so the same row length. Pointers are taken
  // before the bands run on their threads.
  const qsizetype stride = a.bytesPerLine();
  uchar* aBits = a.bits();
  uchar* bBits = b.bits();
  for (int r : radii) {
    if (r < 1) continue;
    imaging::ForBands(h, [&](int first, int end) {
      for (int y = first; y < end; ++y)
        boxRow(reinterpret_cast<const uint32_t*>(aBits + y * stride), reinterpret_cast<uint32_t*>(bBits + y * stride),
               w, r);
    });
    imaging::ForBands(w, [&](int first, int end) { boxColumns(bBits, aBits, stride, h, first, end, r); });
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
