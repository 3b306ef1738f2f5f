/*
 * Runs the colour dialog on a click and paints the chosen colour inside the button.
 */
#include "canvas/MiniMenuColorButton.h"

#include "platform/ColorDialog.h"

namespace {

constexpr int kInset = 4;
constexpr plat::Color kFrameColor{0x606060u};

}  // namespace

void MiniMenuColorButton::HandleAction() {
  plat::Color chosen = SelectedColor;
  if (!plat::ColorDialog::Instance().Select(chosen, kPrompt)) return;
  // Stored before the event, so a handler that reads SelectedColor sees the new colour.
  SelectedColor = chosen;
  OnColorPicked.Raise(SelectedColor);
  Invalidate();
}

void MiniMenuColorButton::HandleButtonPaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  // A 32 x 32 button gets a 24 x 24 swatch.
  const int w = Width() - 2 * kInset;
  const int h = Height() - 2 * kInset;
  g.SetForeColor(SelectedColor);
  g.FillRect(kInset, kInset, w, h);
  g.SetPenWidth(2);
  g.SetPenHeight(2);
  g.SetForeColor(kFrameColor);
  g.DrawRect(kInset, kInset, w, h);
}
