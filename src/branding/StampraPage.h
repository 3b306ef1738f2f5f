#pragma once
// A branded page (a row of table "Page" with PageType "StampraPage"): one image shown by one
// drop zone that covers the whole page, with the look that brands it. Its size follows the
// image: both sides doubled together until one reaches 5000 pixels, so a look's export
// scale does not depend on how small the image is.
//
// The zone and the image are found from the page's first child on first use (a page read
// from the database starts without them) and then kept for the page's lifetime. Main
// thread only.

#include <memory>

#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"

class StampraPage;
using StampraPagePtr = std::shared_ptr<StampraPage>;

class StampraPage : public CanvasContent {
 public:
  static constexpr const char* kPageType = "StampraPage";
  static constexpr std::int32_t kMinLongSide = 5000;  // the doubling stops at this side

  // A new unsaved page of the item showing the image in a filling zone of the whole page.
  static StampraPagePtr Create(const GuidPtr& itemId, const ImagePtr& image);

  // The image's size doubled until a side reaches 5000. A page whose image is missing or
  // has a side of 0 pixels is 1 x 1, so a canvas always gets a page to draw.
  std::int32_t GetWidth() const override;
  std::int32_t GetHeight() const override;

  // The page's zone: its first child, when that is a drop zone. Writing keeps Children.
  DropZonePtr DZ() const;
  void SetDZ(const DropZonePtr& zone) { mDZ = zone; }
  // The image of the zone's first frame; null (and looked for again at the next read)
  // while it is not in the project. Writing keeps the zone.
  ImagePtr Img() const;
  void SetImg(const ImagePtr& image) { mImg = image; }

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;

 private:
  // The page's size from its image, or 1 x 1 without a measurable one.
  plat::Point Size() const;

  mutable DropZonePtr mDZ;  // behind DZ, not stored
  mutable ImagePtr mImg;    // behind Img, not stored
};
