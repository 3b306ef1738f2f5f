#include "canvas/MiniMenuToggleButton.h"

namespace {

constexpr plat::Color kOnColor{0x008000u};
constexpr plat::Color kOffColor{0x800000u};
constexpr plat::Color kLabelColor{0xFFFFFFu};

}  // namespace

int MiniMenuToggleButton::CalculateTextWidth() {
  return MiniMenuButton::CalculateTextWidth() + kBoxWidth;
}

void MiniMenuToggleButton::HandleOpen() {
  // The caption is centred in what the box leaves of the button.
  RightOffset = kBoxWidth;
}

void MiniMenuToggleButton::HandleAction() {
  Value = !Value;
  OnToggled.Raise(Value);
}

void MiniMenuToggleButton::HandleButtonPaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(Value ? kOnColor : kOffColor);
  g.FillRect(Width() - kBoxWidth, 0, kBoxWidth, Height());
  // The label keeps the font and size the caption left on the context.
  g.SetForeColor(kLabelColor);
  const std::string label = Value ? "On" : "Off";
  const int x = static_cast<int>(Width() - kBoxWidth / 2.0 - g.StringWidth(label) / 2);
  const int y = static_cast<int>((Height() - g.TextHeight()) / 2 + g.TextAscent() + 1);
  g.DrawString(label, x, y);
}
