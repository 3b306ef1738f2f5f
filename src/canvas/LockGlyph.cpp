#include "canvas/LockGlyph.h"

#include "images/ImageHelper.h"
#include "platform/Graphics.h"
#include "platform/Silhouette.h"
#include "shell/Pictures.h"

namespace {
constexpr plat::Color kWhite{0xFFFFFFu};
}  // namespace

plat::PicturePtr LockGlyph::Make(bool locked) {
  auto icon = plat::Picture::Create(kSide, kSide);
  const plat::PicturePtr glyph = locked ? Pictures::LockClosed() : Pictures::LockOpen();
  if (!glyph || glyph->IsNull()) return icon;
  auto shape = plat::Silhouette(ImageHelper::ScalePictureTo(glyph, kSide, false), kWhite);
  if (!shape) return icon;
  plat::Graphics g = plat::Graphics::ForPicture(icon);
  g.DrawPicture(shape, (kSide - shape->Width()) / 2, (kSide - shape->Height()) / 2);
  return icon;
}
