/*
 * Keeps a frame's stored settings, its image and zone links and its pixel box in step. The image
 * is held by id and resolved through PageLinks on first use, and the zone is held both by id, for
 * storage, and by weak pointer, for use. Changes to how the image looks reach the screen through
 * Invalidate, while changes to the box reach an attached control through ResyncControl. Loaded
 * rows pass through ClampLoadedValues before use.
 */
#include "pages/ImageFrame.h"

#include <cmath>

#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/PageItemControls.h"
#include "pages/PageLinks.h"
#include "pages/PixelMath.h"
#include "persistence/Registry.h"

// The image must not be null, since its original size becomes the box.
ImageFramePtr ImageFrame::Create(const ImagePtr& image, const DropZonePtr& zone, GuidPtr id) {
  auto frame = PersistentObject::New<ImageFrame>(std::move(id));
  frame->SetImage(image);
  frame->SetParentDZ(zone);
  frame->SetPositionAndSize(0, 0, image->OriginalWidth(), image->OriginalHeight());
  return frame;
}

PersistentObjectPtr ImageFrame::Image() {
  // A lookup that finds nothing is not remembered, so the next call tries again.
  if (!mImage && ImageId && !ImageId->IsEmpty() && PageLinks::Instance().mFindImage)
    mImage = PageLinks::Instance().mFindImage(ImageId);
  return mImage;
}

void ImageFrame::SetImage(const PersistentObjectPtr& image) {
  ImageId = image ? image->Id : std::make_shared<Guid>(true);
  mImage = image;
}

ImageFramePtr ImageFrame::CopyFor(const DropZonePtr& zone) const {
  auto copy = PersistentObject::New<ImageFrame>();
  copy->Index = Index;
  // Both frames may point to the same id, because SetImage replaces the pointer and leaves the id
  // itself unchanged.
  copy->ImageId = ImageId;
  copy->CenterX = CenterX;
  copy->CenterY = CenterY;
  copy->Scale = Scale;
  copy->Opacity = Opacity;
  copy->Tilt = Tilt;
  copy->FlipHorizontally = FlipHorizontally;
  copy->RecolorType = RecolorType;
  copy->LastAspectRatio = LastAspectRatio;
  copy->SetParentDZ(zone);
  return copy;
}

void ImageFrame::SetParentDZ(const std::shared_ptr<DropZone>& zone) {
  mParentDZ = zone;
  DropzoneId = zone ? zone->Id : nullptr;
}

plat::Point ImageFrame::GetPosition() const { return {pixel::Whole(Left()), pixel::Whole(Top())}; }

plat::Point ImageFrame::GetSize() const { return {pixel::Whole(Width()), pixel::Whole(Height())}; }

void ImageFrame::SetPosition(std::int32_t x, std::int32_t y) {
  SetLeft(x);
  SetTop(y);
}

void ImageFrame::SetSize(std::int32_t w, std::int32_t h) {
  SetWidth(w);
  SetHeight(h);
}

void ImageFrame::SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w,
                                    std::int32_t h) {
  SetPosition(x, y);
  SetSize(w, h);
}

void ImageFrame::ScalePreservingAspectRatio(double f) {
  // The ratio is taken before the width changes. A 200 x 100 box with f = 1.5 has ratio 2, becomes
  // 300 wide and then 300 / 2 = 150 high.
  double ratio = pixel::Divide(Width(), Height());
  SetWidth(f * Width());
  SetHeight(pixel::Divide(Width(), ratio));
}

void ImageFrame::DragWithinFrame(std::int32_t dx, std::int32_t dy) {
  // Assigned, not added, as the offsets already count from where the drag began. A drag of 10 to
  // the right on a flipped frame is kept as -10.
  ShiftCenterX = FlipHorizontally ? -dx : dx;
  ShiftCenterY = dy;
  Invalidate();
}

void ImageFrame::Invalidate() {
  // Both cached pictures must go before the repaint is requested: drawing rebuilds the frame's
  // picture only when there is none, so the old one would be shown again.
  ImageCache.reset();
  DropZonePtr zone = ParentDZ();
  if (!zone) return;
  zone->ImagesCache.reset();
  zone->RepaintZone();
}

CanvasSelectionControlPtr ImageFrame::GetUiControls() {
  const auto& make = PageItemControls::Instance().mForFrame;
  // Locking the weak pointer gives null for a frame no shared_ptr owns, where shared_from_this
  // would throw.
  auto self = std::dynamic_pointer_cast<ImageFrame>(weak_from_this().lock());
  return make && self ? make(self) : nullptr;
}

void ImageFrame::ResyncControl() {
  // Hold the control: resyncing may detach it from the frame.
  if (std::shared_ptr<IOverlayControl> control = AttachedOverlayControls.lock())
    control->ResyncPosition();
}

void ImageFrame::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  // The base class fills the fields first; clamping earlier would be overwritten by the row.
  PersistentObject::FromRecord(rs, includeLazy, takeCachedCopy);
  ClampLoadedValues();
}

void ImageFrame::ClampLoadedValues() {
  // NaN fails every comparison, so it is caught by the negated tests.
  if (!(Scale >= kMinScale)) Scale = kMinScale;
  // A negative opacity such as -0.5 becomes 0, but NaN becomes fully opaque so that the image
  // stays visible.
  if (!(Opacity >= 0)) Opacity = std::isnan(Opacity) ? 1.0 : 0.0;
  if (Opacity > 1) Opacity = 1;
}

void ImageFrame::SetWidthPreservingAspectRatio(std::int32_t w) {
  double ratio = pixel::Divide(Width(), Height());
  SetWidth(w);
  SetHeight(pixel::Divide(w, ratio));
}

void ImageFrame::SetHeightPreservingAspectRatio(std::int32_t h) {
  // Here the ratio is height over width, the inverse of the one above: 200 x 100 set to a height
  // of 50 gives 50 / 0.5 = 100 wide.
  double ratio = pixel::Divide(Height(), Width());
  SetHeight(h);
  SetWidth(pixel::Divide(h, ratio));
}

void ImageFrame::RegisterClass(Registry& registry) {
  // The column strings tie fields to stored data and differ from some member names, as with Index
  // and FlipHorizontally, so renaming a member must leave its column alone.
  registry.cls<ImageFrame, PersistentObject>("ImageFrame")
      .implements<ICanvasItem>()
      .attr("table", "ImageFrame")
      .field<&ImageFrame::DropzoneId>("DropzoneId",
                                      {Map::Persist(), Map::Column("DropzoneId"), Map::ParentId()})
      .field<&ImageFrame::ImageId>("ImageId", Map::Stored("ImageId"))
      .field<&ImageFrame::Index>("Index",
                                 {Map::Persist(), Map::Column("FrameIndex"), Map::SortIndex()})
      .field<&ImageFrame::CenterX>("CenterX", Map::Stored("CenterX"))
      .field<&ImageFrame::CenterY>("CenterY", Map::Stored("CenterY"))
      .field<&ImageFrame::FlipHorizontally>("FlipHorizontally", Map::Stored("FlipHorizontal"))
      .field<&ImageFrame::LastAspectRatio>("LastAspectRatio", Map::Stored("LastAspectRatio"))
      .field<&ImageFrame::Opacity>("Opacity", Map::Stored("Opacity"))
      .field<&ImageFrame::RecolorType>("RecolorType", Map::Stored("RecolorType"))
      .field<&ImageFrame::Scale>("Scale", Map::Stored("Scale"))
      .field<&ImageFrame::Tilt>("Tilt", Map::Stored("Tilt"));
}
