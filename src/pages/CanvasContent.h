#pragma once
// One page (table "Page"): its drop zones and texts in one ordered list, the sub-project
// that owns it and the look it names, and the page-wide values its zones fall back to.

#include <memory>
#include <string>
#include <vector>

#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"

class StampraLook;
using StampraLookPtr = std::shared_ptr<StampraLook>;

class CanvasContent;
using CanvasContentPtr = std::shared_ptr<CanvasContent>;

class CanvasContent : public PersistentObject {
 public:
  GuidPtr ProjectItemId;                 // parent link, column "ProjectItem"
  std::int32_t PageIndex = 0;            // column "PageIndex"
  GuidPtr LookId;                        // column "LookId"; null or the empty id: no look
  std::string PageType;                  // column "PageType": the kind of album page, or empty
  std::vector<ICanvasItemPtr> Children;  // child tables "Dropzones" and "CanvasText"

  virtual ~CanvasContent() = default;

  // Page-wide values; kinds of pages answer their own.
  virtual std::int32_t DPI() const { return 300; }
  virtual std::int32_t GetWidth() const { return mWidth; }
  virtual std::int32_t GetHeight() const { return mHeight; }
  virtual double GetImageSpacing() const { return 0.005; }  // fraction of the shorter side
  virtual double GetKeyLineWidth() const { return 0; }
  virtual plat::Color GetKeyLineColor() const { return plat::Color(0x00000000u); }
  virtual double GetMarginLine() const { return 0.5; }  // inches
  virtual double GetTrimLine() const { return 0.125; }  // inches
  virtual double GetWhitespaceBuffer() const { return 0.05; }
  virtual plat::Color GetBackgroundColor() const { return mBackgroundColor; }
  // Only stores the colour: the caller repaints, and the thumbnail is kept.
  virtual void SetBackgroundColor(plat::Color color) { mBackgroundColor = color; }

  // The number of image frames in the page's zones, empty frames included.
  virtual std::int32_t GetImageCount() const;
  // Exchanges the item with the child `step` places further in the drawing order; a step
  // past either end, or an item that is not a child, changes nothing.
  virtual void OrderChild(const ICanvasItemPtr& item, std::int32_t step);
  // Mirror the zones' page fractions about the work area's centre line; texts and the
  // zones' pixel rectangles stay as they are until the zones are attached again.
  virtual void FlipHorizontally();
  virtual void FlipVertically();
  // A horizontal flip that turns into a vertical one as well when it moved no child: the
  // page is symmetric about its vertical centre line (or empty). The zones are attached to
  // their canvas again to learn their new left edges.
  virtual void FlipSmart();
  // Fill on every zone, or fit on every zone but those of a single frame.
  virtual void SetDropZoneFills(bool fill);
  // The frame aspect rule of every zone; their heights then follow their content.
  virtual void SetDropZoneRatios(std::int32_t ratio);

  // The page's look, found again from LookId (through the owning sub-project) whenever
  // the cache is empty or holds a look of another id; null when none.
  StampraLookPtr Look();
  // Caches the look and names it; a look is also added to the owning sub-project. Null
  // clears LookId.
  void SetLook(const StampraLookPtr& look);
  // Drops the cached look, so the next read finds it from LookId.
  void ClearLookCache() { mLook.reset(); }

  // A rendered picture of the page, kept for the planners; null after any change of the page.
  plat::PicturePtr Thumbnail() const { return mThumbnail; }
  void SetThumbnail(const plat::PicturePtr& picture) { mThumbnail = picture; }

  static void RegisterClass(Registry& registry);

 protected:
  plat::Color mBackgroundColor{0x00FFFFFFu};  // column "BackgroundColor"

 private:
  std::int32_t mWidth = 100;    // column "Width"
  std::int32_t mHeight = 100;   // column "Height"
  StampraLookPtr mLook;         // not stored
  plat::PicturePtr mThumbnail;  // not stored
};
