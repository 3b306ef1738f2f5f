#include "branding/StampraLogoControl.h"

#include <algorithm>
#include <cstdlib>

#include "branding/LookControls.h"
#include "branding/LookDrawing.h"
#include "branding/LookGeometry.h"
#include "branding/LookOpacitySlider.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/WeakHandler.h"
#include "foundation/Math.h"
#include "projects/History.h"
#include "shell/Pictures.h"

namespace {

constexpr int kQuarterTurnBack = 270;  // degrees: each click turns the logo a quarter left
constexpr int kFullTurn = 360;

int Whole(double value) { return static_cast<int>(value); }

// Whether the look's logo lies on its side, so its picture's width runs up the canvas.
// A stored angle may be negative (-90 lies on its side as 270 does).
bool OnItsSide(const StampraLook& look) { return std::abs(Whole(look.LogoRotation()) % 180) == 90; }

}  // namespace

StampraLogoControl::StampraLogoControl(const StampraLookPtr& look) : mHandledLook(look) {
  LockWHRatio = true;
  ExtraSpacing = 4;
}

void StampraLogoControl::Install() {
  auto& controls = LookControls::Instance();
  controls.mForLogo = [](KorvoCanvas&, const StampraLookPtr& look) -> LookControls::ControlPtr {
    return std::make_shared<StampraLogoControl>(look);
  };
  controls.mEditsLogo = [](const CanvasSelectionControl& control) {
    return dynamic_cast<const StampraLogoControl*>(&control) != nullptr;
  };
}

std::string StampraLogoControl::UndoKey(const char* action) const {
  auto look = HandledLook();
  return (look && look->Id ? look->Id->GuidString() : std::string()) + action;
}

// ---- placement

void StampraLogoControl::ResyncPosition() {
  auto look = HandledLook();
  if (!look || !look->LogoArea) return;
  const plat::Rect& area = *look->LogoArea;
  ResetPosition(area.Left, area.Top, area.Width, area.Height);
}

void StampraLogoControl::SyncMenu() {
  CanvasBoxControl::SyncMenu();
  if (!Menu) return;
  // The bar hangs under the frame, off the logo it edits.
  Menu->SetTop(AbsoluteTop() + Height() + TopOffset);
}

// ---- the bar

void StampraLogoControl::AddMenuItems() {
  OpacitySlider =
      LookOpacitySlider::AddTo(*Menu, WeakHandler(this, &StampraLogoControl::OpacityChanged),
                               WeakHandler(this, &StampraLogoControl::OpacityToMax));
  Menu->AddImageButton(Pictures::RotateIcon(), WeakHandler(this, &StampraLogoControl::RotateLogo),
                       "");
  Menu->AddCloseButton(WeakHandler(this, &StampraLogoControl::HideLogo), "");
}

void StampraLogoControl::RefreshButtons() {
  auto look = HandledLook();
  if (!look || !OpacitySlider) return;
  const FlatUISlider& slider = *OpacitySlider->Slider;
  OpacitySlider->Slider->SetValue(
      Whole(Math::MapRange(look->LogoOpacity, 0, 1, slider.Minimum, slider.Maximum)));
}

// ---- resizing and moving

void StampraLogoControl::CornerDragged(int left, int top, int width, int height) {
  auto look = HandledLook();
  auto canvas = look ? look->Canvas() : nullptr;
  if (!canvas || !look->LogoArea || !look->Logo() || look->Logo()->Width() <= 0 ||
      look->Logo()->Height() <= 0)
    return;
  History::Instance().TakeSnapshot(UndoKey(" Resized"));
  const bool onSide = OnItsSide(*look);
  const double pictureW = look->Logo()->Width(), pictureH = look->Logo()->Height();
  const double ratio = onSide ? pictureH / pictureW : pictureW / pictureH;

  // Only the edges the drag moved are kept on the canvas and off the opposite edge.
  const plat::Rect& area = *look->LogoArea;
  const bool leftMoved = left != area.Left;
  const bool rightMoved = left + width != area.Right();
  const bool topMoved = top != area.Top;
  const bool bottomMoved = top + height != area.Bottom();
  double l = left, t = top, r = left + width, b = top + height;
  if (leftMoved) l = Math::BoundValue(l, 0, r - kMinSide);
  if (topMoved) t = Math::BoundValue(t, 0, b - kMinSide);
  if (rightMoved) r = Math::BoundValue(r, l + kMinSide, canvas->Width());
  if (bottomMoved) b = Math::BoundValue(b, t + kMinSide, canvas->Height());

  // The too-long side shrinks to the picture's proportions; left and top stay.
  int w = Whole(r - l), h = Whole(b - t);
  if (h > 0 && ratio < static_cast<double>(w) / h)
    w = Whole(ratio * h);
  else
    h = Whole(w / ratio);
  // A sliver of a logo would render to nothing and could no longer be pressed: the shorter
  // side keeps the least size and the other follows the proportions.
  if (w < kMinSide && w <= h) {
    w = kMinSide;
    h = std::max(h, Whole(kMinSide / ratio));
  } else if (h < kMinSide) {
    h = kMinSide;
    w = std::max(w, Whole(kMinSide * ratio));
  }
  // The logo's size is the height of the upright picture as it shows on the canvas.
  AnchorLogoAt(*look, plat::Rect{Whole(l), Whole(t), w, h}, onSide ? w : h);
}

