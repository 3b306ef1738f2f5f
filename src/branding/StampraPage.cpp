/*
 * Builds a page around one image and answers the page's size from it. Create fills both caches up
 * front; otherwise Size reaches the image through Img, which asks DZ, which looks at the first
 * child.
 */
#include "branding/StampraPage.h"

#include "pages/ImageFrame.h"
#include "persistence/Registry.h"

StampraPagePtr StampraPage::Create(const GuidPtr& itemId, const ImagePtr& image) {
  auto page = PersistentObject::New<StampraPage>();
  page->ProjectItemId = itemId;
  page->mImg = image;
  auto zone = DropZone::Create(0.0, 0.0, 1.0, 1.0, page->Id);
  page->mDZ = zone;
  zone->Fill = true;
  zone->AddImage(image);
  page->Children.push_back(zone);
  return page;
}

void StampraPage::Constructor(GuidPtr id) {
  CanvasContent::Constructor(std::move(id));
  PageType = kPageType;
}

DropZonePtr StampraPage::DZ() const {
  // A first child of another type casts to null, so nothing is cached and the next call tries
  // again.
  if (!mDZ && !Children.empty()) mDZ = std::dynamic_pointer_cast<DropZone>(Children.front());
  return mDZ;
}

ImagePtr StampraPage::Img() const {
  if (mImg) return mImg;
  auto zone = DZ();
  if (!zone || zone->ImageFrames.empty() || !zone->ImageFrames.front()) return nullptr;
  mImg = std::dynamic_pointer_cast<Image>(zone->ImageFrames.front()->Image());
  return mImg;
}

plat::Point StampraPage::Size() const {
  auto image = Img();
  if (!image) return {1, 1};
  std::int64_t w = image->Width();
  std::int64_t h = image->Height();
  // A side of 0 would double for ever.
  if (w <= 0 || h <= 0) return {1, 1};
  // 1200 x 800 goes through 2400 x 1600 and 4800 x 3200 to 9600 x 6400; 6000 x 100 stays as it is.
  while (h < kMinLongSide && w < kMinLongSide) {
    w *= 2;
    h *= 2;
  }
  return {static_cast<int>(w), static_cast<int>(h)};
}

std::int32_t StampraPage::GetWidth() const { return Size().X; }

std::int32_t StampraPage::GetHeight() const { return Size().Y; }

void StampraPage::RegisterClass(Registry& registry) {
  registry.cls<StampraPage, CanvasContent>("StampraPage").attr("table", "Page");
}
