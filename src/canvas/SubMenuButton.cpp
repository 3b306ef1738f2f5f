#include "canvas/SubMenuButton.h"

#include "foundation/Extensions.h"
#include "foundation/FontManager.h"
#include "foundation/Theme.h"

namespace {

constexpr int kCaptionIndent = 8;

}  // namespace

SubMenuButton::SubMenuButton(const std::string& text, SMBDelegate handler) : Text(text) {
  if (!handler) return;
  // The handler lives in the button's own event, so the button outlives every call of it.
  SubMenuButton* sender = this;
  OnAction.Bind([sender, handler = std::move(handler)] { handler(*sender); });
}

bool SubMenuButton::HandleMouseDown(int, int) {
  OnAction.Raise();
  return true;
}

void SubMenuButton::HandleRowPaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (MouseIsOver) {
    g.SetForeColor(HoverColor);
    g.FillRect(0, 0, Width(), Height());
  }
  if (Text.empty()) return;
  g.SetForeColor(GlobalDefs::Theme::MenuTextColor);
  g.SetTextSize(TextSize);
  // A name that is not installed (the default among them) keeps the context's own font.
  if (FontManager::FontAvailable(TextFont)) g.SetTextFont(TextFont);
  // A wrap width that keeps the caption on one line.
  const int wrap = static_cast<int>(g.StringWidth(Text) + g.TextHeight());
  const plat::PicturePtr caption = Extensions::DrawStringIntoPicture(g, Text, wrap);
  if (!caption) return;
  const double x = CenterText ? Width() / 2.0 - caption->Width() / 2.0 : kCaptionIndent;
  const double y = (Height() - caption->Height()) / 2.0;
  g.DrawPicture(caption, static_cast<int>(x), static_cast<int>(y));
}
