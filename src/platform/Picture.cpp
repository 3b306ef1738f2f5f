#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <iterator>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/imaging/PngReader.h"
#include "platform/imaging/PngWriter.h"

#include <zlib.h>

namespace plat {

namespace {
constexpr int kDotsPerMeter72 = 2835;  // 72 dpi

QImage normalised(QImage image) {
  if (image.isNull()) return image;
  if (image.format() != QImage::Format_ARGB32_Premultiplied)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(kDotsPerMeter72);
  image.setDotsPerMeterY(kDotsPerMeter72);
  return image;
}
std::uint32_t bigEndianWord(const QByteArray& bytes, qsizetype at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         std::uint32_t{b[3]};
}

bool isPng(const QByteArray& bytes) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  return bytes.size() >= 33 && bytes.startsWith(QByteArray(kSignature, 8)) &&
         bytes.mid(12, 4) == "IHDR";
}

// The size a PNG header declares; false when it declares none.
bool pngSize(const QByteArray& bytes, int& width, int& height) {
  const std::uint32_t w = bigEndianWord(bytes, 16), h = bigEndianWord(bytes, 20);
  if (w < 1 || h < 1 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::uint32_t checksum(const char* data, qsizetype size) {
  return static_cast<std::uint32_t>(
      crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), size_t(size)));
}

// The fewest bytes of filtered rows that a PNG of this header holds once inflated.
std::int64_t leastRowBytes(const QByteArray& bytes, int width, int height) {
  const int depth = static_cast<unsigned char>(bytes[24]);
  const int colourType = static_cast<unsigned char>(bytes[25]);
  int channels = 1;  // grey, palette
  if (colourType == 2) channels = 3;
  if (colourType == 4) channels = 2;
  if (colourType == 6) channels = 4;
  const std::int64_t rowBits = std::int64_t{width} * channels * std::max(depth, 1);
  return std::int64_t{height} * (1 + (rowBits + 7) / 8);
}

// True when the PNG's chunks are whole up to its end: every critical chunk (its name
// starts with a capital) with its checksum, some pixel data, and enough of it for the
// declared size. Cheap next to decoding, so it is done when a stored picture is read and
// its decoding still deferred: a damaged picture is refused then, rather than decoded into
// nothing once it is drawn.
bool pngIsWhole(const QByteArray& bytes, int width, int height) {
  // Deflate packs at most 1032 bytes into one; twice that leaves room for any writer.
  constexpr std::int64_t kMostInflated = 2 * 1032;
  std::int64_t pixelData = 0;
  for (qsizetype at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = bigEndianWord(bytes, at);
    if (length > static_cast<std::uint64_t>(bytes.size() - at - 12)) return false;
    const QByteArray name = bytes.mid(at + 4, 4);
    const bool critical = name[0] >= 'A' && name[0] <= 'Z';
    if (critical && checksum(bytes.constData() + at + 4, 4 + length) !=
                        bigEndianWord(bytes, at + 8 + static_cast<qsizetype>(length)))
      return false;
    if (name == "IDAT") pixelData += length;
    if (name == "IEND")
      return pixelData > 0 && pixelData * kMostInflated >= leastRowBytes(bytes, width, height);
    at += 12 + static_cast<qsizetype>(length);
  }
  return false;  // it ends before its end chunk
}

// The kinds besides PNG a stored picture is decoded from: a photograph's raster kinds, whose
// header declares the size that decoding makes. An icon's directory may declare another size
// than the picture it holds, a vector drawing is drawn at whatever size it asks (from outside
// XML), and a text kind is no picture anyone stored: none of them is decoded from a project.
bool isStoredKind(const QByteArray& format) {
  static const QByteArray kKinds[] = {"jpeg", "gif", "bmp", "tiff", "webp"};
  return std::find(std::begin(kKinds), std::end(kKinds), format) != std::end(kKinds);
}

// The kind of a picture of another kind than PNG, and the size its header declares; an
// empty kind and an invalid size when it is none of the stored kinds or declares no size.
struct Declared {
  QByteArray mFormat;
  QSize mSize;
};
Declared declaredKindAndSize(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (!isStoredKind(format)) return {};
  return {format, reader.size()};
}

// Whether a declared size keeps to the sides the picture's use allows.
bool fitsCheck(const EncodedCheck& check, int width, int height) {
  return std::max(width, height) <= check.mMaxLongerSide &&
         std::min(width, height) <= check.mMaxShorterSide;
}

// Keys for deferred pixels: negative, so they never equal a QImage cache key.
std::int64_t nextDeferredKey() {
  static std::atomic<std::int64_t> last{0};
  return --last;
}

}  // namespace

