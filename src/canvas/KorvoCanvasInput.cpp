// The canvas's pointer input: presses that select, the pan of a picture inside its frame,
// carrying a frame out of the page, the oversize tooltip, the double-click preview, and
// deleting items and frames.

#include <algorithm>
#include <cmath>

#include "canvas/CanvasInputHooks.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/PrivateDrag.h"
#include "foundation/EventCode.h"
#include "images/Image.h"
#include "images/ImageHelper.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr int kDragPictureSide = 100;
constexpr int kHoverSwitchMs = 500;
constexpr const char* kKeepOriginal = "KeepOriginal";

// A frame counts for a click or a drag only when it shows an image.
bool ShowsImage(const ImageFramePtr& frame) { return frame && frame->Image() != nullptr; }

}  // namespace

CanvasInputHooks& CanvasInputHooks::Instance() {
  static CanvasInputHooks hooks;
  return hooks;
}

// ---- presses

bool KorvoCanvas::HandleMouseDown(int x, int y) {
  if (FrameInputSuppressed) return false;
  if (DragEnabled) mDragAssistant->MouseDown(x, y);
  DeselectAll();
  // The hit tests need a page; a canvas showing none only clears its selection.
  if (Page()) SelectAt(x, y);
  OnCanvasClicked.Raise(x, y);
  return true;
}

void KorvoCanvas::SelectAt(int x, int y) {
  const auto& lookControlAt = CanvasInputHooks::Instance().mLookControlAt;
  if (CanSelectStampraObjects && AllowUI && lookControlAt) {
    if (auto look = Look()) SetChildControls(lookControlAt(*this, *look, x, y));
  }
  if (ChildControls()) return;

  auto child = GetChildAt(x, y);
  if (!child) {
    DeselectAll();
    return;
  }
  ImageFramePtr frame;
  if (child->CanvasItemType() == ICanvasItem::kDropZone) {
    frame = GetImageFrameAt(x, y);
    // An empty frame, or one of a zone lower down, is never selected by a click.
    if (!ShowsImage(frame) || frame->ParentDZ() != child) frame.reset();
  }
  SetSelectedImage(CanSelectImages ? frame : nullptr);
  SetSelectedChild(CanSelectDirectChildren ? child : nullptr);
  ClickedDZ = SelectedDZ();
  ClickedFrame = SelectedImage();
  if (auto control = ImageControls()) control->ResyncPosition();
}

void KorvoCanvas::HandleMouseDrag(int x, int y) {
  if (FrameInputSuppressed || !DragEnabled) return;
  mDragAssistant->MouseDrag(x, y, Left(), Top());
}

void KorvoCanvas::HandleMouseMove(int x, int y) {
  ToolTip.clear();
  if (!Page()) return;
  auto child = GetChildAt(x, y);
  if (!child || child->CanvasItemType() != ICanvasItem::kDropZone) return;
  auto frame = GetImageFrameAt(x, y);
  auto zone = frame ? frame->ParentDZ() : nullptr;
  if (!zone) return;
  if (frame->OversizeWarningRect) {
    const int px = static_cast<int>(std::trunc(x - zone->Left() - frame->Left()));
    const int py = static_cast<int>(std::trunc(y - zone->Top() - frame->Top()));
    const plat::Rect& warning = *frame->OversizeWarningRect;
    // The marker's left and top edge pixels lie outside, its right and bottom ones inside.
    if (warning.Left < px && px <= warning.Right() && warning.Top < py && py <= warning.Bottom()) {
      ToolTip = frame->WarningToolTip();
      if (auto host = ParentHostCanvas()) host->ResetToolTipTime(0);
      return;
    }
  }
  // The caption may end in an ellipsis: the tooltip gives the whole name.
  auto image = std::dynamic_pointer_cast<::Image>(frame->Image());
  if (image && !ExportMode && mPageLink && mPageLink->FileNamesShown()) ToolTip = image->FileName();
}

