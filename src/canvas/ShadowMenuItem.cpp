/*
 * Turns the widgets of the shadow row into values and back. Opacity, distance and blur share one
 * set of code, in which the Line value picks both the scale and the widgets. A user's change
 * becomes a value, passes through SetLineValue so that slider and field agree, and is then raised;
 * the public setters stop short of raising. HandleOpen creates the widgets, so it must run before
 * any setter.
 */
#include "canvas/ShadowMenuItem.h"

#include "canvas/ValueScale.h"
#include "canvas/WeakHandler.h"
#include "foundation/Vector2D.h"

namespace {

constexpr int kRowHeight = 100;
constexpr int kRightInset = 56;
constexpr int kDialInset = 82;
constexpr int kDialSide = 20;
constexpr int kFirstLineTop = 32;
constexpr int kLineStep = 20;
constexpr int kSliderLeft = 65;
constexpr int kSliderFieldGap = 6;

// Per line: value 0..Maximum, field = value x FieldScale (so 0..100 like the slider).
constexpr ValueScale kScales[] = {{1, 100}, {0.1, 1000}, {0.05, 2000}};

// The Line enum's numbers index this table and mLines alike, so all three must keep the same
// order.
const ValueScale& ScaleOf(int line) { return kScales[line]; }

}  // namespace

void ShadowMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  AddLabel(12, 12, kDropShadowText, 16);

  DirectionSpinner = std::make_shared<FlatUIDirectionSpinner>();
  DirectionSpinner->Reposition(Width() - kDialInset, 9, kDialSide, kDialSide);
  DirectionSpinner->OnDirectionChanged.Bind(WeakHandler(this, &ShadowMenuItem::DirectionChanged));
  AddChild(DirectionSpinner);

  ColorPicker = AddColorPicker(Width() - kRightInset, 9,
                               WeakHandler(this, &ShadowMenuItem::ColorValueChanged));
  BuildLine(Line::Opacity, kOpacityText);
  BuildLine(Line::Distance, kDistanceText);
  BuildLine(Line::Blur, kBlurText);
}

void ShadowMenuItem::BuildLine(Line line, const char* caption) {
  const int i = int(line);
  const int y = kFirstLineTop + kLineStep * i;
  // The callbacks hold the row weakly: the row owns the slider and field that keep them, and a
  // shared pointer here would keep all of them alive forever.
  std::weak_ptr<FlatUIObject> weak = weak_from_this();
  AddLabel(12, y, caption, 12);
  auto& widgets = mLines[i];
  widgets.Slider = AddSlider(kSliderLeft, y + 2, [weak, this, line](int position) {
    if (auto alive = weak.lock()) LineSliderChanged(line, position);
  });
  widgets.Field = AddTextField(
      Width() - kRightInset, y,
      [weak, this, line](const std::string& text) {
        if (auto alive = weak.lock()) LineFieldChanged(line, text);
      },
      0);
  // Needs the field in place first, since the slider is stretched to end 6 pixels before it.
  widgets.Slider->SetWidth(widgets.Field->Left() - widgets.Slider->Left() - kSliderFieldGap);
}

void ShadowMenuItem::SetLineValue(Line line, double value) {
  const ValueScale& scale = ScaleOf(int(line));
  auto& widgets = mLines[int(line)];
  // Show notes the text it writes, which lets LineFieldChanged tell the row's own text from
  // typing.
  widgets.Echo.Show(*widgets.Field, scale.GeneralText(value));
  widgets.Slider->SetValue(scale.Position(value));
  Invalidate();
}

void ShadowMenuItem::SetOpacity(double opacity) { SetLineValue(Line::Opacity, opacity); }

void ShadowMenuItem::SetDistance(double distance) { SetLineValue(Line::Distance, distance); }

void ShadowMenuItem::SetBlur(double blur) { SetLineValue(Line::Blur, blur); }

void ShadowMenuItem::SetColor(plat::Color color) { ColorPicker->SetColor(color); }

void ShadowMenuItem::SetDirection(double radians) { DirectionSpinner->SetDirection(radians); }

void ShadowMenuItem::LineSliderChanged(Line line, int position) {
  // On the blur line position 50 gives 0.025, which the field shows as 0.025 x 2000 = 50.
  const double value = ScaleOf(int(line)).ValueAt(position);
  SetLineValue(line, value);
  RaiseLine(line, value);
}

void ShadowMenuItem::LineFieldChanged(Line line, const std::string& text) {
  if (mLines[int(line)].Echo.IsEcho(text)) return;
  // Typing 40 on the distance line gives 40 / 1000 = 0.04 and puts the slider at 40.
  const double value = ValueScale::TypedNumber(text) / ScaleOf(int(line)).FieldScale;
  SetLineValue(line, value);
  RaiseLine(line, value);
}

void ShadowMenuItem::RaiseLine(Line line, double value) {
  switch (line) {
    case Line::Opacity: OnOpacityChanged.Raise(value); break;
    case Line::Distance: OnDistanceChanged.Raise(value); break;
    case Line::Blur: OnBlurChanged.Raise(value); break;
  }
}

void ShadowMenuItem::ColorValueChanged(plat::Color color) { OnColorChanged.Raise(color); }

void ShadowMenuItem::DirectionChanged(const std::shared_ptr<Math::Vector2D>& direction) {
  // A missing vector has no angle to report, so the owner hears nothing.
  if (!OnDirectionChanged.IsBound() || !direction) return;
  OnDirectionChanged.Raise(direction->GetRadians());
}