struct Picture::Deferred {
  QByteArray mBytes;  // the encoded pixels
  int mWidth = 0;     // as the header declares
  int mHeight = 0;
  std::function<void()> mOnDamaged;  // told when the bytes do not decode
  std::once_flag mOnce;              // decoding runs once, whichever thread asks first
  QImage mImage;                     // the decoded pixels, once decoded; null when damaged
  std::atomic<bool> mDone{false};    // mImage is ready

  const QImage& Decoded() {
    std::call_once(mOnce, [this] {
      // Bytes that passed every check and still do not decode are damaged: the picture
      // stays without pixels. Making up blank ones of the declared size would cost what
      // a real picture of that size does, for nothing anyone can see.
      PngReadResult read = PngReader::Read(mBytes);
      if (read.Ok()) mImage = normalised(std::move(read.image));
      mDone = true;
      if (mImage.isNull() && mOnDamaged) mOnDamaged();
    });
    return mImage;
  }
  bool Failed() const { return mDone && mImage.isNull(); }
};

Picture::Picture(int width, int height) {
  // Every picture drawn, composed or exported is made here: past the cap nothing a screen
  // or a print shows is gained, only memory, so such a size gives a null picture.
  if (!PictureLimits::FitsPicture(width, height)) return;
  mImage = normalised(QImage(width, height, QImage::Format_ARGB32_Premultiplied));
  mImage.fill(Qt::transparent);
}

Picture::Picture(QImage image) : mImage(normalised(std::move(image))) {}

PicturePtr Picture::Load(const QString& path) {
  if (!QFileInfo(path).isFile()) return nullptr;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  return FromData(file.readAll());
}

PicturePtr Picture::FromData(const QByteArray& bytes) {
  QImage image;
  if (isPng(bytes)) {
    PngReadResult read = PngReader::Read(bytes);
    image = std::move(read.image);
  } else {
    image.loadFromData(bytes);
  }
  if (image.isNull()) return nullptr;
  return FromImage(std::move(image));
}

PicturePtr Picture::FromEncoded(const QByteArray& bytes, const EncodedCheck& check) {
  if (!isPng(bytes)) {
    // The store writes PNG only, but a picture of another kind decodes at once: its size is
    // held to the limits as its header declares it, before anything of that size is made.
    const Declared declared = declaredKindAndSize(bytes);
    const QSize size = declared.mSize;
    if (!PictureLimits::FitsPicture(size.width(), size.height()) ||
        !fitsCheck(check, size.width(), size.height()))
      return nullptr;
    QImage image;
    if (!image.loadFromData(bytes, declared.mFormat.constData())) return nullptr;
    PicturePtr decoded = FromImage(std::move(image));
    return fitsCheck(check, decoded->Width(), decoded->Height()) ? decoded : nullptr;
  }
  return Deferring(bytes, check, true);
}

PicturePtr Picture::FromOwnPng(const QByteArray& bytes) {
  return isPng(bytes) ? Deferring(bytes, {}, false) : nullptr;
}

PicturePtr Picture::WithOwnPng(const Picture& pixels, const QByteArray& bytes) {
  PicturePtr picture = FromOwnPng(bytes);
  if (!picture) return nullptr;
  // The decoding is done already: these are the pixels the bytes were written from.
  Deferred& deferred = *picture->mDeferred;
  std::call_once(deferred.mOnce, [&] {
    deferred.mImage = pixels.Image();
    deferred.mDone = true;
  });
  return picture;
}

PicturePtr Picture::Deferring(const QByteArray& bytes, const EncodedCheck& check,
                              bool checkChunks) {
  auto deferred = std::make_shared<Deferred>();
  // A size past the limits or past what the picture's use allows is no picture this system
  // keeps, and a picture that cannot decode would otherwise still claim its declared size:
  // either is refused as damaged.
  if (!pngSize(bytes, deferred->mWidth, deferred->mHeight) ||
      !PictureLimits::FitsPicture(deferred->mWidth, deferred->mHeight) ||
      !fitsCheck(check, deferred->mWidth, deferred->mHeight) ||
      (checkChunks && !pngIsWhole(bytes, deferred->mWidth, deferred->mHeight)))
    return nullptr;
  deferred->mBytes = bytes;
  deferred->mOnDamaged = check.mOnDamaged;
  auto picture = std::make_shared<Picture>(QImage());
  picture->mDeferredWidth = deferred->mWidth;
  picture->mDeferredHeight = deferred->mHeight;
  picture->mDeferred = std::move(deferred);
  picture->mDeferredKey = nextDeferredKey();
  return picture;
}

