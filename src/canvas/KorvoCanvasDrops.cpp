// The receiving side of the canvas's drags: images from the thumbnail grid and frames carried
// out of a page hover with an add or swap highlight (the 500 ms rest switches to swapping),
// and a drop adds, replaces, moves or exchanges, one undo step each.

#include <algorithm>

#include "canvas/KorvoCanvas.h"
#include "canvas/PrivateDrag.h"
#include "images/Image.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr const char* kDeleteOriginal = "DeleteOriginal";
// A zone made by a drop is this fraction of the work area on each side, centred on the point.
constexpr double kNewZoneSide = 0.4;

// A point on a look's band beside the page counts as the page's nearest edge, so a zone made
// there still lies on the page.
double FractionOf(int value, int origin, int extent) {
  if (extent <= 0) return 0;
  return std::clamp(static_cast<double>(value - origin) / extent, 0.0, 1.0);
}

// The page's zone with the most frames; the first in page order wins a tie.
DropZonePtr FullestZone(const CanvasContent& page) {
  DropZonePtr best;
  for (const auto& child : page.Children) {
    auto zone = std::dynamic_pointer_cast<DropZone>(child);
    if (zone && (!best || zone->ImageFrames.size() > best->ImageFrames.size())) best = zone;
  }
  return best;
}

}  // namespace

bool KorvoCanvas::AddImagesToDZ(const DropZonePtr& zone, const std::vector<ImagePtr>& images) {
  for (const auto& image : images)
    if (image) zone->AddImage(image);
  return true;
}

bool KorvoCanvas::HandleDragEnter(int, int, plat::DragItem& item, int) {
  // Hovering starts with the next position; whatever an earlier drag left is forgotten.
  ResetHover();
  return DragEnabled && PrivateDrag::Of(item) != PrivateDrag::Kind::None;
}

bool KorvoCanvas::HandleDragOver(int x, int y, plat::DragItem& item, int) {
  if (!DragEnabled) return false;
  auto manager = ProjectManager::Instance();
  switch (PrivateDrag::Of(item)) {
    case PrivateDrag::Kind::Images:
      if (SelectedChild()) DeselectAll();
      Drag(x, y, &manager->DraggedImages, nullptr);
      return true;
    case PrivateDrag::Kind::ImageFrame:
      Drag(x, y, nullptr, manager->DraggedImageFrame.first);
      return true;
    case PrivateDrag::Kind::None: break;
  }
  return false;
}

void KorvoCanvas::HandleDragExit(int, int, plat::DragItem&, int) {
  SetHighlightedDZ(nullptr);
  SetHighlightedImage(nullptr);
  // A timer left running would switch a drag that is no longer here to swapping.
  ResetHover();
}

void KorvoCanvas::ChangeDropMode() {
  SwapImages = true;
  if (!Page()) return;
  if (ParentHostCanvas())
    HighlightImageForSwap(RelativeMouseX(), RelativeMouseY());
  else if (DragHoverPoint)
    HighlightImageForSwap(DragHoverPoint->X, DragHoverPoint->Y);
}

bool KorvoCanvas::HandleDropObject(plat::DragItem& item, int) {
  if (!DragEnabled) return false;
  const int x = item.DropLeft - AbsoluteLeft();
  const int y = item.DropTop - AbsoluteTop();
  const bool swap = SwapImages;
  MakeDragItem = false;
  ClickedDZ.reset();
  ClickedFrame.reset();
  ResetHover();
  const PrivateDrag::Kind kind = PrivateDrag::Of(item);
  auto page = Page();
  if (kind == PrivateDrag::Kind::None || !page) return false;

  History::Instance().TakeSnapshot("");
  page->SetThumbnail(nullptr);
  DeselectAll();
  bool zoneUnderPoint = false;
  auto zone = DropTargetZone(*page, x, y, zoneUnderPoint);
  if (!zone) return false;
  const ImageFramePtr under = zoneUnderPoint ? GetImageFrameAt(x, y) : nullptr;

  auto manager = ProjectManager::Instance();
  if (kind == PrivateDrag::Kind::Images) {
    const std::vector<ImagePtr> images = manager->DraggedImages;
    if (swap && under && !images.empty()) {
      // Only the picture changes: the frame keeps its place and look, the zone its layout.
      under->SetImage(images.front());
      under->Invalidate();
    } else {
      AddImagesToDZ(zone, images);
    }
  } else if (!DropFrame(zone, under, swap)) {
    return false;
  }
  if (auto canvas = zone->ParentCanvas(); canvas && canvas->DynamicHeightMode())
    OnProportionsChanged.Raise();
  Invalidate();
  return true;
}

DropZonePtr KorvoCanvas::DropTargetZone(CanvasContent& page, int x, int y, bool& zoneUnderPoint) {
  if (auto zone = GetDropZoneAt(x, y)) {
    zoneUnderPoint = true;
    return zone;
  }
  zoneUnderPoint = false;
  if (!AllowUI) return FullestZone(page);
  // The zone's fractions are of the work area, which a look's band may shift and shrink
  // inside the canvas.
  const plat::Rect area = WorkArea;
  const double half = kNewZoneSide / 2;
  const double left = std::max(FractionOf(x, area.Left, area.Width) - half, 0.0);
  const double top = std::max(FractionOf(y, area.Top, area.Height) - half, 0.0);
  auto zone = DropZone::Create(left, top, std::min(kNewZoneSide, 1 - left),
                               std::min(kNewZoneSide, 1 - top), page.Id);
  zone->SetParentCanvas(PageLink());
  page.Children.push_back(zone);
  return zone;
}

bool KorvoCanvas::DropFrame(const DropZonePtr& zone, const ImageFramePtr& under, bool swap) {
  auto manager = ProjectManager::Instance();
  const ImageFramePtr frame = manager->DraggedImageFrame.first;
  if (!frame) return false;
  if (zone == frame->ParentDZ() || (swap && under)) {
    // An empty spot of its own zone takes nothing.
    if (!under) return false;
    // Dropped on itself, the pan made while the drag was still inside the frame stays.
    if (under == frame) frame->CommitCenterChanges();
    frame->ShiftCenterX = 0;
    frame->ShiftCenterY = 0;
    if (under != frame) zone->SwapImages(frame, under);
    return true;
  }
  frame->ShiftCenterX = 0;
  frame->ShiftCenterY = 0;
  zone->AddImageFrame(frame);
  manager->DraggedImageFrame = {frame, kDeleteOriginal};
  zone->LayoutInvalid = true;
  return true;
}
