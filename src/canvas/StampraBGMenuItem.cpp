/*
 * Edits a background colour and a border size in one row. The colour goes straight between swatch
 * and event, while slider and field both feed SetSpacing, which rewrites the pair before the new
 * size is raised. The widgets exist only once HandleOpen has run.
 */
#include "canvas/StampraBGMenuItem.h"

#include "canvas/ValueScale.h"
#include "canvas/WeakHandler.h"
#include "foundation/Math.h"

namespace {

constexpr int kRowHeight = 66;
constexpr int kRightInset = 56;
constexpr int kSliderLeft = 69;
constexpr int kSliderFieldGap = 6;
constexpr int kNoLimit = 0;

// The border: slider and field 0..100, value 0..0.1.
constexpr ValueScale kScale{0.1, 1000};

}  // namespace

void StampraBGMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  AddLabel(12, 12, kBackgroundText, 16);
  ColorPicker = AddColorPicker(Width() - kRightInset, 9,
                               WeakHandler(this, &StampraBGMenuItem::ColorValueChanged));
  AddLabel(12, 38, kBorderText, 12);
  // Lines the field up under the swatch, which therefore has to be created first.
  Field = AddTextField(ColorPicker->Left(), 36,
                       WeakHandler(this, &StampraBGMenuItem::FieldValueChanged), kNoLimit);
  Slider = AddSlider(kSliderLeft, 38, WeakHandler(this, &StampraBGMenuItem::SliderValueChanged));
  Slider->SetWidth(Field->Left() - kSliderLeft - kSliderFieldGap);
}

void StampraBGMenuItem::SetColor(plat::Color color) {
  RGBColor = color.WithTransparency(0);
  ColorPicker->SetColor(RGBColor);
  Invalidate();
}

// Passes the colour on as chosen, unlike SetColor, which drops the transparency before showing it.
void StampraBGMenuItem::ColorValueChanged(plat::Color color) {
  RGBColor = color;
  OnColorChanged.Raise(color);
}

void StampraBGMenuItem::SetSpacing(double value) {
  Slider->SetValue(kScale.Position(value));
  mFieldEcho.Show(*Field, kScale.WholeText(value));
  Invalidate();
}

void StampraBGMenuItem::SliderValueChanged(int position) {
  // Holds the position to the scale before converting it; 30 becomes a border of 0.03.
  const double value = kScale.ValueAt(Math::BoundValue(position, 0, ValueScale::kTop));
  SetSpacing(value);
  OnSpacingChanged.Raise(value);
}

void StampraBGMenuItem::FieldValueChanged(const std::string& text) {
  if (mFieldEcho.IsEcho(text)) return;
  // A typed number is on the slider's scale, so it converts just as a position does.
  const double value = kScale.ValueAt(ValueScale::TypedNumber(text));
  SetSpacing(value);
  OnSpacingChanged.Raise(value);
}
