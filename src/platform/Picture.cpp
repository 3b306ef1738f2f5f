#include "platform/Picture.h"

#include <QFileInfo>
#include <utility>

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
}  // namespace

Picture::Picture(int width, int height) {
  if (width < 1 || height < 1) return;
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

Color Picture::Pixel(int x, int y) const {
  if (!mImage.valid(x, y)) return Color::NotPainted();
  return Color::FromQColor(QColor::fromRgba(qUnpremultiply(mImage.pixel(x, y))));
}

void Picture::SetPixel(int x, int y, Color c) {
  if (!mImage.valid(x, y)) return;
  mKeptPng.clear();
  mImage.setPixel(x, y, qPremultiply(c.ToQColor().rgba()));
}

void Picture::Fill(Color c) {
  if (IsNull()) return;
  mKeptPng.clear();
  mImage.fill(c.ToQColor());
}

PicturePtr Picture::Mask() const {
  auto mask = Create(Width(), Height());
  if (!mask || mask->IsNull()) return mask;
  for (int y = 0; y < Height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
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
  mKeptPng.clear();
  for (int y = 0; y < Height(); ++y) {
    const QRgb* m = reinterpret_cast<const QRgb*>(mask.mImage.constScanLine(y));
    QRgb* p = reinterpret_cast<QRgb*>(mImage.scanLine(y));
    for (int x = 0; x < Width(); ++x) {
      QRgb straight = qUnpremultiply(p[x]);
      int alpha = 255 - qGray(m[x]);
      int a = qAlpha(straight) * alpha / 255;
      p[x] = qPremultiply(qRgba(qRed(straight), qGreen(straight), qBlue(straight), a));
    }
  }
}

QByteArray Picture::ToPng() const {
  if (mKeptPng.isEmpty()) return EncodePng();
  return std::exchange(mKeptPng, QByteArray());
}

void Picture::KeepPng() { mKeptPng = EncodePng(); }

QByteArray Picture::EncodePng() const { return IsNull() ? QByteArray() : PngWriter::Write(mImage); }

}  // namespace plat
