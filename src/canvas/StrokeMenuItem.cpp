/*
 * Edits a stroke's colour and weight. The colour passes unchanged between swatch and owner; a
 * weight from slider or field first goes through SetWeight, so that both widgets show it, and is
 * then raised as a fraction. HandleOpen must come before either setter.
 */
#include "canvas/StrokeMenuItem.h"

#include "canvas/ValueScale.h"
#include "canvas/WeakHandler.h"

namespace {

// Slider 0..100, field x 1000, weight 0..0.1 of the shorter side.
constexpr ValueScale kScale{0.1, 1000};
constexpr int kRowHeight = 66;
constexpr int kRightInset = 56;
constexpr int kFieldLimit = 3;
constexpr int kSliderFieldGap = 11;

}  // namespace

void StrokeMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  AddLabel(12, 12, kStrokeText, 16);
  ColorPicker = AddColorPicker(Width() - kRightInset, 9,
                               WeakHandler(this, &StrokeMenuItem::ColorValueChanged));
  // Takes its left edge from the swatch, so the swatch is built first.
  TextField = AddTextField(ColorPicker->Left(), 36,
                           WeakHandler(this, &StrokeMenuItem::FieldValueChanged), kFieldLimit);
  Slider = AddSlider(9, 38, WeakHandler(this, &StrokeMenuItem::SliderValueChanged));
  // Starting at 9, the slider ends 2 pixels before the field.
  Slider->SetWidth(TextField->Left() - kSliderFieldGap);
}

void StrokeMenuItem::SetColor(plat::Color color) { ColorPicker->SetColor(color); }

void StrokeMenuItem::SetWeight(double weight) {
  mFieldEcho.Show(*TextField, kScale.GeneralText(weight));
  Slider->SetValue(kScale.Position(weight));
  Invalidate();
}

void StrokeMenuItem::SliderValueChanged(int position) {
  const double weight = kScale.ValueAt(position);
  SetWeight(weight);
  OnWeightChanged.Raise(weight);
}

void StrokeMenuItem::FieldValueChanged(const std::string& text) {
  // Skips text that SetWeight itself put into the field.
  if (mFieldEcho.IsEcho(text)) return;
  // Typing 25 gives a weight of 0.025 and moves the slider to 25.
  const double weight = ValueScale::TypedNumber(text) / kScale.FieldScale;
  SetWeight(weight);
  OnWeightChanged.Raise(weight);
}

void StrokeMenuItem::ColorValueChanged(plat::Color color) { OnColorChanged.Raise(color); }
