/*
 * Keeps a slider and a number field in step on one spacing. A change in either goes through
 * SetValue, which rewrites both, and is then raised in thousandths rather than as the fraction
 * SetValue takes.
 */
#include "canvas/SpacingMenuItem.h"

#include "canvas/MenuNumberText.h"
#include "canvas/ValueScale.h"
#include "canvas/WeakHandler.h"

namespace {

// Slider 0..100, field in thousandths, value 0..0.1 of the shorter side.
constexpr ValueScale kScale{0.1, 1000};
constexpr int kRowHeight = 66;
constexpr int kFieldRightInset = 56;  // the field's left, from the row's right edge
constexpr int kFieldTop = 36;
constexpr int kFieldLimit = 3;
constexpr int kSliderLeft = 9;
constexpr int kSliderTop = 38;
constexpr int kSliderFieldGap = 11;

}  // namespace

void SpacingMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  AddLabel(12, 12, kSpacingText, 16);

  TextField = AddTextField(Width() - kFieldRightInset, kFieldTop,
                           WeakHandler(this, &SpacingMenuItem::FieldValueChanged), kFieldLimit);
  Slider =
      AddSlider(kSliderLeft, kSliderTop, WeakHandler(this, &SpacingMenuItem::SliderValueChanged));
  // The slider starts at 9, so this width ends it 2 pixels before the field: with the field at 144
  // it is 133 wide and ends at 142.
  Slider->SetWidth(TextField->Left() - kSliderFieldGap);
}

void SpacingMenuItem::SetValue(double value) {
  mFieldEcho.Show(*TextField, MenuNumberText::Whole(value * kScale.FieldScale));
  Slider->SetValue(kScale.Position(value));
}

void SpacingMenuItem::SliderValueChanged(int position) {
  const double spacing = kScale.ValueAt(position);
  SetValue(spacing);
  // Position 40 is a spacing of 0.04 and is reported as 40.
  OnValueChanged.Raise(spacing * kScale.FieldScale);
}

void SpacingMenuItem::FieldValueChanged(const std::string& text) {
  // Text the row wrote itself is no edit and must not reach the owner.
  if (mFieldEcho.IsEcho(text)) return;
  const double number = ValueScale::TypedNumber(text);
  SetValue(number / kScale.FieldScale);
  OnValueChanged.Raise(number);
}
