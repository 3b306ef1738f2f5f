#include "platform/imaging/ExifOrientation.h"

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

constexpr char kExifId[] = "Exif\0\0";
constexpr int kExifIdLength = 6;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr int kEntrySize = 12;
// Pixels copied per square when turning by a quarter: the rows read and the rows written both
// stay in the cache.
constexpr int kTile = 32;

// Reads TIFF fields in the data's own byte order, refusing anything past the end.
class TiffReader {
 public:
  explicit TiffReader(QByteArrayView tiff) : mData(tiff) {}

  bool ReadByteOrder() {
    if (mData.size() < 8) return false;
    if (mData.startsWith("II"))
      mBigEndian = false;
    else if (mData.startsWith("MM"))
      mBigEndian = true;
    else
      return false;
    return U16(2) == 42;
  }
  bool Holds(int64_t offset, int64_t length) const {
    return offset >= 0 && offset + length <= mData.size();
  }
  uint32_t U16(int64_t at) const {
    return mBigEndian ? (byte(at) << 8) | byte(at + 1) : byte(at) | (byte(at + 1) << 8);
  }
  uint32_t U32(int64_t at) const {
    return mBigEndian ? (U16(at) << 16) | U16(at + 2) : U16(at) | (U16(at + 2) << 16);
  }

 private:
  uint32_t byte(int64_t at) const { return uint8_t(mData[qsizetype(at)]); }

  QByteArrayView mData;
  bool mBigEndian = false;
};

int orientationIn(QByteArrayView tiff) {
  TiffReader r(tiff);
  if (!r.ReadByteOrder()) return ExifOrientation::kUpright;
  const int64_t directory = r.U32(4);
  if (!r.Holds(directory, 2)) return ExifOrientation::kUpright;
  const int64_t entries = r.U16(directory);
  for (int64_t i = 0; i < entries; ++i) {
    const int64_t entry = directory + 2 + i * kEntrySize;
    if (!r.Holds(entry, kEntrySize)) break;
    if (r.U16(entry) != kOrientationTag) continue;
    if (r.U16(entry + 2) != kShortType || r.U32(entry + 4) != 1) break;
    const int value = int(r.U16(entry + 8));
    return value >= 1 && value <= 8 ? value : ExifOrientation::kUpright;
  }
  return ExifOrientation::kUpright;
}

// For 5 to 8 every upright pixel (x, y) comes from the stored pixel (y, x) with either axis
// possibly reversed: the stored row index runs along the upright x, the column along y.
QImage turned(const QImage& stored, int orientation) {
  const bool reverseRow =
      orientation == 6 || orientation == 7;  // upright x runs the rows backwards
  const bool reverseColumn =
      orientation == 7 || orientation == 8;  // upright y runs the columns backwards
  const int width = stored.height(), height = stored.width();
  QImage upright(width, height, stored.format());
  if (upright.isNull()) return upright;
  upright.setDotsPerMeterX(stored.dotsPerMeterY());
  upright.setDotsPerMeterY(stored.dotsPerMeterX());
  const auto* source = stored.constBits();
  const qsizetype sourceStride = stored.bytesPerLine();
  for (int top = 0; top < height; top += kTile) {
    for (int left = 0; left < width; left += kTile) {
      const int bottom = std::min(height, top + kTile), right = std::min(width, left + kTile);
      for (int y = top; y < bottom; ++y) {
        auto* out = reinterpret_cast<QRgb*>(upright.scanLine(y));
        const int column = reverseColumn ? height - 1 - y : y;
        for (int x = left; x < right; ++x) {
          const int row = reverseRow ? width - 1 - x : x;
          out[x] = reinterpret_cast<const QRgb*>(source + row * sourceStride)[column];
        }
      }
    }
  }
  return upright;
}

}  // namespace

int ExifOrientation::FromExif(const QByteArray& exif) {
  QByteArrayView tiff(exif);
  if (tiff.startsWith(QByteArrayView(kExifId, kExifIdLength))) tiff = tiff.sliced(kExifIdLength);
  return orientationIn(tiff);
}

bool ExifOrientation::SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

QSize ExifOrientation::Upright(QSize stored, int orientation) {
  return SwapsSides(orientation) ? stored.transposed() : stored;
}

void ExifOrientation::Apply(Picture& picture, int orientation) {
  QImage& image = picture.Image();
  if (image.isNull()) return;
  switch (orientation) {
    case 2: image.mirror(true, false); break;
    case 3: image.mirror(true, true); break;
    case 4: image.mirror(false, true); break;
    case 5:
    case 6:
    case 7:
    case 8: {
      QImage upright = turned(image, orientation);
      // Without memory for the turned copy the picture stays as stored rather than vanishing.
      if (!upright.isNull()) image = std::move(upright);
      break;
    }
    default: break;
  }
}

}  // namespace plat
