#include "platform/Picture.h"

#include <QFileInfo>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/imaging/PictureLimits.h"
#include "platform/imaging/PngWriter.h"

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
// The size a PNG header declares; false when the bytes do not start as a PNG file does.
bool pngSize(const QByteArray& bytes, int& width, int& height) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || !bytes.startsWith(QByteArray(kSignature, 8)) ||
      bytes.mid(12, 4) != "IHDR")
    return false;
  auto word = [&](int at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
  };
  const std::uint32_t w = word(16), h = word(20);
  if (w < 1 || h < 1 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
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
  std::once_flag mOnce;            // decoding runs once, whichever thread asks first
  QImage mImage;                   // the decoded pixels, once decoded
  std::atomic<bool> mDone{false};  // mImage is ready

  const QImage& Decoded() {
    std::call_once(mOnce, [this] {
      QImage image;
      if (image.loadFromData(mBytes, "PNG")) {
        mImage = normalised(std::move(image));
      } else {
        mImage = normalised(QImage(mWidth, mHeight, QImage::Format_ARGB32_Premultiplied));
        mImage.fill(Qt::transparent);
      }
      mDone = true;
    });
    return mImage;
  }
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
  QImage image(path);
  if (image.isNull()) return nullptr;
  return FromImage(std::move(image));
}

PicturePtr Picture::FromData(const QByteArray& bytes) {
  QImage image;
  if (!image.loadFromData(bytes)) return nullptr;
  return FromImage(std::move(image));
}

PicturePtr Picture::FromEncoded(const QByteArray& bytes) {
  auto deferred = std::make_shared<Deferred>();
  if (!pngSize(bytes, deferred->mWidth, deferred->mHeight)) return FromData(bytes);
  deferred->mBytes = bytes;
  auto picture = std::make_shared<Picture>(QImage());
  picture->mDeferredWidth = deferred->mWidth;
  picture->mDeferredHeight = deferred->mHeight;
  picture->mDeferred = std::move(deferred);
  picture->mDeferredKey = nextDeferredKey();
  return picture;
}

PicturePtr Picture::Undecoded() const {
  if (!mDeferred) return nullptr;
  auto deferred = std::make_shared<Deferred>();
  deferred->mBytes = mDeferred->mBytes;
  deferred->mWidth = mDeferred->mWidth;
  deferred->mHeight = mDeferred->mHeight;
  auto picture = std::make_shared<Picture>(QImage());
  picture->mDeferredWidth = mDeferredWidth;
  picture->mDeferredHeight = mDeferredHeight;
  picture->mDeferred = std::move(deferred);
  picture->mDeferredKey = mDeferredKey;  // the same pixels
  return picture;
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
  auto mask = Create(Width(), Height());
  if (!mask || mask->IsNull()) return mask;
  const QImage& image = Image();
  for (int y = 0; y < Height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(mask->mImage.scanLine(y));
    for (int x = 0; x < Width(); ++x) {
      int grey = 255 - qAlpha(src[x]);
      dst[x] = qRgba(grey, grey, grey, 255);
    }
  }
  return mask;
}

void Picture::ApplyMask(const Picture& mask) {
  if (IsNull() || mask.Width() != Width() || mask.Height() != Height()) return;
  const QImage& grey = mask.Image();
  QImage& image = Image();
  for (int y = 0; y < Height(); ++y) {
    const QRgb* m = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
    QRgb* p = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < Width(); ++x) {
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