void StampraLogoControl::SideDragged(const std::string&, Math::Vector2D& delta) {
  auto look = HandledLook();
  auto canvas = look ? look->Canvas() : nullptr;
  if (!canvas || !look->LogoArea) return;
  History::Instance().TakeSnapshot(UndoKey(" Moved"));
  const plat::Rect area = *look->LogoArea;
  // Whichever side was grabbed the whole logo moves, and never out of the canvas.
  const int left = Whole(Math::BoundValue(area.Left + delta.X, 0, canvas->Width() - area.Width));
  const int top = Whole(Math::BoundValue(area.Top + delta.Y, 0, canvas->Height() - area.Height));
  AnchorLogoAt(*look, plat::Rect{left, top, area.Width, area.Height}, std::nullopt);
}

void StampraLogoControl::AnchorLogoAt(StampraLook& look, const plat::Rect& rect,
                                      std::optional<int> sizeInPixels) {
  auto canvas = look.Canvas();
  const auto geo = LookGeometry::Of(look);
  if (!canvas || !geo) return;
  const double scale = ScaleFactor(*geo);
  if (scale <= 0) return;
  const SMAnchorPoint anchor = FindAnchorForRect(look, *geo, rect);
  const plat::Point offset = anchor.Offset.value_or(plat::Point{});
  look.SetLogoAnchorType(anchor.Type);
  look.SetLogoCorner(anchor.Corner);
  look.SetLogoX(offset.X / scale);
  look.SetLogoY(offset.Y / scale);
  if (sizeInPixels) look.SetLogoSize(*sizeInPixels / scale);
  canvas->Invalidate();
  LookDrawing::DrawLogo(look, nullptr);
}

// ---- the bar's actions

void StampraLogoControl::RotateLogo(MiniMenuButton&) {
  auto look = HandledLook();
  if (!look) return;
  History::Instance().TakeSnapshot("");
  look->SetLogoRotation((Whole(look->LogoRotation()) + kQuarterTurnBack) % kFullTurn);
  LookDrawing::DrawLogo(*look, nullptr);
  // The frame's sides swap; the areas under the old and the new frame repaint.
  ResyncPosition();
}

void StampraLogoControl::OpacityChanged(MiniMenuSlider& slider, int value) {
  auto look = HandledLook();
  if (!look) return;
  History::Instance().TakeSnapshot(UndoKey(" Opacity"));
  look->LogoOpacity = Math::MapRange(value, slider.Slider->Minimum, slider.Slider->Maximum, 0, 1);
  look->LogoCache = nullptr;
  // The logo lies under the frame: repainting the frame's area repaints it.
  Invalidate();
}

void StampraLogoControl::OpacityToMax(FlatUIObject&, int, int) {
  auto look = HandledLook();
  if (!look || !(look->LogoOpacity < 1)) return;
  History::Instance().TakeSnapshot("");
  if (OpacitySlider) OpacitySlider->Slider->SetValue(LookOpacitySlider::kMaximum);
  look->LogoOpacity = 1.0;
  look->LogoCache = nullptr;
  // Without a repaint the faded logo would stay on screen until something else painted.
  Invalidate();
}

void StampraLogoControl::HideLogo(MiniMenuButton&) {
  auto look = HandledLook();
  if (!look) return;
  History::Instance().TakeSnapshot("");
  look->ShowLogo = false;
  // The canvas closes this control as it drops its selection; keep it alive till we return.
  auto self = shared_from_this();
  if (auto canvas = look->Canvas()) {
    canvas->DeselectAll();
    canvas->Invalidate();
  }
}
