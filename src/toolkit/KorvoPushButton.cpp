#include "toolkit/KorvoPushButton.h"

#include "foundation/Math.h"
#include "foundation/Theme.h"

namespace {
constexpr plat::Color kBlack{0x000000u};
constexpr double kPressedDarkening = 0.2;  // the pressed fill is a fifth of the way to black
}  // namespace

std::shared_ptr<KorvoPushButton> KorvoPushButton::Create(const std::string& text) {
  auto button = std::make_shared<KorvoPushButton>(ConstructKey{});
  button->Constructor(text);
  return button;
}

void KorvoPushButton::Constructor(const std::string& text) {
  FlatUIPushButton::Constructor(text);
  Label->SetFont(kCaptionFont);
  Label->TextColor = GlobalDefs::Theme::MenuTextColor;
  BackgroundColor = GlobalDefs::Theme::NavMainBg;
  StrokeColor = Math::ColorLerp(GlobalDefs::Theme::NavMainBg, GlobalDefs::Theme::NavProjBg, 0.5);
  HoverColor = GlobalDefs::Theme::PGBlueDark;
}

void KorvoPushButton::DrawBevelBox(plat::Graphics& g, bool pressed, bool hover) {
  plat::Color fill = BackgroundColor;
  plat::Color frame = StrokeColor;
  if (pressed) {
    fill = Math::ColorLerp(HoverColor, kBlack, kPressedDarkening);
    frame = BackgroundColor;
  } else if (hover) {
    fill = GlobalDefs::Theme::PGBlueDark;
    frame = BackgroundColor;
  }
  g.SetForeColor(fill);
  g.FillRect(0, 0, Width(), Height());
  if (StrokeWidth <= 0) return;
  g.SetPenWidth(StrokeWidth);
  g.SetPenHeight(StrokeWidth);
  g.SetForeColor(frame);
  g.DrawRect(0, 0, Width(), Height());
}
