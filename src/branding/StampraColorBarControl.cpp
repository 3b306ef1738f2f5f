/*
 * Turns drags and menu actions on a look's colour bar into changes of the look itself. A drag step
 * starts from BarArea, bounds the proposed edges by the outer rectangle and passes the result to
 * AnchorBarAt, which stores it free of pixels and recalculates the area for the next step. The
 * edits test their look before they take a snapshot, so a look that is gone leaves no undo step
 * behind.
 */
#include "branding/StampraColorBarControl.h"

#include "branding/LookControls.h"
#include "branding/LookGeometry.h"
#include "branding/LookOpacitySlider.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/WeakHandler.h"
#include "foundation/Math.h"
#include "projects/History.h"
#include "shell/Pictures.h"

namespace {

// Alpha runs against the slider: 0 is opaque and 255 invisible. Both MapRange calls therefore pair
// kAlphaOpaque with the slider's maximum, and must be changed together.
constexpr int kAlphaOpaque = 0;
constexpr int kAlphaInvisible = 255;

// Cuts toward zero and does not round, so 49.8 becomes 49.
int Whole(double value) { return static_cast<int>(value); }

}  // namespace

StampraColorBarControl::StampraColorBarControl(const StampraLookPtr& look) : mHandledLook(look) {
  ExtraSpacing = 4;
}

void StampraColorBarControl::Install() {
  LookControls::Instance().mForBar = [](KorvoCanvas&,
                                        const StampraLookPtr& look) -> LookControls::ControlPtr {
    return std::make_shared<StampraColorBarControl>(look);
  };
}

// Without a look, or for a look without an id, the key is the action alone.
std::string StampraColorBarControl::UndoKey(const char* action) const {
  auto look = HandledLook();
  return (look && look->Id ? look->Id->GuidString() : std::string()) + action;
}

// ---- placement

void StampraColorBarControl::ResyncPosition() {
  auto look = HandledLook();
  if (!look || !look->BarArea) return;
  const plat::Rect& bar = *look->BarArea;
  ResetPosition(bar.Left, bar.Top, bar.Width, bar.Height);
}

void StampraColorBarControl::SyncMenu() {
  // Runs first, so that the top set below is the one that stays.
  CanvasBoxControl::SyncMenu();
  if (!Menu) return;
  // The menu hangs under the frame, off the bar it edits.
  Menu->SetTop(AbsoluteTop() + Height() + TopOffset);
}

// ---- the menu

void StampraColorBarControl::AddMenuItems() {
  auto look = HandledLook();
  Menu->AddColorButton(look ? look->BarColorRGB() : plat::Color(0x00FFFFFFu),
                       WeakHandler(this, &StampraColorBarControl::ColorPicked), "");
  // Null until the menu is built, which is why RefreshButtons and OpacityToMax test it.
  OpacitySlider =
      LookOpacitySlider::AddTo(*Menu, WeakHandler(this, &StampraColorBarControl::OpacityChanged),
                               WeakHandler(this, &StampraColorBarControl::OpacityToMax));
  Menu->AddCloseButton(WeakHandler(this, &StampraColorBarControl::HideColorBar), "");
}

void StampraColorBarControl::RefreshButtons() {
  auto look = HandledLook();
  if (!look || !OpacitySlider) return;
  // On the slider's scale of 0 to 100, alpha 128 gives 49.8 and shows as 49. Mapped back by
  // OpacityChanged, 49 gives alpha 130, so a round trip is not exact.
  OpacitySlider->Slider->SetValue(
      Whole(Math::MapRange(look->BarColorAlpha(), kAlphaOpaque, kAlphaInvisible,
                           LookOpacitySlider::kMaximum, LookOpacitySlider::kMinimum)));
}

// ---- resizing and moving

void StampraColorBarControl::CornerDragged(int, int top, int width, int height) {
  auto look = HandledLook();
  const auto geo = look ? LookGeometry::Of(*look) : std::nullopt;
  // AnchorBarAt divides by the scale factor, so a scale of zero or less ends the step here, before
  // a snapshot is taken.
  if (!geo || !look->BarArea || ScaleFactor(*geo) <= 0) return;
  History::Instance().TakeSnapshot(UndoKey(" Resized"));
  const plat::Rect bar = *look->BarArea;
  const plat::Rect outer = ColorBarOuterRect(*look, *geo);
  // Only the edges the drag moved are kept inside the outer rectangle and apart.
  double t = top, b = top + height;
  // For a bar from 40 to 60 whose top is dragged to 58, the limit is 60 - 3, so the top stops at
  // 57.
  if (t != bar.Top) t = Math::BoundValue(t, outer.Top, b - kMinHeight);
  // The top has to be settled by now, since the bottom's lower limit is built on it.
  if (b != bar.Bottom()) b = Math::BoundValue(b, t + kMinHeight, outer.Bottom());
  // The bar keeps its left edge; it always spans the outer rectangle, whatever width the
  // frame proposed.
  AnchorBarAt(*look, plat::Rect{bar.Left, Whole(t), width, Whole(b - t)}, true);
}

