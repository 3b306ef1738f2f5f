#pragma once
// The image pool of a page: when the page is given new drop zones, the images of its old
// zones are collected here and handed back to the new ones, a main image or one of matching
// orientation to a main zone and the rest round robin. Images no zone took wait for the
// next re-layout. Lives in memory only; main thread.

#include <memory>
#include <vector>

class DropZone;
class Image;

class ImageBucket {
 public:
  virtual ~ImageBucket() = default;

  // Waiting images, in the order they came in; an image shown twice is in it twice.
  std::vector<std::shared_ptr<Image>> Bucket;

  // Gives the main zone the given image, taken out of the pool, or without one an image
  // of the zone's orientation. An empty pool gives nothing.
  virtual void AddMainImage(DropZone& zone, const std::shared_ptr<Image>& image);
  virtual void Empty() { Bucket.clear(); }
  // Deals the whole pool round robin over the zones, then empties it.
  virtual void FillDropZones(const std::vector<std::shared_ptr<DropZone>>& zones);
  // Takes out the first landscape (portrait) image, else the last image; the pool must hold
  // one.
  virtual std::shared_ptr<Image> GetHorizontal();
  virtual std::shared_ptr<Image> GetVertical();
  // Appends the images the zones' frames show, in zone and frame order.
  virtual void LoadBucket(const std::vector<std::shared_ptr<DropZone>>& zones);

 private:
  template <typename Wanted>
  std::shared_ptr<Image> TakeFirst(Wanted wanted);
};
