#include "canvas/LineCountMenuItem.h"

#include <algorithm>

#include "canvas/LockGlyph.h"
#include "canvas/MenuNumberText.h"
#include "canvas/WeakHandler.h"

namespace {

constexpr int kRowHeight = 66;
constexpr int kFieldRightInset = 56;  // the field's left, from the row's right edge
constexpr int kFieldTop = 36;
constexpr int kFieldLimit = 2;
constexpr int kSliderLeft = 9;
constexpr int kSliderTop = 38;
constexpr int kSliderFieldGap = 11;
constexpr int kLockTop = 12;

}  // namespace

void LineCountMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  Label = AddLabel(12, 12, kRowsText, 16);

  TextField = AddTextField(Width() - kFieldRightInset, kFieldTop,
                           WeakHandler(this, &LineCountMenuItem::FieldValueChanged), kFieldLimit);
  Slider =
      AddSlider(kSliderLeft, kSliderTop, WeakHandler(this, &LineCountMenuItem::SliderValueChanged));
  Slider->SetWidth(TextField->Left() - kSliderFieldGap);
  Slider->Minimum = 1;
  Slider->Maximum = mMaxLineCount;

  // Centred over the field, in the band of the label; it stays there when the row widens.
  mLockPicLeft = TextField->Left() + (TextField->Width() - LockGlyph::kSide) / 2;
  mLockPicTop = kLockTop;
  ShowLock(mLocked);
}

void LineCountMenuItem::SetColumns() {
  Label->SetText(kColumnsText);
  Invalidate();
}

void LineCountMenuItem::SetRows() {
  Label->SetText(kRowsText);
  Invalidate();
}

void LineCountMenuItem::SetValue(int count) {
  mFieldEcho.Show(*TextField, MenuNumberText::Whole(count));
  Slider->SetValue(count);
}

void LineCountMenuItem::SetLocked() { ShowLock(true); }

void LineCountMenuItem::SetUnlocked() { ShowLock(false); }

void LineCountMenuItem::ShowLock(bool locked) {
  LockPic = LockGlyph::Make(locked);
  mLocked = locked;
  Invalidate();
}

void LineCountMenuItem::SetMaxLineCount(int maximum) {
  // A zone without images would give 0, and a range of 1..0 would turn every typed count
  // into 0 lines; one line is always possible.
  mMaxLineCount = std::max(1, maximum);
  Slider->Maximum = mMaxLineCount;
  Invalidate();
}

bool LineCountMenuItem::HandleMouseDown(int x, int y) {
  const bool onIcon = x >= mLockPicLeft && x < mLockPicLeft + LockGlyph::kSide &&
                      y >= mLockPicTop && y < mLockPicTop + LockGlyph::kSide;
  if (!onIcon) return false;
  ToggleLock();
  return true;
}

void LineCountMenuItem::HandleRowPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  if (LockPic) g.DrawPicture(LockPic, mLockPicLeft, mLockPicTop);
  SubMenuItem::HandleRowPaint(g, areas);
}

void LineCountMenuItem::ToggleLock() {
  ShowLock(!mLocked);
  OnLockChanged.Raise(mLocked);
}

void LineCountMenuItem::SliderValueChanged(int position) {
  SetValue(position);
  SetLocked();
  OnValueChanged.Raise(position);
}

void LineCountMenuItem::FieldValueChanged(const std::string& text) {
  if (mFieldEcho.IsEcho(text)) return;
  // Raised to at least 1 first and lowered to the maximum last; a text that reads as no
  // number at all (not even "nan") counts as 1.
  double number = MenuNumberText::Read(text);
  if (!(number >= 1)) number = 1;
  if (number > mMaxLineCount) number = mMaxLineCount;
  const int count = int(number);
  SetValue(count);
  SetLocked();
  OnValueChanged.Raise(count);
}
