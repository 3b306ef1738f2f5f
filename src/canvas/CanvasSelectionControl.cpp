/*
 * Keeps a control's button bar and drop-down in step with the control. Moving and resizing pass
 * through SyncMenu before the control's own hook runs, while hiding, revealing and closing act on
 * the bar directly. One weak reference, shared by the process, names the control that last opened
 * a drop-down, so opening one elsewhere closes the first through its CloseDropDowns. The captions
 * are looked up again on each call.
 */
#include "canvas/CanvasSelectionControl.h"

#include <algorithm>

#include "projects/History.h"
#include "shell/AppTexts.h"

namespace {

std::string caption(const char* name, const char* english) {
  return AppTexts::Localized(std::string("CanvasSelectionControl.") + name, english, {});
}

}  // namespace

std::string CanvasSelectionControl::kBW1() { return caption("kBW1", "Black & White 1"); }
std::string CanvasSelectionControl::kBW2() { return caption("kBW2", "Black & White 2"); }
std::string CanvasSelectionControl::kBW3() { return caption("kBW3", "Black & White 3"); }
std::string CanvasSelectionControl::kBW4() { return caption("kBW4", "Black & White 4"); }
std::string CanvasSelectionControl::kMoveBackward() {
  return caption("kMoveBackward", "Move Backward");
}
std::string CanvasSelectionControl::kMoveForward() {
  return caption("kMoveForward", "Move Forward");
}
std::string CanvasSelectionControl::kMoveToBack() { return caption("kMoveToBack", "Move to Back"); }
std::string CanvasSelectionControl::kMoveToFront() {
  return caption("kMoveToFront", "Move to Front");
}
std::string CanvasSelectionControl::kOriginalColor() {
  return caption("kOriginalColor", "Original Color");
}
std::string CanvasSelectionControl::kSepia1() { return caption("kSepia1", "Sepia 1"); }
std::string CanvasSelectionControl::kSepia2() { return caption("kSepia2", "Sepia 2"); }
std::string CanvasSelectionControl::kSepia3() { return caption("kSepia3", "Sepia 3"); }

namespace {
// The control whose drop-down was opened last; it may have closed it since.
std::weak_ptr<CanvasSelectionControl>& dropDownOwner() {
  static std::weak_ptr<CanvasSelectionControl> owner;
  return owner;
}
}  // namespace

// Relies on shared_from_this, so a shared_ptr must already own the control; a constructor can't
// call it.
void CanvasSelectionControl::TakeDropDownTurn() {
  auto self = std::static_pointer_cast<CanvasSelectionControl>(shared_from_this());
  auto previous = dropDownOwner().lock();
  dropDownOwner() = self;
  // A control taking the turn again is left alone here; SetDropDown replaces its panel itself.
  if (previous && previous != self) previous->CloseDropDowns();
}

void CanvasSelectionControl::CloseOpenDropDown() {
  if (auto owner = dropDownOwner().lock()) owner->CloseDropDowns();
}

void CanvasSelectionControl::SetDropDown(const SubMenuPanelPtr& panel) {
  // Only a real panel takes the turn. CloseDropDowns comes back here with null, and a control that
  // is merely closing must not become the owner.
  if (panel) TakeDropDownTurn();
  if (mDropDown && Menu) {
    // A panel that already left the bar (it closed itself) is simply forgotten.
    const auto& children = Menu->Children;
    if (std::find(children.begin(), children.end(), mDropDown) != children.end())
      Menu->RemoveChild(mDropDown);
  }
  mDropDown = panel;
  if (!mDropDown || !Menu) return;
  // A release anywhere in the panel ends the gesture, so two drags of one of its sliders
  // are two undo steps even though each step repeats the same undo key.
  mDropDown->OnChildMouseUp.Bind([](int, int) { History::Instance().EndChangeGroup(); });
  Menu->AddChild(mDropDown);
}

void CanvasSelectionControl::SyncMenu() {
  if (!Menu) return;
  // Halves drop their fraction, as every pixel value of the controls does.
  const int halfWidth = static_cast<int>(Width() / 2.0);
  if (MenuOnTop) {
    Menu->OriginalLeft = AbsoluteLeft() + halfWidth;
    // In root coordinates: a control at 200 with TopOffset 1 and a bar 30 high gives 171, so the
    // bar ends at 201, one pixel below the control's top.
    Menu->SetTop(AbsoluteTop() + TopOffset - Menu->Height());
  } else {
    Menu->OriginalLeft = halfWidth;
    Menu->SetTop(TopOffset - Menu->Height());
  }
  Menu->ArrangeChildren();
  Menu->InvalidateAll();
}

void CanvasSelectionControl::DrawCircleControl(plat::Graphics& g, int x, int y) {
  const int r = CircleRadius;
  g.SetForeColor(BorderColor);
  g.FillOval(x - r, y - r, 2 * r, 2 * r);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(CircleOutlineColor);
  // Drawn after the disc and over the same box, so the ring stays visible on its rim.
  g.DrawOval(x - r, y - r, 2 * r, 2 * r);
}

void CanvasSelectionControl::HandleClose() {
  ControlClosing();
  // The panel is taken off while the bar still exists, since SetDropDown removes it from Menu's
  // children.
  SetDropDown(nullptr);
  if (Menu) Menu->Close();
}

void CanvasSelectionControl::HandleHidden() {
  // With MenuOnTop the bar is the root widget's child, not this control's, so it is hidden and
  // shown explicitly.
  if (Menu) Menu->SetVisible(false);
  ControlHidden();
}

void CanvasSelectionControl::HandleMoved() {
  // The bar is placed first, so the hook and the owner's handler find it at its new position.
  SyncMenu();
  ControlMoved();
}

void CanvasSelectionControl::HandleResized() {
  SyncMenu();
  ControlResized();
}

void CanvasSelectionControl::HandleRevealed() {
  if (Menu) Menu->SetVisible(true);
  ControlRevealed();
}
