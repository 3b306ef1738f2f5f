#include "pages/ImageFrame.h"

#include "pages/PageLinks.h"
#include "pages/PixelMath.h"
#include "persistence/Registry.h"

PersistentObjectPtr ImageFrame::Image() {
  if (!mImage && ImageId && !ImageId->IsEmpty() && PageLinks::Instance().mFindImage)
    mImage = PageLinks::Instance().mFindImage(ImageId);
  return mImage;
}

void ImageFrame::SetWidthPreservingAspectRatio(std::int32_t w) {
  double ratio = pixel::Divide(Width(), Height());
  SetWidth(w);
  SetHeight(pixel::Divide(w, ratio));
}

void ImageFrame::SetHeightPreservingAspectRatio(std::int32_t h) {
  double ratio = pixel::Divide(Height(), Width());
  SetHeight(h);
  SetWidth(pixel::Divide(h, ratio));
}

void ImageFrame::RegisterClass(Registry& registry) {
  registry.cls<ImageFrame, PersistentObject>("ImageFrame")
      .implements<ICanvasItem>()
      .attr("table", "ImageFrame")
      .field<&ImageFrame::DropzoneId>("DropzoneId",
                                      {Map::Persist(), Map::Column("DropzoneId"), Map::ParentId()})
      .field<&ImageFrame::ImageId>("ImageId", Map::Stored("ImageId"))
      .field<&ImageFrame::Index>("Index",
                                 {Map::Persist(), Map::Column("FrameIndex"), Map::SortIndex()})
      .field<&ImageFrame::Opacity>("Opacity", Map::Stored("Opacity"))
      .field<&ImageFrame::Scale>("Scale", Map::Stored("Scale"));
}
