#include "toolkit/FlatUIColorPicker.h"

#include <algorithm>

#include "platform/ColorDialog.h"

namespace {
constexpr plat::Color kDarkFrame{0x000000u};
constexpr plat::Color kLightFrame{0xFFFFFFu};
constexpr int kFrame = 2;            // frame thickness; the fill sits inside it
constexpr double kLightValue = 0.5;  // above this HSV value a colour counts as light

// The value of the HSV model: the largest primary, from 0 to 1; transparency plays no part.
double hsvValue(plat::Color c) { return std::max({c.Red(), c.Green(), c.Blue()}) / 255.0; }
}  // namespace

void FlatUIColorPicker::SetColor(plat::Color color) {
  CurrentColor = color;
  Invalidate();
}

bool FlatUIColorPicker::HandleMouseDown(int, int) {
  // The dialog runs its own event loop: keep the swatch alive even if it is closed meanwhile.
  const FlatUIObjectPtr keepAlive = weak_from_this().lock();
  plat::Color chosen = CurrentColor;
  if (plat::ColorDialog::Instance().Select(chosen, kPrompt)) {
    CurrentColor = chosen;
    Invalidate();
    OnColorChosen.Raise(chosen);
  }
  return true;
}

void FlatUIColorPicker::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  const int w = Width();
  const int h = Height();
  g.SetForeColor(CurrentColor);
  g.FillRect(kFrame, kFrame, w - 2 * kFrame, h - 2 * kFrame);
  g.SetForeColor(hsvValue(CurrentColor) > kLightValue ? kDarkFrame : kLightFrame);
  g.SetPenWidth(kFrame);
  g.SetPenHeight(kFrame);
  g.DrawRect(0, 0, w, h);
}