void KorvoCanvas::HandleMouseUp(int, int) {
  const bool carried = MakeDragItem;
  EndPress();
  if (ClickedFrame && !carried) {
    if (ClickedFrame->ShiftCenterX != 0 || ClickedFrame->ShiftCenterY != 0) {
      History::Instance().TakeSnapshot("");
      ClickedFrame->CommitCenterChanges();
    }
    ClickedFrame.reset();
  }
}

void KorvoCanvas::EndPress() {
  ResetHover();
  mDragAssistant->MouseUp();
  SetHighlightedImage(nullptr);
  SetHighlightedDZ(nullptr);
  ClickedDZ.reset();
  MakeDragItem = false;
}

void KorvoCanvas::HandleDoubleClick(int x, int y) {
  if (FrameInputSuppressed) return;
  if (!ExportMode && !IgnorePaint && Page() && PreviewFrameAt(x, y)) return;
  OnDoubleClick.Raise(x, y);
}

bool KorvoCanvas::PreviewFrameAt(int x, int y) {
  const auto& showPreview = CanvasInputHooks::Instance().mShowImagePreview;
  if (!showPreview) return false;
  const auto children = Page()->Children;
  // A text over a zone does not end the search: zones lower down are searched too.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!(*it)->Contains(x, y)) continue;
    auto zone = std::dynamic_pointer_cast<DropZone>(*it);
    if (!zone) continue;
    const plat::Point pos = zone->GetPosition();
    for (const auto& frame : zone->ImageFrames) {
      if (!frame->Contains(x - pos.X, y - pos.Y)) continue;
      auto image = std::dynamic_pointer_cast<Image>(frame->Image());
      if (!image) continue;
      showPreview(image);
      return true;
    }
  }
  return false;
}

void KorvoCanvas::ResetHover() {
  if (DragHoverTimer) DragHoverTimer->Stop();
  DragHoverPoint.reset();
  SwapImages = false;
}

// ---- dragging a frame

void KorvoCanvas::Drag(int x, int y, const std::vector<ImagePtr>* images,
                       const ImageFramePtr& frame) {
  if (!ClickedFrame && !frame && !images) return;
  // Resting on the point where the timer was armed: the timer keeps running.
  if (DragHoverPoint && DragHoverPoint->X == x && DragHoverPoint->Y == y) return;
  auto page = Page();
  if (!page) return;
  DragHoverTimer->Stop();
  SwapImages = false;
  auto under = GetImageFrameAt(x, y);
  page->SetThumbnail(nullptr);

  if (ClickedFrame && under == ClickedFrame) {
    SetHighlightedDZ(nullptr);
    SetHighlightedImage(nullptr);
    // Positive when the pointer went left or up of the press; mouse-up commits it.
    ClickedFrame->DragWithinFrame(mDragAssistant->MouseDownX - x, mDragAssistant->MouseDownY - y);
    ClickedFrame->Invalidate();
    return;
  }
  if (ClickedFrame) MakeDragItem = true;
  if (ClickedFrame && GetDropZoneAt(x, y) == ClickedFrame->ParentDZ()) {
    // Over its own zone a frame is swapped at once, without the rest.
    HighlightImageForSwap(x, y);
    return;
  }
  HighlightDropZoneForAdd(x, y);
  // Several images are always added, never swapped; one image swaps only over a frame.
  if (!images || (images->size() == 1 && under)) {
    DragHoverTimer->Start(kHoverSwitchMs, false);
    DragHoverPoint = plat::Point{x, y};
  }
}

