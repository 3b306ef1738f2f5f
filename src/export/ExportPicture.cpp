#include "export/ExportPicture.h"

#include <QPainter>

#include "images/ImageHelper.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/ColorProfile.h"

bool ExportPicture::Opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) != 255) return false;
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
