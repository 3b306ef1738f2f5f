#include "canvas/MiniMenuButton.h"

#include <QImage>
#include <QTransform>
#include <algorithm>

#include "canvas/MiniMenu.h"
#include "foundation/FException.h"
#include "foundation/FontManager.h"
#include "platform/SilhouetteIcon.h"

namespace {

constexpr plat::Color kCaptionColor{0xFFFFFFu};
constexpr double kRowCaptionSize = 14;
constexpr double kColumnCaptionSize = 18;
constexpr const char* kRowCaptionFont = "Open Sans Light";
constexpr const char* kColumnCaptionFont = "Open Sans";

// The caption's look on g; a font that is not installed leaves g's own.
void SetCaptionFont(plat::Graphics& g, double size, const char* font) {
  g.SetForeColor(kCaptionColor);
  g.SetTextSize(size);
  if (FontManager::FontAvailable(font)) g.SetTextFont(font);
}

}  // namespace

MiniMenuButton::MiniMenuButton(int width, int height) {
  const double scale = MiniMenu::TouchUIMultiplier();
  SetWidth(static_cast<int>(width * scale));
  SetHeight(static_cast<int>(height * scale));
}

// ---- content

void MiniMenuButton::SetImage(const plat::PicturePtr& picture) {
  if (!picture) throw FException("MiniMenuButton.Image: no picture was given.");
  // A copy, so later changes to the caller's picture do not reach the button.
  mImage = picture->Copy();
}

void MiniMenuButton::SetText(const std::string& text) {
  mText = text;
  if (auto menu = std::dynamic_pointer_cast<MiniMenu>(Parent())) menu->ArrangeChildren();
}

bool MiniMenuButton::InColumn() const {
  auto menu = std::dynamic_pointer_cast<MiniMenu>(Parent());
  return menu && !menu->Horizontal;
}

// ---- geometry

int MiniMenuButton::CalculateTextWidth() {
  const bool column = InColumn();
  const int base = column ? Width() : Height();
  double length = 0;
  if (!mText.empty()) {
    // Measured in the default font at the caption's size; the caption is drawn in another
    // font, so its margins may differ slightly from the measure.
    plat::Graphics g = plat::Graphics::ForPicture(plat::Picture::Create(1, 1));
    g.SetTextSize(column ? kColumnCaptionSize : kRowCaptionSize);
    length = base + static_cast<int>(g.StringWidth(mText)) - g.TextHeight();
    if (!mImage) length += 4;
  }
  if (mImage || mText.empty()) length += base;
  return std::max(static_cast<int>(length), base);
}

void MiniMenuButton::ScaleToHeight(int height) {
  SetHeight(height);
  SetWidth(CalculateTextWidth());
}

void MiniMenuButton::ScaleToWidth(int width) {
  SetWidth(width);
  SetHeight(CalculateTextWidth());
}

// ---- mouse

bool MiniMenuButton::HandleMouseDown(int, int) {
  State = kPressedState;
  Invalidate();
  return true;
}

void MiniMenuButton::HandleMouseEnter(int, int) {
  if (State == kNormalState)
    State = kOverState;
  else if (State == kOverState)
    State = kPressedState;
  else
    return;
  Invalidate();
}

void MiniMenuButton::HandleMouseExit() {
  State = State == kPressedState ? kOverState : kNormalState;
  Invalidate();
}

void MiniMenuButton::HandleMouseUp(int x, int y) {
  const bool inside = Contains(x + Left(), y + Top());
  State = inside ? kOverState : kNormalState;
  Invalidate();
  if (inside) HandleAction();
  HandleButtonMouseUp(x, y);
}

// ---- painting

plat::Color MiniMenuButton::StateColor() const {
  switch (State) {
    case kNormalState: return NormalColor;
    case kOverState: return MouseOverColor;
    case kPressedState: return MouseDownColor;
    default: return plat::Color(0x000000u);
  }
}

void MiniMenuButton::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(StateColor());
  g.FillRect(0, 0, Width(), Height());
  if (StrokeWeight > 0) {
    g.SetForeColor(StrokeColor);
    g.DrawRect(0, 0, Width(), Height());
  }
  if (mImage) DrawIcon(g);
  if (!mText.empty()) {
    if (InColumn())
      DrawColumnCaption(g);
    else
      DrawRowCaption(g);
  }
  HandleButtonPaint(g, areas);
}

void MiniMenuButton::DrawIcon(plat::Graphics& g) {
  mIcon.Draw(g, mImage, OverlayColor, std::min(Width(), Height()));
}

void MiniMenuButton::DrawColumnCaption(plat::Graphics& g) const {
  // The icon, when there is one, takes the top square; the caption runs down the rest.
  const int length = Height() - (mImage ? Width() : 0);
  if (length <= 0) return;  // not arranged yet: there is no room to draw in
  auto strip = plat::Picture::Create(length, Width());
  {
    // The painter on the strip must end before the strip is turned.
    plat::Graphics sg = plat::Graphics::ForPicture(strip);
    SetCaptionFont(sg, kColumnCaptionSize, kColumnCaptionFont);
    const int x = static_cast<int>((length - sg.StringWidth(mText)) / 2);
    const int y = static_cast<int>((Width() - sg.TextHeight()) / 2 + sg.TextAscent() + 1);
    sg.DrawString(mText, x, y);
  }

  // A quarter turn clockwise, so the caption reads from top to bottom, centred on the point
  // 2 pixels up and left of the middle of the part below the icon.
  auto turned = plat::Picture::FromImage(strip->Image().transformed(QTransform().rotate(90)));
  const int centreX = static_cast<int>(Width() / 2.0 - 2);
  const int centreY = static_cast<int>(Height() - length / 2.0 - 2);
  g.DrawPicture(turned, static_cast<int>(centreX - turned->Width() / 2.0),
                static_cast<int>(centreY - turned->Height() / 2.0));
}

void MiniMenuButton::DrawRowCaption(plat::Graphics& g) const {
  SetCaptionFont(g, kRowCaptionSize, kRowCaptionFont);
  // The icon, when there is one, takes the left square; RightOffset keeps a strip free.
  const int start = mImage ? Height() : 0;
  const int area = Width() - RightOffset - start;
  const int x = static_cast<int>(start + (area - g.StringWidth(mText)) / 2);
  const int y = static_cast<int>((Height() - g.TextHeight()) / 2 + g.TextAscent() + 1) - 1;
  g.DrawString(mText, x, y);
}
