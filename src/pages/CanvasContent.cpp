/*
 * Carries out page-wide changes on the list of children: it counts frames, reorders children,
 * mirrors zones, sets their fill and aspect, and keeps the page's look in step with its id. Work
 * on zones alone goes through one helper that passes over texts. Flips change only page fractions;
 * FlipSmart also attaches zones to their canvas again, since it has to compare pixel positions.
 */
#include "pages/CanvasContent.h"

#include <algorithm>

#include "pages/DropZone.h"
#include "pages/PageLinks.h"
#include "pages/StampraLook.h"
#include "persistence/Registry.h"

namespace {
bool names(const GuidPtr& id) { return id && !id->IsEmpty(); }

template <typename Each>
void forEachZone(const std::vector<ICanvasItemPtr>& children, Each each) {
  for (const ICanvasItemPtr& child : children)
    if (auto zone = std::dynamic_pointer_cast<DropZone>(child)) each(*zone);
}
}  // namespace

std::int32_t CanvasContent::GetImageCount() const {
  std::size_t count = 0;
  forEachZone(Children, [&](const DropZone& zone) { count += zone.ImageFrames.size(); });
  return static_cast<std::int32_t>(count);
}

void CanvasContent::OrderChild(const ICanvasItemPtr& item, std::int32_t step) {
  auto it = std::find(Children.begin(), Children.end(), item);
  if (it == Children.end()) return;
  // Summed in 64 bits, so an extreme step cannot overflow before the range test. The two children
  // trade places and those between stay: a step of 2 for A in A, B, C gives C, B, A.
  const std::int64_t to = (it - Children.begin()) + std::int64_t{step};
  if (to < 0 || to >= static_cast<std::int64_t>(Children.size())) return;
  std::iter_swap(it, Children.begin() + to);
}

void CanvasContent::FlipHorizontally() {
  forEachZone(Children, [](DropZone& zone) {
    // The old right edge, measured from the other side, becomes the new left edge: left 0.1 with
    // width 0.3 gives 0.6.
    zone.LeftPercent = 1 - (zone.LeftPercent + zone.WidthPercent);
  });
}

void CanvasContent::FlipVertically() {
  forEachZone(Children,
              [](DropZone& zone) { zone.TopPercent = 1 - (zone.TopPercent + zone.HeightPercent); });
}

void CanvasContent::FlipSmart() {
  std::vector<int> lefts;
  // Taken before the flip, in whole pixels, as the flip overwrites the fractions. Texts are not
  // mirrored, so they never count as moved.
  for (const ICanvasItemPtr& child : Children) lefts.push_back(child->GetPosition().X);
  FlipHorizontally();
  for (std::size_t i = 0; i < Children.size(); ++i) {
    const ICanvasItemPtr& child = Children[i];
    if (child->CanvasItemType() == ICanvasItem::kDropZone)
      child->SetParentCanvas(child->GetParentCanvas());
    // The zones after the first that moved are placed again at the next paint.
    if (child->GetPosition().X != lefts[i]) return;
  }
  FlipVertically();
}

void CanvasContent::SetDropZoneFills(bool fill) {
  forEachZone(Children, [fill](DropZone& zone) {
    // When fill is switched off, a zone with a single frame keeps the setting it has.
    if (fill || zone.ImageFrames.size() != 1) zone.Fill = fill;
  });
}

void CanvasContent::SetDropZoneRatios(std::int32_t ratio) {
  forEachZone(Children, [ratio](DropZone& zone) {
    zone.DynamicHeightMode = true;
    zone.SetAspectRatio(ratio);
  });
}

StampraLookPtr CanvasContent::Look() {
  // A cached look is kept only while both ids exist and are equal. With an empty cache the search
  // is repeated on each call for as long as LookId names a look that is not found.
  const bool stale = mLook ? !(mLook->Id && LookId && *mLook->Id == *LookId) : names(LookId);
  if (stale) {
    mLook.reset();
    const auto& find = PageLinks::Instance().mFindLook;
    if (names(LookId) && find) mLook = find(ProjectItemId, LookId);
  }
  return mLook;
}

void CanvasContent::SetLook(const StampraLookPtr& look) {
  mLook = look;
  if (!look) {
    LookId = nullptr;
    return;
  }
  LookId = look->Id;
  const auto& add = PageLinks::Instance().mAddLook;
  if (ProjectItemId && add) add(ProjectItemId, look);
}

// The child column names given here, PageId and ItemIndex, have to match those CanvasText
// registers for its parent link and its order.
void CanvasContent::RegisterClass(Registry& registry) {
  registry.cls<CanvasContent, PersistentObject>("CanvasContent")
      .attr("table", "Page")
      .children<&CanvasContent::Children>(
          "Children", {Map::ChildTable("Dropzones,CanvasText"), Map::ParentIdColumn("PageId"),
                       Map::SortColumn("ItemIndex")})
      .field<&CanvasContent::mHeight>("Height", Map::Stored("Height"))
      .field<&CanvasContent::LookId>("LookId", Map::Stored("LookId"))
      .field<&CanvasContent::mBackgroundColor>("mBackgroundColor", Map::Stored("BackgroundColor"))
      .field<&CanvasContent::PageIndex>(
          "PageIndex", {Map::Persist(), Map::Column("PageIndex"), Map::SortIndex()})
      .field<&CanvasContent::PageType>("PageType", Map::Stored("PageType"))
      .field<&CanvasContent::ProjectItemId>(
          "ProjectItemId", {Map::Persist(), Map::Column("ProjectItem"), Map::ParentId()})
      .field<&CanvasContent::mWidth>("Width", Map::Stored("Width"));
}
