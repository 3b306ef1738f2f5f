/*
 * Fills the row's background and builds the widgets its subclasses ask for. Each builder makes one
 * widget, places it from the given left and top, connects the handler and adds the widget to the
 * row before returning it. Entering and leaving only invalidate, so any change of look comes with
 * the next paint.
 */
#include "canvas/SubMenuItem.h"

namespace {

constexpr plat::Color kLabelColor{0xFFFFFFu};
constexpr int kSliderHeight = 14;
constexpr int kSliderEndGap = 11;
constexpr int kFieldWidth = 38;
constexpr int kFieldHeight = 20;
constexpr int kRightAligned = 3;

// Anchored to the row's right edge, so it keeps its distance from it when the row resizes.
void KeepToTheRight(FlatUIObject& widget) {
  widget.LockLeft = false;
  widget.LockRight = true;
}

}  // namespace

void SubMenuItem::HandleMouseEnter(int, int) { Invalidate(); }

void SubMenuItem::HandleMouseExit() { Invalidate(); }

void SubMenuItem::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(BGColor);
  g.FillRect(0, 0, Width(), Height());
  HandleRowPaint(g, areas);
}

FlatUIColorPickerPtr SubMenuItem::AddColorPicker(int left, int top,
                                                 std::function<void(plat::Color)> handler) {
  auto picker = std::make_shared<FlatUIColorPicker>();
  picker->Reposition(left, top, kFieldWidth, kFieldHeight);
  KeepToTheRight(*picker);
  // An empty function is left unbound, because calling one would throw.
  if (handler) picker->OnColorChosen.Bind(std::move(handler));
  AddChild(picker);
  return picker;
}

FlatUILabelPtr SubMenuItem::AddLabel(int left, int top, const std::string& text, int size) {
  auto label = std::make_shared<FlatUILabel>(text, size, kLabelFont);
  label->SetLeft(left);
  label->SetTop(top);
  label->TextColor = kLabelColor;
  AddChild(label);
  return label;
}

FlatUISliderPtr SubMenuItem::AddSlider(int left, int top, std::function<void(int)> handler) {
  auto slider = std::make_shared<FlatUISlider>();
  // The width is what remains between left and the end gap: in a row 200 wide with left 10 it is
  // 200 - 10 - 11 = 179. The row therefore needs its width before this call.
  slider->Reposition(left, top, Width() - left - kSliderEndGap, kSliderHeight);
  slider->LockRight = true;  // with LockLeft it stretches with the row
  if (handler) slider->OnValueChanged.Bind(std::move(handler));
  AddChild(slider);
  return slider;
}

std::shared_ptr<FlatUITextField> SubMenuItem::AddTextField(
    int left, int top, std::function<void(const std::string&)> handler, int limit) {
  auto field = std::make_shared<FlatUITextField>();
  field->Reposition(left, top, kFieldWidth, kFieldHeight);
  field->LimitText = limit;
  field->Alignment = kRightAligned;
  KeepToTheRight(*field);
  // Counts the children already there, of whatever kind, so the numbers rise but can skip: a field
  // made after a label and a slider gets 2.
  field->TabStop = int(Children.size());  // the row's fields in the order they are made
  if (handler) field->OnTextChanged.Bind(std::move(handler));
  AddChild(field);
  return field;
}
