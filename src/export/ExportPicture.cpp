#include "export/ExportPicture.h"

#include <QPainter>

#include "images/ImageHelper.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/ColorProfile.h"

bool ExportPicture::Opaque(const QImage& image) {
  // Every page passes here before it is encoded, so a row is checked without a branch per
  // pixel: its alpha bytes, combined by AND, stay 255 only when each of them is.
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb all = 0xFFFFFFFFu;
    for (int x = 0; x < width; ++x) all &= row[x];
    if (qAlpha(all) != 255) return false;
  }
  return true;
}

bool ExportPicture::Neutral(const QImage& image) {
  // A grey photograph's own profile converted into the working space puts a few of its
  // levels one step apart in one channel (211, 212, 212 for a linear grey's 167), so a
  // pixel shows colour only when its channels lie further apart than that. Channels that
  // close stay so premultiplied; a pixel so faint that premultiplying hides its colour
  // shows none.
  const auto apart = [](int a, int b) { return a - b > kGreyStep || b - a > kGreyStep; };
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const int red = qRed(row[x]), green = qGreen(row[x]), blue = qBlue(row[x]);
      if (apart(red, green) || apart(green, blue) || apart(red, blue)) return false;
    }
  }
  return true;
}

plat::PicturePtr ExportPicture::Flatten(const plat::PicturePtr& picture) {
  if (!picture || picture->IsNull() || Opaque(picture->Image())) return picture;
  auto flat = plat::Picture::Create(picture->Width(), picture->Height());
  flat->Fill(plat::Color(0xFFFFFF));
  QPainter painter(&flat->Image());
  painter.drawImage(0, 0, picture->Image());
  painter.end();
  return flat;
}

plat::PicturePtr ExportPicture::ForEncoding(plat::PicturePtr picture, const QByteArray& from,
                                            const QByteArray& to) {
  // Only this call holds a picture that was handed over; a caller that kept its picture
  // holds a second reference.
  const bool handedOver = picture.use_count() == 1;
  auto flat = Flatten(picture);
  if (!flat || from == to) return flat;
  if (flat == picture && !handedOver) return ImageHelper::ConvertColorProfile(flat, from, to);
  picture.reset();
  const auto input = plat::ColorProfile::FromIcc(from);
  const auto output = plat::ColorProfile::FromIcc(to);
  if (!input || !output) return flat;
  return plat::ColorManagement::ConvertInPlace(*flat, *input, *output) ? flat : nullptr;
}
