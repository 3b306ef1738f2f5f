/*
 * Builds the slider, the field and the lock icon of one line and keeps the three in agreement.
 * Input from the slider or the field ends in SetValue, which writes the count to both controls and
 * locks the line, and then the owner is told. The field's echo record stops the line's own writing
 * from being taken for typing. The controls are made in HandleOpen, so the line must be opened
 * before its values are set.
 */
#include "canvas/AdvancedLayoutLine.h"

#include <algorithm>

#include "canvas/LockGlyph.h"
#include "canvas/MenuNumberText.h"
#include "canvas/WeakHandler.h"

namespace {

constexpr int kFieldWidth = 38;
constexpr int kFieldHeight = 20;
constexpr int kFieldRightGap = 12;
constexpr int kFieldTop = 2;
constexpr int kFieldLimit = 2;
constexpr int kRightAligned = 3;
constexpr int kSliderLeft = 9;
constexpr int kSliderTop = 7;
constexpr int kSliderHeight = 10;
constexpr int kSliderFieldGap = 42;
constexpr int kLockFieldGap = 31;
constexpr int kLockTop = 2;

}  // namespace

void AdvancedLayoutLine::HandleOpen() {
  SetHeight(kLineHeight);

  TextField = std::make_shared<FlatUITextField>();
  TextField->Reposition(Width() - kFieldWidth - kFieldRightGap, kFieldTop, kFieldWidth,
                        kFieldHeight);
  TextField->LimitText = kFieldLimit;
  TextField->Alignment = kRightAligned;
  TextField->LockLeft = false;
  TextField->LockRight = true;
  TextField->TabStop = 0;  // one field a line; Tab moves to the next line's
  AddChild(TextField);

  Slider = std::make_shared<FlatUISlider>();
  Slider->Reposition(kSliderLeft, kSliderTop, TextField->Left() - kSliderFieldGap, kSliderHeight);
  Slider->Minimum = 1;
  Slider->LockRight = true;
  AddChild(Slider);

  TextField->OnTextChanged.Bind(WeakHandler(this, &AdvancedLayoutLine::FieldValueChanged));
  Slider->OnValueChanged.Bind(WeakHandler(this, &AdvancedLayoutLine::SliderValueChanged));

  mLockPicLeft = TextField->Left() - kLockFieldGap;
  mLockPicTop = kLockTop;
  ShowLock(mLocked);
}

void AdvancedLayoutLine::SetValue(int value, bool locked) {
  Slider->SetValue(value);
  // Notes the text as the line's own, so that FieldValueChanged ignores the change event it may
  // cause.
  mFieldEcho.Show(*TextField, std::to_string(value));
  ShowLock(locked);
}

void AdvancedLayoutLine::SetMax(int maximum, int cap) {
  // A zone without images, or one whose locked counts already use up every image, gives a
  // range that ends below 1; the line always offers at least one image.
  Slider->Maximum = std::max(1, maximum);
  // std::clamp needs a lower bound not above the upper one, which the line above ensures. A
  // maximum of -1 with a cap of 0 becomes 1 and 1.
  Slider->UpperCap = std::clamp(cap, 1, Slider->Maximum);
}

void AdvancedLayoutLine::SetLocked() { ShowLock(true); }

void AdvancedLayoutLine::SetUnlocked() { ShowLock(false); }

void AdvancedLayoutLine::ShowLock(bool locked) {
  LockPic = LockGlyph::Make(locked);
  mLocked = locked;
  Invalidate();
}

bool AdvancedLayoutLine::HandleMouseDown(int x, int y) {
  const bool onIcon = x >= mLockPicLeft && x < mLockPicLeft + LockGlyph::kSide &&
                      y >= mLockPicTop && y < mLockPicTop + LockGlyph::kSide;
  // Presses beside the icon are left unclaimed.
  if (!onIcon) return false;
  ToggleLock();
  return true;
}

void AdvancedLayoutLine::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (LockPic) g.DrawPicture(LockPic, mLockPicLeft, mLockPicTop);
}

void AdvancedLayoutLine::ToggleLock() {
  ShowLock(!mLocked);
  OnLockChanged.Raise(*this, mLocked);
}

void AdvancedLayoutLine::SliderValueChanged(int value) {
  // A count chosen by hand is fixed, so the line is locked before the owner hears of it.
  SetValue(value, true);
  OnValueChanged.Raise(*this, value);
}

int AdvancedLayoutLine::UpperLimit() const {
  // Without a cap, as before the first SetMax, the slider's own end is the limit.
  const int cap = Slider->UpperCap == FlatUISlider::kNoCap ? Slider->Maximum : Slider->UpperCap;
  return std::max(1, cap);
}

void AdvancedLayoutLine::FieldValueChanged(const std::string& text) {
  if (mFieldEcho.IsEcho(text)) return;
  double number = MenuNumberText::Read(text);
  if (!(number >= 1)) number = 1;  // also a text that reads as no number
  const double limit = UpperLimit();
  // The limit is applied while the number is still a double, so a huge one cannot overflow the
  // conversion to int. With a limit of 7, "12" becomes 7 and "0" becomes 1, and SetValue writes
  // the corrected count back into the field.
  if (number > limit) number = limit;
  const int value = int(number);
  SetValue(value, true);
  OnValueChanged.Raise(*this, value);
}
