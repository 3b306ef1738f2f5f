#include "platform/imaging/ColorManagement.h"

#include <lcms2.h>

#include <QHash>
#include <mutex>
#include <vector>

#include "platform/imaging/ParallelBands.h"

namespace plat {

namespace {

constexpr cmsUInt32Number kIntent = INTENT_RELATIVE_COLORIMETRIC;
constexpr cmsUInt32Number kFlags = cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE;
// A library holds a handful of profiles; past this many pairs the cache starts afresh.
constexpr int kMaxCachedTransforms = 32;

struct TransformKey {
  QByteArray input;
  QByteArray output;
  PixelLayout layout;
  bool operator==(const TransformKey&) const = default;
};

size_t qHash(const TransformKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.input, key.output, int(key.layout));
}

cmsUInt32Number formatterFor(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::Bgra: return TYPE_BGRA_8;
    case PixelLayout::Gray: return TYPE_GRAY_8;
    case PixelLayout::Cmyk: return TYPE_CMYK_8;
    case PixelLayout::CmykInverted: return TYPE_CMYK_8_REV;
  }
  return TYPE_BGRA_8;
}

ColorTransformPtr build(const ColorProfile& input, PixelLayout layout, const ColorProfile& output) {
  const cmsUInt32Number flags = kFlags | (layout == PixelLayout::Bgra ? cmsFLAGS_COPY_ALPHA : 0);
  cmsHTRANSFORM handle = cmsCreateTransform(input.Handle(), formatterFor(layout), output.Handle(),
                                            TYPE_BGRA_8, kIntent, flags);
  if (!handle) return nullptr;
  return std::make_shared<ColorTransform>(handle, layout);
}

// The transform of a pair, built once: building one costs tens of milliseconds (a grey
// output's as much as any), and a run asks for the same pair for every file it writes.
template <typename T, typename Build>
T cached(const TransformKey& key, Build build) {
  static std::mutex mutex;
  static QHash<TransformKey, T> cache;
  {
    std::lock_guard lock(mutex);
    auto found = cache.constFind(key);
    if (found != cache.constEnd()) return found.value();
  }
  // Built outside the lock: two threads may build the same pair once each, which is harmless.
  T transform = build();
  std::lock_guard lock(mutex);
  if (cache.size() >= kMaxCachedTransforms) cache.clear();
  cache.insert(key, transform);
  return transform;
}

// Qt's pixels into a grey profile (a grey photograph's own); null when none can be built.
using GrayTransformPtr = std::shared_ptr<void>;
GrayTransformPtr grayTransform(const ColorProfile& input, const ColorProfile& grayOutput) {
  // A cache of its own (another type): the key names the grey layout for the output.
  return cached<GrayTransformPtr>(
      TransformKey{input.Bytes(), grayOutput.Bytes(), PixelLayout::Gray},
      [&]() -> GrayTransformPtr {
        cmsHTRANSFORM handle = cmsCreateTransform(input.Handle(), TYPE_BGRA_8, grayOutput.Handle(),
                                                  TYPE_GRAY_8, kIntent, kFlags);
        return handle ? GrayTransformPtr(handle, cmsDeleteTransform) : nullptr;
      });
}

// The layout Qt's pixels are handed over in for a profile: a grey profile reads one
// channel of them (a picture in a grey profile is grey), any other all four.
PixelLayout layoutFor(const ColorProfile& input) {
  return input.Space() == ProfileSpace::Gray ? PixelLayout::Gray : PixelLayout::Bgra;
}

// Whether every pixel is grey, its three channels equal (premultiplying keeps them so). A
// grey profile describes nothing else: beside colour pixels (a photograph tagged with a
// profile not its own) it is ignored, as a CMYK profile there is, rather than reading one
// channel and dropping the colour.
bool isGrey(const QImage& image) {
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (qRed(row[x]) != qBlue(row[x]) || qGreen(row[x]) != qBlue(row[x])) return false;
  }
  return true;
}

// The transform for a picture's pixels: null when none can be built, or the profile cannot
// describe them.
ColorTransformPtr transformFor(const QImage& pixels, const ColorProfile& input,
                               const ColorProfile& output) {
  const PixelLayout layout = layoutFor(input);
  if (layout == PixelLayout::Gray && !isGrey(pixels)) return nullptr;
  return ColorManagement::Transform(input, layout, output);
}

bool rowIsOpaque(const QRgb* row, int width) {
  for (int x = 0; x < width; ++x)
    if (qAlpha(row[x]) != 255) return false;
  return true;
}

}  // namespace

