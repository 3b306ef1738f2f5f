/*
 * Turns gestures on the frame around a drop zone into edits of that zone, and keeps the frame and
 * the bar's captions in step with it. The handlers lock the weak zone reference first and do
 * nothing once the zone is gone. Moves and resizes take an undo snapshot and then go through the
 * KorvoCanvas found from the zone's page link. A resize opens the zone's live-resize state at each
 * step, and either the mouse release or the closing of the control ends it. The captions at the
 * end are looked up by name through AppTexts.
 */
#include "canvas/DropZoneControl.h"

#include "canvas/CanvasPageLink.h"
#include "canvas/ImageFrameControl.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenuButton.h"
#include "projects/History.h"
#include "shell/AppTexts.h"

namespace {

std::string caption(const char* name, const char* english) {
  return AppTexts::Localized(std::string("DropZoneControl.") + name, english, {});
}

// The design canvas showing the zone; null when the zone is on none.
KorvoCanvas* CanvasOf(const DropZone& zone) {
  // The cast gives null both for a zone without a parent canvas and for a parent that is no
  // CanvasPageLink, so callers need only one check.
  auto link = std::dynamic_pointer_cast<CanvasPageLink>(zone.ParentCanvas());
  return link ? link->Canvas() : nullptr;
}

}  // namespace

DropZoneControl::DropZoneControl(const DropZonePtr& zone, const StampraLookPtr& look)
    : mHandledDZ(zone), mHandledLook(look) {
  ExtraSpacing = 4;
  // From a constructor this reaches this class's placement; a derived kind that places
  // itself otherwise does so once it is built.
  ResyncPosition();
}

// The action texts begin with a space, so an id and " Moved" join into one readable key. Without a
// zone or an id the key is the action alone.
std::string DropZoneControl::UndoKey(const char* action) const {
  auto zone = HandledDZ();
  return (zone && zone->Id ? zone->Id->GuidString() : std::string()) + action;
}

void DropZoneControl::ResyncPosition() {
  auto zone = HandledDZ();
  if (!zone) return;
  // The casts cut fractions off towards zero, so a left edge of 10.9 is shown at 10.
  ResetPosition(static_cast<int>(zone->Left()), static_cast<int>(zone->Top()),
                static_cast<int>(zone->Width()), static_cast<int>(zone->Height()));
}

void DropZoneControl::RefreshButtons() {
  auto zone = HandledDZ();
  if (!zone) return;
  if (RatioButton) {
    switch (zone->AspectRatio) {
      case 0: RatioButton->SetText(k3to2()); break;
      case 1: RatioButton->SetText(k1to1()); break;
      case 2: RatioButton->SetText(kOriginal()); break;
      default: break;  // an unknown rule keeps whatever the button shows
    }
  }
  // The caption names the state the zone is in, not what a press would change it to: with Fill
  // set, the button reads "Fill".
  if (FitButton) FitButton->SetText(zone->Fill ? kFill() : kFit());
  // Runs after both captions are set, so the bar is arranged with the new texts.
  if (Menu) Menu->ArrangeChildren();
}

void DropZoneControl::SideDragged(const std::string&, Math::Vector2D& delta) {
  auto zone = HandledDZ();
  auto* canvas = zone ? CanvasOf(*zone) : nullptr;
  if (!canvas) return;
  // Taken only once a canvas is known, so a drag that can't move anything leaves no undo step.
  History::Instance().TakeSnapshot(UndoKey(" Moved"));
  // The delta is added to the zone's present place, not to where the drag began, so each step
  // builds on the one before. With the zone at 100 and a delta of 5, the canvas is asked for 105.
  canvas->DragChildTo(zone, zone->Left() + delta.X, zone->Top() + delta.Y, zone->Width(),
                      zone->Height());
  // A selected frame of the zone moves with it.
  if (auto frameControl = canvas->ImageControls()) frameControl->ResyncPosition();
}

void DropZoneControl::CornerDragged(int left, int top, int width, int height) {
  auto zone = HandledDZ();
  auto* canvas = zone ? CanvasOf(*zone) : nullptr;
  if (!canvas) return;
  History::Instance().TakeSnapshot(UndoKey(" Resized"));
  // Comes before the canvas changes the size, so the layout made below already runs in the
  // live-resize state.
  zone->BeginLiveResize();
  canvas->DragChildTo(zone, left, top, width, height);
  // The frames follow the size while the mouse moves, not only at the next paint.
  zone->GenerateLayout();
}