void KorvoCanvas::BeginDrag(int x, int y) {
  if (!MakeDragItem || !ShowsImage(ClickedFrame)) return;
  auto host = ParentHostCanvas();
  if (!host || !host->HasSurface()) return;
  // The drag runs a modal loop in which handlers may drop the last owner of the canvas.
  auto keepAlive = shared_from_this();
  const ImageFramePtr frame = ClickedFrame;
  auto page = Page();

  DropZonePtr source;
  std::size_t index = 0;
  if (page) {
    for (const auto& child : page->Children) {
      auto zone = std::dynamic_pointer_cast<DropZone>(child);
      if (!zone) continue;
      auto it = std::find(zone->ImageFrames.begin(), zone->ImageFrames.end(), frame);
      if (it == zone->ImageFrames.end()) continue;
      source = zone;
      index = static_cast<std::size_t>(it - zone->ImageFrames.begin());
      break;
    }
  }

  plat::DragItem item;
  PrivateDrag::Mark(item, PrivateDrag::Kind::ImageFrame);
  item.DropLeft = x + AbsoluteLeft();
  item.DropTop = y + AbsoluteTop();
  if (auto image = std::dynamic_pointer_cast<Image>(frame->Image()))
    item.SetDragPicture(ImageHelper::ScalePictureTo(image->Thumb(), kDragPictureSide, false));

  auto manager = ProjectManager::Instance();
  manager->DraggedImageFrame = {frame, kKeepOriginal};
  host->Canvas1().RunDrag(item);
  // The platform drag may have taken the release with it, and no mouse-up follows: the press
  // ends here, or the next press would carry its frame off at its first move.
  EndPress();

  ClickedFrame.reset();
  if (source) source->Invalidate();
  if (page) page->SetThumbnail(nullptr);
  const bool moved = manager->DraggedImageFrame.second != kKeepOriginal;
  // The frame must not outlive its drag in the project manager, where a later drop of
  // anything could take it again.
  manager->DraggedImageFrame = {};
  if (moved && source && index < source->ImageFrames.size()) {
    source->ImageFrames.erase(source->ImageFrames.begin() + static_cast<std::ptrdiff_t>(index));
    Invalidate();
  }
}

// ---- deleting

void KorvoCanvas::DeleteChild(const ICanvasItemPtr& item) {
  auto page = Page();
  if (!page) return;
  auto& children = page->Children;
  auto it = std::find(children.begin(), children.end(), item);
  if (it == children.end()) return;
  children.erase(it);
  if (item == SelectedChild()) DeselectAll();
  Invalidate();
  FireSimpleEvent(EventCode::UsedImagesChanged);
}

namespace {

// The frame at idx leaves its line: a line of one disappears with its lock, else it
// shrinks by one and keeps its lock. Indices past every line leave the lines alone.
void DropFromItsLine(DropZone& zone, std::size_t idx) {
  std::size_t sum = 0;
  for (std::size_t i = 0; i < zone.RowSizes.size(); ++i) {
    const std::int32_t count = zone.RowSizes[i];
    if (idx < sum + static_cast<std::size_t>(std::max(count, 0))) {
      if (count < 2) {
        zone.RowSizes.erase(zone.RowSizes.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < zone.RowSizeLocked.size())
          zone.RowSizeLocked.erase(zone.RowSizeLocked.begin() + static_cast<std::ptrdiff_t>(i));
        zone.LineCount -= 1;
        if (zone.LineCount < 1) zone.DynamicLineCount = true;
      } else {
        zone.RowSizes[i] = count - 1;
      }
      return;
    }
    sum += static_cast<std::size_t>(std::max(count, 0));
  }
}

}  // namespace

void KorvoCanvas::DeleteSelectedImage() {
  auto frame = SelectedImage();
  auto zone = frame ? frame->ParentDZ() : nullptr;
  if (!zone) return;
  auto& frames = zone->ImageFrames;
  auto it = std::find(frames.begin(), frames.end(), frame);
  if (it == frames.end()) return;
  DropFromItsLine(*zone, static_cast<std::size_t>(it - frames.begin()));
  frames.erase(it);
  zone->LayoutInvalid = true;
  SetSelectedImage(nullptr);
  Invalidate();
  FireSimpleEvent(EventCode::UsedImagesChanged);
}