void StampraColorBarControl::SideDragged(const std::string&, Math::Vector2D& delta) {
  auto look = HandledLook();
  const auto geo = look ? LookGeometry::Of(*look) : std::nullopt;
  if (!geo || !look->BarArea || ScaleFactor(*geo) <= 0) return;
  History::Instance().TakeSnapshot(UndoKey(" Moved"));
  const plat::Rect bar = *look->BarArea;
  const plat::Rect outer = ColorBarOuterRect(*look, *geo);
  // Only up or down, and never out of the outer rectangle.
  const int top =
      Whole(Math::BoundValue(bar.Top + delta.Y, outer.Top, outer.Bottom() - bar.Height));
  // Passing false leaves BarSize untouched, so repeated moves cannot make it drift through the
  // whole-pixel height.
  AnchorBarAt(*look, plat::Rect{bar.Left, top, bar.Width, bar.Height}, false);
}

void StampraColorBarControl::AnchorBarAt(StampraLook& look, const plat::Rect& rect, bool resized) {
  const auto geo = LookGeometry::Of(look);
  auto canvas = look.Canvas();
  if (!geo || !canvas) return;
  const double scale = ScaleFactor(*geo);
  const SMAnchorPoint anchor = FindAnchorForColorBar(look, *geo, rect);
  look.BarCorner = anchor.Corner;
  // Dividing by the scale keeps the bar in proportion when the canvas is drawn at another size. At
  // a scale of 200, an offset of 50 is stored as 0.25 and a height of 20 as 0.1. An anchor without
  // an offset is stored as 0.
  look.BarY = anchor.Offset.value_or(plat::Point{}).Y / scale;
  if (resized) look.BarSize = rect.Height / scale;
  canvas->Invalidate();
  // The next drag step and ResyncPosition both read BarArea, and would work from the old rectangle
  // without this.
  CalculateColorBarArea(look, *geo);
}

// ---- the menu's actions

void StampraColorBarControl::ColorPicked(MiniMenuColorButton&, plat::Color color) {
  auto look = HandledLook();
  if (!look) return;
  History::Instance().TakeSnapshot("");
  look->SetBarColorRGB(color);
  // The bar lies under the frame: repainting the frame's area repaints it.
  Invalidate();
}

void StampraColorBarControl::OpacityChanged(MiniMenuSlider&, int value) {
  auto look = HandledLook();
  if (!look) return;
  History::Instance().TakeSnapshot(UndoKey(" Opacity"));
  look->SetBarColorAlpha(
      Whole(Math::MapRange(value, LookOpacitySlider::kMaximum, LookOpacitySlider::kMinimum,
                           kAlphaOpaque, kAlphaInvisible)));
  Invalidate();
}

void StampraColorBarControl::OpacityToMax(FlatUIObject&, int, int) {
  auto look = HandledLook();
  // A bar that is already opaque returns before the snapshot, so the double click adds no empty
  // undo step.
  if (!look || look->BarColorAlpha() <= kAlphaOpaque) return;
  History::Instance().TakeSnapshot("");
  if (OpacitySlider) OpacitySlider->Slider->SetValue(LookOpacitySlider::kMaximum);
  look->SetBarColorAlpha(kAlphaOpaque);
  Invalidate();
}

void StampraColorBarControl::HideColorBar(MiniMenuButton&) {
  auto look = HandledLook();
  if (!look) return;
  History::Instance().TakeSnapshot("");
  // Only the flag changes; the bar's colour, corner, offset and size stay in the look.
  look->ShowBar = false;
  // The canvas closes this control as it drops its selection; keep it alive till we return.
  auto self = shared_from_this();
  if (auto canvas = look->Canvas()) {
    canvas->DeselectAll();
    canvas->Invalidate();
  }
}
