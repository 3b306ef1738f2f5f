#pragma once
// The selection frame over the logo of the look being designed. A press on the logo makes
// one (LookDrawing::GetControlAtXY through LookControls), and the canvas keeps it as its
// selection control. A side drag moves the logo, a corner drag resizes it (always in the
// proportions of its picture), and its bar sets the opacity (a double click on the slider:
// full opacity), turns the logo a quarter turn and hides it.
//
// The control keeps no logo position of its own: every edit writes the look's logo fields
// as an anchor (area, corner, offsets as fractions of the scale factor), has the look lay
// its logo out again (LogoArea) and lays the frame over that. The logo never leaves the
// canvas and its shorter side never falls under 3 pixels, so it stays visible and
// pressable.
//
// Every edit takes its undo snapshot first: a drag with the look's id and " Resized" or
// " Moved", the slider with " Opacity" (one step per gesture; a release ends it), the rest
// with the empty key. The look is held weakly; once it is gone every edit does nothing.
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "canvas/CanvasBoxControl.h"
#include "pages/StampraLook.h"
#include "platform/Rect.h"

class FlatUIObject;
class MiniMenuButton;
class MiniMenuSlider;

class StampraLogoControl final : public CanvasBoxControl {
 public:
  static constexpr int kMinSide = 3;  // no edge comes closer than this to the opposite one

  // ---- construction
  // A frame for the look's logo, placed when the canvas opens it.
  explicit StampraLogoControl(const StampraLookPtr& look);
  // Has a press on a look's logo make this control, and tells the look's drawing when the
  // canvas's selection is one (its alignment guides are drawn then).
  static void Install();

  // ---- the look; setting it only swaps the reference
  StampraLookPtr HandledLook() const { return mHandledLook.lock(); }
  void SetHandledLook(const StampraLookPtr& look) { mHandledLook = look; }

  // ---- placement
  // The frame over LogoArea; nothing once the look is gone or before its logo was laid out.
  void ResyncPosition() override;
  // The bar centred on the frame, hanging TopOffset pixels under it.
  void SyncMenu() override;

  // ---- the bar's actions
  void HideLogo(MiniMenuButton& button);
  void RotateLogo(MiniMenuButton& button);
  void OpacityChanged(MiniMenuSlider& slider, int value);
  void OpacityToMax(FlatUIObject& sender, int x, int y);

  // ---- the box control's gesture hooks
  // One resize step: the proposed logo rectangle, cut at the canvas and in the picture's
  // proportions, becomes the logo's anchor and size.
  void CornerDragged(int left, int top, int width, int height) override;
  // One move step: the whole logo moves by delta, whichever side was grabbed.
  void SideDragged(const std::string& side, Math::Vector2D& delta) override;

 protected:
  // The bar follows through ResetPosition; a size change alone moves nothing.
  void ControlResized() override {}
  void AddMenuItems() override;
  // The slider shows the look's opacity.
  void RefreshButtons() override;

  std::shared_ptr<MiniMenuSlider> OpacitySlider;  // the bar's first item

 private:
  std::string UndoKey(const char* action) const;
  // Anchors the logo anew at the rectangle (canvas pixels); with a size, LogoSize too.
  // Then the canvas repaints and the look lays its logo out at once.
  void AnchorLogoAt(StampraLook& look, const plat::Rect& rect, std::optional<int> sizeInPixels);

  std::weak_ptr<StampraLook> mHandledLook;  // the edited look
};
using StampraLogoControlPtr = std::shared_ptr<StampraLogoControl>;