PicturePtr Picture::Undecoded() const {
  if (!mDeferred || mDeferred->Failed()) return nullptr;
  auto deferred = std::make_shared<Deferred>();
  deferred->mBytes = mDeferred->mBytes;
  deferred->mWidth = mDeferred->mWidth;
  deferred->mHeight = mDeferred->mHeight;
  deferred->mOnDamaged = mDeferred->mOnDamaged;
  auto picture = std::make_shared<Picture>(QImage());
  picture->mDeferredWidth = mDeferredWidth;
  picture->mDeferredHeight = mDeferredHeight;
  picture->mDeferred = std::move(deferred);
  picture->mDeferredKey = mDeferredKey;  // the same pixels
  return picture;
}

bool Picture::IsNull() const { return mDeferred ? mDeferred->Failed() : mImage.isNull(); }

int Picture::Width() const {
  if (!mDeferred) return mImage.width();
  return mDeferred->mDone ? mDeferred->mImage.width() : mDeferredWidth;
}

int Picture::Height() const {
  if (!mDeferred) return mImage.height();
  return mDeferred->mDone ? mDeferred->mImage.height() : mDeferredHeight;
}

std::int64_t Picture::EncodedSize() const {
  return mDeferred ? static_cast<std::int64_t>(mDeferred->mBytes.size()) : 0;
}

bool Picture::IsDecoded() const { return !mDeferred || mDeferred->mDone.load(); }

const QImage& Picture::Image() const { return mDeferred ? mDeferred->Decoded() : mImage; }

QImage& Picture::Image() {
  TakeDeferred();
  mKeptPng.clear();
  return mImage;
}

void Picture::TakeDeferred() {
  if (!mDeferred) return;
  mImage = mDeferred->Decoded();
  mTakenKey = mImage.cacheKey();
  mDeferred.reset();
}

std::int64_t Picture::PixelsKey() const {
  if (mDeferred) return mDeferredKey;
  // Pixels taken over and not written since are still the deferred ones.
  if (mDeferredKey != 0 && mImage.cacheKey() == mTakenKey) return mDeferredKey;
  return mImage.cacheKey();
}

Color Picture::Pixel(int x, int y) const {
  const QImage& image = Image();
  if (!image.valid(x, y)) return Color::NotPainted();
  return Color::FromQColor(QColor::fromRgba(qUnpremultiply(image.pixel(x, y))));
}

void Picture::SetPixel(int x, int y, Color c) {
  QImage& image = Image();
  if (!image.valid(x, y)) return;
  image.setPixel(x, y, qPremultiply(c.ToQColor().rgba()));
}

void Picture::Fill(Color c) {
  if (IsNull()) return;
  Image().fill(c.ToQColor());
}

PicturePtr Picture::Mask() const {
  // Decoded first: the size to make the mask at is the one the pixels turn out to have.
  const QImage& image = Image();
  auto mask = Create(image.width(), image.height());
  if (!mask || mask->IsNull()) return mask;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(mask->mImage.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      int grey = 255 - qAlpha(src[x]);
      dst[x] = qRgba(grey, grey, grey, 255);
    }
  }
  return mask;
}

void Picture::ApplyMask(const Picture& mask) {
  // Both decoded before their sizes are compared, as either may turn out to have none.
  if (!HasPixels() || !mask.HasPixels() || mask.Width() != Width() || mask.Height() != Height())
    return;
  const QImage& grey = mask.Image();
  QImage& image = Image();
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* m = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
    QRgb* p = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgb straight = qUnpremultiply(p[x]);
      int alpha = 255 - qGray(m[x]);
      int a = qAlpha(straight) * alpha / 255;
      p[x] = qPremultiply(qRgba(qRed(straight), qGreen(straight), qBlue(straight), a));
    }
  }
}

QByteArray Picture::ToPng() const {
  if (mDeferred) return mDeferred->mBytes;  // the pixels are those bytes
  if (mKeptPng.isEmpty()) return EncodePng();
  return std::exchange(mKeptPng, QByteArray());
}

void Picture::KeepPng() {
  if (!mDeferred) mKeptPng = EncodePng();
}

QByteArray Picture::EncodePng() const {
  return IsNull() ? QByteArray() : PngWriter::Write(Image());
}

}  // namespace plat