ColorTransformPtr ColorManagement::Transform(const ColorProfile& input, PixelLayout layout,
                                             const ColorProfile& output) {
  return cached<ColorTransformPtr>(TransformKey{input.Bytes(), output.Bytes(), layout},
                                   [&] { return build(input, layout, output); });
}

bool ColorManagement::CanConvertInto(const ColorProfile& input, const ColorProfile& output) {
  switch (output.Space()) {
    case ProfileSpace::Rgb: return Transform(input, layoutFor(input), output) != nullptr;
    case ProfileSpace::Gray: return grayTransform(input, output) != nullptr;
    case ProfileSpace::Cmyk:
    case ProfileSpace::Other: return false;
  }
  return false;
}

namespace {

// One row through a transform from a grey profile: the row's grey level in, its colour
// out, with the row's own transparency put back.
void applyGreyRow(const ColorTransform& transform, const QRgb* in, QRgb* out, int width,
                  std::vector<uchar>& levels, std::vector<QRgb>& coverage) {
  for (int x = 0; x < width; ++x) {
    coverage[size_t(x)] = in[x];
    levels[size_t(x)] = uchar(qBlue(qUnpremultiply(in[x])));
  }
  transform.Apply(levels.data(), out, width);  // opaque
  for (int x = 0; x < width; ++x) {
    const int alpha = qAlpha(coverage[size_t(x)]);
    if (alpha != 255)
      out[x] = qPremultiply(qRgba(qRed(out[x]), qGreen(out[x]), qBlue(out[x]), alpha));
  }
}

}  // namespace

void ColorManagement::Apply(const ColorTransform& transform, const QImage& from, QImage& to) {
  const int width = to.width();
  // Row addresses are taken here, on one thread: QImage's accessors may detach.
  const uchar* fromBits = from.constBits();
  uchar* toBits = to.bits();
  const qsizetype fromStride = from.bytesPerLine(), toStride = to.bytesPerLine();
  imaging::ForBands(to.height(), [&](int first, int end) {
    std::vector<QRgb> straight(static_cast<size_t>(width));
    std::vector<uchar> levels;
    if (transform.Input() == PixelLayout::Gray) levels.resize(static_cast<size_t>(width));
    for (int y = first; y < end; ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(fromBits + y * fromStride);
      auto* out = reinterpret_cast<QRgb*>(toBits + y * toStride);
      if (transform.Input() == PixelLayout::Gray) {
        applyGreyRow(transform, in, out, width, levels, straight);
        continue;
      }
      // Opaque pixels read the same premultiplied or not; only rows with transparency need the
      // round trip through straight alpha, since colour must be converted before it is scaled.
      if (rowIsOpaque(in, width)) {
        transform.Apply(in, out, width);
        continue;
      }
      for (int x = 0; x < width; ++x) straight[size_t(x)] = qUnpremultiply(in[x]);
      transform.Apply(straight.data(), straight.data(), width);
      for (int x = 0; x < width; ++x) out[x] = qPremultiply(straight[size_t(x)]);
    }
  });
}

PicturePtr ColorManagement::Convert(const Picture& source, const ColorProfile& input,
                                    const ColorProfile& output) {
  if (source.IsNull()) return nullptr;
  const ColorTransformPtr transform = transformFor(source.Image(), input, output);
  if (!transform) return nullptr;
  QImage image(source.Image().size(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return nullptr;
  Apply(*transform, source.Image(), image);
  return Picture::FromImage(std::move(image));
}

bool ColorManagement::ConvertInPlace(Picture& picture, const ColorProfile& input,
                                     const ColorProfile& output) {
  if (picture.IsNull()) return false;
  const ColorTransformPtr transform = transformFor(picture.Image(), input, output);
  if (!transform) return false;
  QImage& image = picture.Image();
  image.detach();
  Apply(*transform, image, image);
  return true;
}

QImage ColorManagement::ConvertToGray(const Picture& source, const ColorProfile& input,
                                      const ColorProfile& grayOutput) {
  if (source.IsNull()) return {};
  const GrayTransformPtr transform = grayTransform(input, grayOutput);
  if (!transform) return {};
  const cmsHTRANSFORM handle = transform.get();
  const QImage& from = source.Image();
  QImage grey(from.size(), QImage::Format_Grayscale8);
  if (!grey.isNull()) {
    const uchar* fromBits = from.constBits();
    uchar* toBits = grey.bits();
    const qsizetype fromStride = from.bytesPerLine(), toStride = grey.bytesPerLine();
    imaging::ForBands(grey.height(), [&](int first, int end) {
      for (int y = first; y < end; ++y)
        cmsDoTransform(handle, fromBits + y * fromStride, toBits + y * toStride,
                       cmsUInt32Number(grey.width()));
    });
  }
  return grey;
}

}  // namespace plat
