#include "canvas/SpacingMenuItem.h"

#include "canvas/MenuNumberText.h"
#include "canvas/ValueScale.h"
#include "canvas/WeakHandler.h"

namespace {

// Slider 0..100, field in thousandths, value 0..0.1 of the shorter side.
constexpr ValueScale kScale{0.1, 1000};
constexpr int kRowHeight = 66;
constexpr int kFieldWidth = 38;
constexpr int kFieldHeight = 20;
constexpr int kFieldRightGap = 18;
constexpr int kFieldTop = 36;
constexpr int kFieldLimit = 3;
constexpr int kRightAligned = 3;
constexpr int kSliderLeft = 9;
constexpr int kSliderTop = 38;
constexpr int kSliderHeight = 14;
constexpr int kSliderFieldGap = 11;

}  // namespace

void SpacingMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  AddLabel(12, 12, kSpacingText, 16);

  TextField = std::make_shared<FlatUITextField>();
  TextField->Reposition(Width() - kFieldWidth - kFieldRightGap, kFieldTop, kFieldWidth,
                        kFieldHeight);
  TextField->Alignment = kRightAligned;
  TextField->LimitText = kFieldLimit;
  TextField->OnTextChanged.Bind(WeakHandler(this, &SpacingMenuItem::FieldValueChanged));
  TextField->LockLeft = false;
  TextField->LockRight = true;
  AddChild(TextField);

  Slider = std::make_shared<FlatUISlider>();
  Slider->Reposition(kSliderLeft, kSliderTop, Width(), kSliderHeight);
  Slider->SetWidth(TextField->Left() - kSliderFieldGap);
  Slider->OnValueChanged.Bind(WeakHandler(this, &SpacingMenuItem::SliderValueChanged));
  Slider->LockRight = true;
  AddChild(Slider);
}

void SpacingMenuItem::SetValue(double value) {
  mFieldEcho.Show(*TextField, MenuNumberText::Whole(value * kScale.FieldScale));
  Slider->SetValue(kScale.Position(value));
}

void SpacingMenuItem::SliderValueChanged(int position) {
  const double spacing = kScale.ValueAt(position);
  SetValue(spacing);
  OnValueChanged.Raise(spacing * kScale.FieldScale);
}

void SpacingMenuItem::FieldValueChanged(const std::string& text) {
  if (mFieldEcho.IsEcho(text)) return;
  const double number = ValueScale::TypedNumber(text);
  SetValue(number / kScale.FieldScale);
  OnValueChanged.Raise(number);
}
