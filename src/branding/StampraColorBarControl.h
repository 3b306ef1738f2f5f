#pragma once
// The selection frame over the colour bar of the look being designed. A press on the bar
// makes one (LookDrawing::GetControlAtXY through LookControls) and the canvas keeps it as
// its selection control. A side drag moves the bar up or down, a corner drag moves its top
// or bottom edge; the bar always spans the full width of the rectangle it lies in
// (ColorBarOuterRect) and never leaves it vertically nor falls under 3 pixels. Its menu sets
// the bar's colour and opacity (a double click on the slider: opaque) and hides the bar.
//
// The control keeps no bar position of its own: every drag step writes the look's bar
// fields (anchored to the nearer of the outer rectangle's top and bottom edges, in fractions
// of the scale factor), has the look work out BarArea again and lays the frame over that.
//
// Every edit takes its undo snapshot first: a drag with the look's id and " Moved" or
// " Resized", the slider with " Opacity" (one step per gesture; a release ends it), the rest
// with the empty key. The look is held weakly; once it is gone every edit does nothing.
// Main thread only.

#include <memory>
#include <string>

#include "canvas/CanvasBoxControl.h"
#include "pages/StampraLook.h"
#include "platform/Color.h"
#include "platform/Rect.h"

class FlatUIObject;
class MiniMenuButton;
class MiniMenuColorButton;
class MiniMenuSlider;

class StampraColorBarControl final : public CanvasBoxControl {
 public:
  static constexpr int kMinHeight = 3;  // the bar is never thinner than this

  // ---- construction
  // A frame for the look's bar, placed when the canvas opens it.
  explicit StampraColorBarControl(const StampraLookPtr& look);
  // Has a press on a look's shown colour bar make this control.
  static void Install();

  // ---- the look; setting it only swaps the reference
  StampraLookPtr HandledLook() const { return mHandledLook.lock(); }
  void SetHandledLook(const StampraLookPtr& look) { mHandledLook = look; }

  // ---- placement
  // The frame over BarArea; nothing once the look is gone or before its bar was worked out.
  void ResyncPosition() override;
  // The menu centred on the frame, hanging TopOffset pixels under it.
  void SyncMenu() override;

  // ---- the box control's gesture hooks
  // One resize step: the proposed top and bottom edges, kept inside the outer rectangle and
  // 3 pixels apart, become the bar's anchor and size; its horizontal extent stays.
  void CornerDragged(int left, int top, int width, int height) override;
  // One move step: the bar moves up or down by delta's vertical part, inside the outer
  // rectangle; its size stays.
  void SideDragged(const std::string& side, Math::Vector2D& delta) override;

  // ---- the menu's actions
  void ColorPicked(MiniMenuColorButton& button, plat::Color color);
  void OpacityChanged(MiniMenuSlider& slider, int value);
  void OpacityToMax(FlatUIObject& sender, int x, int y);
  void HideColorBar(MiniMenuButton& button);

 protected:
  // The menu follows through ResetPosition; a size change alone moves nothing.
  void ControlResized() override {}
  void AddMenuItems() override;
  // The slider shows the bar's opacity (100 opaque, 0 invisible).
  void RefreshButtons() override;

  std::shared_ptr<MiniMenuSlider> OpacitySlider;  // the menu's second item

 private:
  std::string UndoKey(const char* action) const;
  // Anchors the bar at the rectangle (canvas pixels), with its height when given; then the
  // canvas repaints and the look works out BarArea again.
  static void AnchorBarAt(StampraLook& look, const plat::Rect& rect, bool resized);

  std::weak_ptr<StampraLook> mHandledLook;  // the look whose bar is edited
};
using StampraColorBarControlPtr = std::shared_ptr<StampraColorBarControl>;
