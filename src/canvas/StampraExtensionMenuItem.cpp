/*
 * Edits a side and a size that do not depend on each other. The side travels through the popup, as
 * a row index on the way in and as the row's text on the way out. The size travels through a
 * slider and a field, which SetSize keeps equal before a user's change is raised. HandleOpen
 * builds the popup from the same table that SetDirection searches.
 */
#include "canvas/StampraExtensionMenuItem.h"

#include <iterator>

#include "canvas/ValueScale.h"
#include "canvas/WeakHandler.h"
#include "foundation/Math.h"

namespace {

using Side = StampraLook::Extension;

constexpr int kRowHeight = 66;
constexpr int kRightInset = 56;
constexpr int kPopupWidth = 90;
constexpr int kPopupHeight = 20;
constexpr int kPopupRightGap = 18;
constexpr int kSliderLeft = 69;
constexpr int kSliderFieldGap = 6;
constexpr int kNoLimit = 0;

// The size: slider and field 0..100, value 0..0.2.
constexpr ValueScale kScale{0.2, 500};

// The popup lists the sides in its own order; row i shows kRows[i].
struct SideRow {
  const char* Text;
  Side Value;
};
// A row's place here is also its index in the popup, so adding or moving an entry changes the list
// and SetDirection together.
constexpr SideRow kRows[] = {{StampraExtensionMenuItem::kBottomText, Side::Bottom},
                             {StampraExtensionMenuItem::kTopText, Side::Top},
                             {StampraExtensionMenuItem::kLeftText, Side::Left},
                             {StampraExtensionMenuItem::kRightText, Side::Right}};
// The order in which a picked text is matched.
constexpr SideRow kMatchOrder[] = {{StampraExtensionMenuItem::kLeftText, Side::Left},
                                   {StampraExtensionMenuItem::kRightText, Side::Right},
                                   {StampraExtensionMenuItem::kTopText, Side::Top},
                                   {StampraExtensionMenuItem::kBottomText, Side::Bottom}};

}  // namespace

void StampraExtensionMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  AddLabel(12, 12, kExtensionText, 16);

  PopupMenu = std::make_shared<FlatUIPopupMenu>();
  // In a row 250 wide the popup runs from 142 to 232, leaving 18 pixels at the right.
  PopupMenu->Reposition(Width() - kPopupWidth - kPopupRightGap, 12, kPopupWidth, kPopupHeight);
  for (const SideRow& row : kRows) PopupMenu->AddRow(row.Text);
  PopupMenu->OnChange.Bind(WeakHandler(this, &StampraExtensionMenuItem::PopupChange));
  PopupMenu->LockLeft = false;
  PopupMenu->LockRight = true;
  AddChild(PopupMenu);

  AddLabel(12, 38, kExtensionText, 12);
  Field = AddTextField(Width() - kRightInset, 36,
                       WeakHandler(this, &StampraExtensionMenuItem::FieldValueChanged), kNoLimit);
  Slider =
      AddSlider(kSliderLeft, 38, WeakHandler(this, &StampraExtensionMenuItem::SliderValueChanged));
  // With the field at 194 the slider is 194 - 69 - 6 = 119 wide and ends at 188, 6 pixels before
  // it.
  Slider->SetWidth(Field->Left() - kSliderLeft - kSliderFieldGap);
}

// Finds the popup row by its side, not by the enum's number: Side::Left is the third entry, so
// index 2 is selected.
void StampraExtensionMenuItem::SetDirection(Side side) {
  for (int i = 0; i < int(std::size(kRows)); ++i)
    if (kRows[i].Value == side) {
      PopupMenu->SetListIndex(i);
      Invalidate();
      return;
    }
}

// Works from the picked text, so the order of the match table need not follow the popup's. A text
// that matches no side raises nothing.
void StampraExtensionMenuItem::PopupChange(const std::string& text) {
  for (const SideRow& row : kMatchOrder)
    if (text == row.Text) {
      OnDirectionChanged.Raise(row.Value);
      return;
    }
}

void StampraExtensionMenuItem::SetSize(double value) {
  Slider->SetValue(kScale.Position(value));
  mFieldEcho.Show(*Field, kScale.WholeText(value));
  Invalidate();
}

void StampraExtensionMenuItem::SliderValueChanged(int position) {
  // Position 50 gives a size of 0.1, half of the 0.2 maximum.
  const double value = kScale.ValueAt(Math::BoundValue(position, 0, ValueScale::kTop));
  SetSize(value);
  OnSizeChanged.Raise(value);
}

void StampraExtensionMenuItem::FieldValueChanged(const std::string& text) {
  // Without this check, text written by SetSize could come back as if the user had typed it.
  if (mFieldEcho.IsEcho(text)) return;
  // Typing 25 gives 0.05, and SetSize shows it again as 0.05 x 500 = 25.
  const double value = kScale.ValueAt(ValueScale::TypedNumber(text));
  SetSize(value);
  OnSizeChanged.Raise(value);
}
