/*
 * Builds the background row's widgets and keeps each slider, its field and the stored value in
 * step. User changes arrive in the ValueChanged handlers, which convert the position or text, pass
 * the result through the matching setter to refresh the widgets, and then raise the event. The
 * colour is held in two parts, an opaque RGBColor and the AlphaValue byte, which RGBAColor joins
 * again.
 */
#include "canvas/BackgroundMenuItem.h"

#include <cmath>

#include "canvas/ValueScale.h"
#include "canvas/WeakHandler.h"
#include "foundation/Math.h"

namespace {

constexpr int kRowHeight = 120;
constexpr int kRightInset = 56;
constexpr int kSliderLeft = 69;
constexpr int kSliderFieldGap = 6;
constexpr int kNoLimit = 0;
constexpr int kTransparent = 255;

// Buffers: slider and field 0..100, value 0..0.1.
constexpr ValueScale kBufferScale{0.1, 1000};
// The opacity line's 0..100 for a transparency byte (100 is opaque).
double OpacityOf(int transparency) { return Math::MapRange(transparency, 0, 255, 100, 0); }

}  // namespace

void BackgroundMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  AddLabel(12, 12, kBackgroundText, 16);
  // The picker has to exist before the three lines below, since BuildBufferLine aligns every field
  // with its left edge.
  ColorPicker = AddColorPicker(Width() - kRightInset, 9,
                               WeakHandler(this, &BackgroundMenuItem::ColorValueChanged));
  BuildBufferLine(38, kOpacityText, &BackgroundMenuItem::AFieldValueChanged,
                  &BackgroundMenuItem::ASliderValueChanged, AField, ASlider);
  BuildBufferLine(65, kHorizontalText, &BackgroundMenuItem::HFieldValueChanged,
                  &BackgroundMenuItem::HSliderValueChanged, HField, HSlider);
  BuildBufferLine(92, kVerticalText, &BackgroundMenuItem::VFieldValueChanged,
                  &BackgroundMenuItem::VSliderValueChanged, VField, VSlider);
}

void BackgroundMenuItem::BuildBufferLine(int top, const char* caption,
                                         void (BackgroundMenuItem::*field)(const std::string&),
                                         void (BackgroundMenuItem::*slider)(int),
                                         std::shared_ptr<FlatUITextField>& fieldOut,
                                         FlatUISliderPtr& sliderOut) {
  AddLabel(12, top, caption, 12);
  fieldOut = AddTextField(ColorPicker->Left(), top - 2, WeakHandler(this, field), kNoLimit);
  sliderOut = AddSlider(kSliderLeft, top, WeakHandler(this, slider));
  // The slider fills the room between its caption and the field: with the field at 244 it is 244 -
  // 69 - 6 = 169 wide.
  sliderOut->SetWidth(fieldOut->Left() - kSliderLeft - kSliderFieldGap);
}

// Needs the widgets that HandleOpen makes, so the row must be open before the first call.
void BackgroundMenuItem::SetColor(plat::Color color) {
  RGBColor = color.WithTransparency(0);
  AlphaValue = color.Transparency();
  ColorPicker->SetColor(RGBColor);
  const double opacity = OpacityOf(AlphaValue);
  // The slider drops the fraction while the field rounds: a transparency of 128 is an opacity of
  // 49.8, shown as 49 on the slider and 50 in the field.
  ASlider->SetValue(int(opacity));
  mAEcho.Show(*AField, std::to_string(std::llround(opacity)));
  Invalidate();
}

// The opacity (0..100) as the transparency byte, with its fraction dropped.
void BackgroundMenuItem::SetOpacity(double opacity) {
  // An opacity of 50 maps to 127.5 and is stored as 127, which converts back to 50.2, so both
  // widgets still show 50.
  AlphaValue = int(Math::MapRange(opacity, 0, 100, kTransparent, 0));
}

void BackgroundMenuItem::ASliderValueChanged(int position) {
  SetOpacity(position);
  SetColor(RGBAColor());
  OnColorChanged.Raise(RGBAColor());
}

void BackgroundMenuItem::AFieldValueChanged(const std::string& text) {
  // Text the row wrote itself is not an edit. Taken as one, the rounded "50" shown for a
  // transparency of 128 would change the byte to 127.
  if (mAEcho.IsEcho(text)) return;
  SetOpacity(ValueScale::TypedNumber(text));
  SetColor(RGBAColor());
  OnColorChanged.Raise(RGBAColor());
}

void BackgroundMenuItem::ColorValueChanged(plat::Color color) {
  // A fully transparent background takes the chosen colour whole, so that choosing an
  // opaque colour makes the background show; otherwise only the hue changes.
  if (AlphaValue == kTransparent)
    SetColor(color);
  else
    RGBColor = color.WithTransparency(0);
  // The event carries the stored transparency, not the picker's: with the byte at 127, a newly
  // chosen red is reported as red with 127.
  OnColorChanged.Raise(RGBAColor());
}

void BackgroundMenuItem::SetHSpacing(double value) {
  HSlider->SetValue(kBufferScale.Position(value));
  mHEcho.Show(*HField, kBufferScale.WholeText(value));
  Invalidate();
}

void BackgroundMenuItem::SetVSpacing(double value) {
  VSlider->SetValue(kBufferScale.Position(value));
  mVEcho.Show(*VField, kBufferScale.WholeText(value));
  Invalidate();
}

void BackgroundMenuItem::HSliderValueChanged(int position) {
  // Position 50 becomes a buffer of 0.05; the setter then writes that value to both widgets, so
  // the field follows the slider.
  const double value = kBufferScale.ValueAt(Math::BoundValue(position, 0, ValueScale::kTop));
  SetHSpacing(value);
  OnHSpacingChanged.Raise(value);
}

void BackgroundMenuItem::HFieldValueChanged(const std::string& text) {
  if (mHEcho.IsEcho(text)) return;
  const double value = kBufferScale.ValueAt(ValueScale::TypedNumber(text));
  SetHSpacing(value);
  OnHSpacingChanged.Raise(value);
}

void BackgroundMenuItem::VSliderValueChanged(int position) {
  const double value = kBufferScale.ValueAt(Math::BoundValue(position, 0, ValueScale::kTop));
  SetVSpacing(value);
  OnVSpacingChanged.Raise(value);
}

void BackgroundMenuItem::VFieldValueChanged(const std::string& text) {
  if (mVEcho.IsEcho(text)) return;
  // A typed 30 becomes 0.03, and the setter moves the slider to match.
  const double value = kBufferScale.ValueAt(ValueScale::TypedNumber(text));
  SetVSpacing(value);
  OnVSpacingChanged.Raise(value);
}