void DropZoneControl::BoxMouseUp(int, int) {
  auto zone = HandledDZ();
  // Ended before the drag check, so a release that dragged neither a corner nor a side still
  // leaves the live-resize state. Only a real drag goes on to commit the buffer changes.
  if (zone) zone->EndLiveResize();
  if (!zone || (!DragCorner && DragSide.empty())) return;
  zone->CommitImageBufferChanges();
}

void DropZoneControl::ControlClosing() {
  // A control closed in the middle of a resize leaves no draft pictures behind.
  if (auto zone = HandledDZ()) zone->EndLiveResize();
  CanvasBoxControl::ControlClosing();
}

void DropZoneControl::FrameDoubleClicked() {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" ShrunkToFit"));
  // The collapse changes the zone's rectangle without a drag, so the control has to resync itself
  // afterwards.
  zone->CollapseToImages();
  zone->Invalidate();
  ResyncPosition();
}

void DropZoneControl::Delete(MiniMenuButton&) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot(UndoKey(" Deleted"));
  // The canvas closes this control as it drops the selection; keep it alive till we return.
  auto self = shared_from_this();
  if (auto* canvas = CanvasOf(*zone)) canvas->DeleteChild(zone);
  // Cleared only after the deletion, so a ControlClosing that runs during it still finds the zone
  // and can end its live resize.
  SetHandledDZ(nullptr);
}

void DropZoneControl::PassOnCanvasSizeChanged(SubMenuItem&) { OnCanvasSizeChanged.Raise(); }

void DropZoneControl::CanvasSizeChangedOnDynamicCanvas() {
  auto zone = HandledDZ();
  // Asks the parent canvas directly instead of through CanvasOf, so this also works for a parent
  // that is no CanvasPageLink.
  auto canvas = zone ? zone->ParentCanvas() : nullptr;
  if (canvas && canvas->DynamicHeightMode()) OnCanvasSizeChanged.Raise();
}

// Each caption is a function, so its text is looked up at every call. The name passed must match
// the entry in the text table: "k1to1" is looked up as "DropZoneControl.k1to1".
std::string DropZoneControl::k1to1() { return caption("k1to1", "1:1"); }
std::string DropZoneControl::k3to2() { return caption("k3to2", "3:2"); }
std::string DropZoneControl::kAdvancedTab() { return caption("kAdvancedTab", "Adv. Layout"); }
std::string DropZoneControl::kAlignCenter() { return caption("kAlignCenter", "Center"); }
std::string DropZoneControl::kAlignLeft() { return caption("kAlignLeft", "Align Left"); }
std::string DropZoneControl::kAlignRight() { return caption("kAlignRight", "Align Right"); }
std::string DropZoneControl::kAlignToolTip() {
  return caption("kAlignToolTip", "Align drop zone.");
}
std::string DropZoneControl::kAspectRatioToolTip() {
  return caption("kAspectRatioToolTip", "Change the aspect ratio of images.");
}
std::string DropZoneControl::kBackColorToolTip() {
  return caption("kBackColorToolTip", "Change the background color of the drop zone.");
}
std::string DropZoneControl::kColorFilterToolTip() {
  return caption("kColorFilterToolTip", "Apply BW or Sepia Filter");
}
std::string DropZoneControl::kDeleteToolTip() {
  return caption("kDeleteToolTip", "Delete the drop zone.");
}
std::string DropZoneControl::kEditExternalToolTip() {
  return caption("kEditExternalToolTip", "Edit all images in an external editor.");
}
std::string DropZoneControl::kEditToolTip() {
  return caption("kEditToolTip", "Edit the drop zone.");
}
std::string DropZoneControl::kFill() { return caption("kFill", "Fill"); }
std::string DropZoneControl::kFit() { return caption("kFit", "Fit"); }
std::string DropZoneControl::kFitFillToolTip() {
  return caption("kFitFillToolTip", "Set image to fill the drop zone or fit to image ratio.");
}
std::string DropZoneControl::kLayeringToolTip() {
  return caption("kLayeringToolTip", "Set layer order of drop zone.");
}
std::string DropZoneControl::kLayoutTab() { return caption("kLayoutTab", "Layout"); }
// Shown on the ratio button for rule 2, beside "3:2" for rule 0 and "1:1" for rule 1.
std::string DropZoneControl::kOriginal() { return caption("kOriginal", "Original"); }
std::string DropZoneControl::kShuffleToolTip() {
  return caption("kShuffleToolTip", "Shuffle images within the drop zone.");
}
std::string DropZoneControl::kStyleTab() { return caption("kStyleTab", "Style"); }
