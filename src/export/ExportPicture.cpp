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

plat::PicturePtr ExportPicture::Convert(const plat::PicturePtr& picture, Ownership owned,
                                        const QByteArray& from, const QByteArray& to) {
  if (!picture || from == to) return picture;
  if (owned == Ownership::Caller) return ImageHelper::ConvertColorProfile(picture, from, to);
  const auto input = plat::ColorProfile::FromIcc(from);
  const auto output = plat::ColorProfile::FromIcc(to);
  if (!input || !output) return picture;
  // The writer's own flattened copy: converting it in place saves a second page-sized buffer.
  return plat::ColorManagement::ConvertInPlace(*picture, *input, *output) ? picture : nullptr;
}
