/*
 * Moves images between drop zones through one shared list. LoadBucket appends what the old zones
 * show, AddMainImage takes one out for a main zone, and FillDropZones deals out the rest. Main
 * images must go first, because the fill empties the list.
 */
#include "pages/ImageBucket.h"

#include <algorithm>

#include "images/Image.h"
#include "pages/DropZone.h"

void ImageBucket::LoadBucket(const std::vector<std::shared_ptr<DropZone>>& zones) {
  for (const auto& zone : zones) {
    if (!zone) continue;
    for (const auto& frame : zone->ImageFrames)
      if (auto image = std::dynamic_pointer_cast<Image>(frame->Image())) Bucket.push_back(image);
  }
}

void ImageBucket::AddMainImage(DropZone& zone, const std::shared_ptr<Image>& image) {
  if (Bucket.empty()) return;
  if (image) {
    // An image that is not waiting here is given all the same: the caller chose it.
    auto it = std::find(Bucket.begin(), Bucket.end(), image);
    // Only the first match is erased, so an image loaded twice keeps its other entry.
    if (it != Bucket.end()) Bucket.erase(it);
    zone.AddImage(image);
    return;
  }
  zone.AddImage(zone.Width() < zone.Height() ? GetVertical() : GetHorizontal());
}

template <typename Wanted>
std::shared_ptr<Image> ImageBucket::TakeFirst(Wanted wanted) {
  auto it = std::find_if(Bucket.begin(), Bucket.end(), wanted);
  // The step back from end() relies on both callers returning early on an empty pool.
  if (it == Bucket.end()) it = Bucket.end() - 1;
  std::shared_ptr<Image> taken = *it;
  Bucket.erase(it);
  return taken;
}

std::shared_ptr<Image> ImageBucket::GetHorizontal() {
  if (Bucket.empty()) return nullptr;
  return TakeFirst([](const std::shared_ptr<Image>& image) {
    return image->OriginalHeight() < image->OriginalWidth();
  });
}

std::shared_ptr<Image> ImageBucket::GetVertical() {
  if (Bucket.empty()) return nullptr;
  return TakeFirst([](const std::shared_ptr<Image>& image) {
    return image->OriginalWidth() < image->OriginalHeight();
  });
}

void ImageBucket::FillDropZones(const std::vector<std::shared_ptr<DropZone>>& zones) {
  // Keeps the images waiting and the modulo below from dividing by zero.
  if (zones.empty()) return;
  for (std::size_t i = 0; i < Bucket.size(); ++i) zones[i % zones.size()]->AddImage(Bucket[i]);
  Empty();
}
