// Moving and resizing page items by hand with snapping, and aligning or centring them in the
// free space around them. The geometry is CanvasSnapper's and CanvasAligner's; this side
// gathers what they need from the page and writes their answers to the items.

#include <algorithm>
#include <cmath>

#include "canvas/CanvasAligner.h"
#include "canvas/CanvasSnapper.h"
#include "canvas/KorvoCanvas.h"
#include "platform/Keys.h"
#include "projects/ProjectItem.h"
#include "projects/ProjectManager.h"

namespace {

constexpr const char* kSingleAlbumPage = "AlbumSingle";
constexpr const char* kDoubleAlbumPage = "AlbumDouble";

plat::Rect BoxOf(const ICanvasItem& item) {
  const plat::Point pos = item.GetPosition();
  const plat::Point size = item.GetSize();
  return {pos.X, pos.Y, size.X, size.Y};
}

// Only a change lays the zone out again: every step of a drag sets the spacing, and a
// layout run throws away every frame picture of the zone.
void SetTemporarySpacing(DropZone& zone, double spacing) {
  if (zone.TempImageBuffer == spacing) return;
  zone.TempImageBuffer = spacing;
  zone.LayoutInvalid = true;
}

// On a single album page the cut lies only on the outer side: the left one on the album's
// last page, the right one on every other.
CanvasAligner::CutSides CutSidesOf(const CanvasContentPtr& page) {
  if (page->PageType != kSingleAlbumPage) return CanvasAligner::CutSides::Both;
  auto album = ProjectManager::Instance()->CurrentAlbum();
  if (!album) return CanvasAligner::CutSides::Both;
  const auto pages = album->GetPages();
  const bool last = !pages.empty() && pages.back() == page;
  return last ? CanvasAligner::CutSides::LeftOnly : CanvasAligner::CutSides::RightOnly;
}

}  // namespace

void KorvoCanvas::DragChildTo(const ICanvasItemPtr& item, double x, double y, double w, double h) {
  if (!item) return;
  CanvasSnapper::Situation situation;
  situation.Current = BoxOf(*item);
  situation.WorkArea = WorkArea;
  auto zone = item->CanvasItemType() == ICanvasItem::kDropZone
                  ? std::dynamic_pointer_cast<DropZone>(item)
                  : nullptr;
  const plat::Modifiers keys = plat::Keys::AsyncModifiers();
  situation.Snapping = zone && !keys.Control && !keys.Option;

  std::vector<DropZonePtr> others;
  auto page = Page();
  if (situation.Snapping && page) {
    const double minWH = MinWH();
    for (const auto& child : page->Children) {
      if (child == item || child->CanvasItemType() != ICanvasItem::kDropZone) continue;
      auto other = std::dynamic_pointer_cast<DropZone>(child);
      if (!other) continue;
      others.push_back(other);
      situation.Zones.push_back({other->Left(), other->Top(), other->Right(), other->Bottom(),
                                 other->ImageBuffer() * minWH});
    }
    if (ShowGuides) situation.Guides = GetGuides();
  }

  const CanvasSnapper::Result result = CanvasSnapper::Step(situation, {x, y, w, h});
  if (result.What == CanvasSnapper::Write::Nothing) return;
  if (result.ResetsSpacing)
    SetTemporarySpacing(*zone,
                        result.SpacingFrom ? others[*result.SpacingFrom]->ImageBuffer() : -1);
  switch (result.What) {
    case CanvasSnapper::Write::PositionAndSize:
      item->SetPositionAndSize(result.X, result.Y, result.W, result.H);
      break;
    case CanvasSnapper::Write::Size: item->SetSize(result.W, result.H); break;
    case CanvasSnapper::Write::Position: item->SetPosition(result.X, result.Y); break;
    case CanvasSnapper::Write::Nothing: break;
  }
  // The shadow reaches past the zone's own box.
  if (zone && zone->DropShadowAmount > 0) Invalidate();
}

void KorvoCanvas::AlignChild(const ICanvasItemPtr& item, const std::string& side) {
  const auto mode = CanvasAligner::ModeFromText(side);
  auto page = Page();
  if (mode && item && page) {
    CanvasAligner::Situation situation;
    situation.Item = BoxOf(*item);
    situation.WorkArea = WorkArea;
    // The trim line is in inches of the printed page; the work area is that page on screen.
    const std::int32_t printWidth = page->GetWidth();
    if (printWidth > 0)
      situation.CutInset = static_cast<int>(
          std::trunc(page->DPI() * page->GetTrimLine() * WorkArea.Width / printWidth));
    if (*mode == CanvasAligner::Mode::Center) situation.Cut = CutSidesOf(page);
    const bool zonesOnly = item->CanvasItemType() == ICanvasItem::kDropZone;
    for (const auto& child : page->Children)
      if (!zonesOnly || child->CanvasItemType() == ICanvasItem::kDropZone)
        situation.Neighbours.push_back(BoxOf(*child));
    if (page->PageType == kDoubleAlbumPage) situation.Fold = WorkArea.Left + WorkArea.Width / 2.0;
    const plat::Point place = CanvasAligner::Place(situation, *mode);
    item->SetPosition(place.X, place.Y);
  }
  ResyncControls();
}

void KorvoCanvas::CenterChild(const ICanvasItemPtr& item) { AlignChild(item, "Center"); }

void KorvoCanvas::LeftAlignChild(const ICanvasItemPtr& item) { AlignChild(item, "Left"); }

void KorvoCanvas::RightAlignChild(const ICanvasItemPtr& item) { AlignChild(item, "Right"); }
