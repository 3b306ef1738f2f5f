#include "shell/Silhouette.h"

plat::PicturePtr Silhouette(const plat::PicturePtr& picture, plat::Color color) {
  if (!picture || picture->IsNull()) return nullptr;
  auto shape = plat::Picture::Create(picture->Width(), picture->Height());
  shape->Fill(color);
  shape->ApplyMask(*picture->Mask());
  return shape;
}
