#include "toolkit/FlatUIScrollbar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/Math.h"

// ---------------------------------------------------------------- range and value

void FlatUIScrollbar::SetMaximum(int maximum) {
  mMaximum = std::max(0, maximum);
  if (mMaximum < mValue) SetValue(mMaximum);
}

void FlatUIScrollbar::SetValue(int value) {
  const int bounded = int(Math::BoundValue(value, 0, mMaximum));
  if (bounded == mValue) return;
  mValue = bounded;
  Invalidate();
  OnValueChanged.Raise(mValue);
}

// ---------------------------------------------------------------- the wheel

int FlatUIScrollbar::WheelDistance(int lines, int lineSize) {
  // A touchpad's fling may report many lines at once; the sum must not wrap around.
  const std::int64_t distance = std::int64_t(lines) * std::max(1, lineSize);
  return int(std::clamp<std::int64_t>(distance, INT32_MIN / 2, INT32_MAX / 2));
}

void FlatUIScrollbar::ScrollByWheel(int lines, int lineSize) {
  SetValue(int(std::clamp<std::int64_t>(std::int64_t(mValue) + WheelDistance(lines, lineSize), 0,
                                        mMaximum)));
}

// ---------------------------------------------------------------- geometry

int FlatUIScrollbar::BarLength() const { return Horizontal() ? Width() : Height(); }

int FlatUIScrollbar::SliderLength() const {
  const double whole = double(mMaximum) + PageSize;
  if (whole == 0) return 0;  // nothing to show and nothing to page
  const int proportional = int(PageSize / whole * BarLength());
  // Over very long content the proportional thumb shrinks to nothing and could no longer
  // be caught; it keeps a length a pointer can hit, as far as the bar allows.
  return std::max(proportional, std::min(kMinSliderLength, BarLength()));
}

int FlatUIScrollbar::SliderPosition() const {
  if (mMaximum == 0) return 0;  // the only value sits at the leading end
  return int((BarLength() - SliderLength()) * (double(mValue) / mMaximum));
}

// ---------------------------------------------------------------- mouse

bool FlatUIScrollbar::HandleMouseDown(int x, int y) {
  const int p = Horizontal() ? x : y;
  const int thumb = SliderPosition();
  if (p < thumb) {
    SetValue(int(std::max<int64_t>(int64_t(mValue) - PageSize, 0)));
    AllowDrag = false;
  } else if (p < thumb + SliderLength()) {
    AllowDrag = true;
    DragPointOnSlider = p - thumb;
  } else {
    SetValue(int(std::min<int64_t>(int64_t(mValue) + PageSize, mMaximum)));
    AllowDrag = false;
  }
  return true;  // the bar keeps the mouse until the release, whatever the press did
}

void FlatUIScrollbar::HandleMouseDrag(int x, int y) {
  if (!AllowDrag) return;
  // The room the thumb can travel; none when it fills the bar.
  const int travel = BarLength() - SliderLength();
  if (travel == 0) return;
  const int p = Horizontal() ? x : y;
  const double mapped =
      std::round(Math::MapRange(double(p) - DragPointOnSlider, 0, travel, 0, mMaximum));
  // Bounded in floating point first, so a far drag cannot overflow the conversion.
  SetValue(int(Math::BoundValue(mapped, 0, mMaximum)));
}

void FlatUIScrollbar::HandleMouseUp(int, int) { AllowDrag = false; }

// ---------------------------------------------------------------- painting

void FlatUIScrollbar::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (mMaximum == 0) return;
  g.SetForeColor(ScrollBarColor);
  if (Horizontal())
    g.FillRoundRect(SliderPosition(), 0, SliderLength(), Height(), Height(), Height());
  else
    g.FillRoundRect(0, SliderPosition(), Width(), SliderLength(), Width(), Width());
}
