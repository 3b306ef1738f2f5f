/*
 * Fills a new picture with the opaque colour first, then cuts the shape with the source's mask.
 */
#include "platform/Silhouette.h"

namespace plat {

PicturePtr Silhouette(const PicturePtr& picture, Color color) {
  if (!picture || picture->IsNull()) return nullptr;
  auto shape = Picture::Create(picture->Width(), picture->Height());
  shape->Fill(color.WithTransparency(0));
  shape->ApplyMask(*picture->Mask());
  return shape;
}

}  // namespace plat
