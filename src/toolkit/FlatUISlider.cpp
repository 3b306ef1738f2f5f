#include "toolkit/FlatUISlider.h"

#include <algorithm>
#include <cmath>

#include "foundation/Math.h"

namespace {
constexpr plat::Color kTrackColor{0xFFFFFFu};
constexpr plat::Color kCappedColor{0xAAAAAAu};
constexpr int kTrackPen = 2;
}  // namespace

void FlatUISlider::SetValue(int value) {
  const int bounded = std::max(Minimum, std::min(Maximum, value));
  if (bounded == mValue) return;
  mValue = bounded;
  Invalidate();
}

int FlatUISlider::SliderPosition() const {
  // An empty range has no position along the track: every value sits at the leading end.
  if (Maximum == Minimum) return 0;
  return int(Math::MapRange(mValue, Minimum, Maximum, 0, TrackLength()));
}

int FlatUISlider::CapPosition(int value, int radius) const {
  if (Maximum == Minimum) return radius;  // as the ball's centre at the leading end
  const int extent = Horizontal() ? Width() : Height();
  return int(Math::MapRange(value, Minimum, Maximum, radius, extent - radius));
}

bool FlatUISlider::HandleMouseDown(int x, int y) {
  const int p = Horizontal() ? x : y;
  const int ball = SliderPosition();
  if (p < ball || p >= ball + BallDiameter()) return false;
  GrabbedPointOnSlider = p - ball;
  return true;
}

void FlatUISlider::HandleMouseDrag(int x, int y) {
  const int before = mValue;
  const int track = TrackLength();
  if (track > 0) {
    const int p = Horizontal() ? x : y;
    const double mapped =
        std::round(Math::MapRange(double(p) - GrabbedPointOnSlider, 0, track, Minimum, Maximum));
    // Bounded in floating point first, so a far drag cannot overflow the conversion; the
    // setter applies the same bounds.
    SetValue(int(std::clamp(mapped, double(std::min(Minimum, Maximum)),
                            double(std::max(Minimum, Maximum)))));
  }
  if (LowerCap != kNoCap && mValue < LowerCap) SetValue(LowerCap);
  if (UpperCap != kNoCap && mValue > UpperCap) SetValue(UpperCap);
  if (mValue != before) OnValueChanged.Raise(mValue);
}

void FlatUISlider::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  const bool horizontal = Horizontal();
  const int d = BallDiameter();
  const int r = d / 2;
  const int w = Width();
  const int h = Height();
  // A line along the track between two positions on its axis.
  auto trackLine = [&](int from, int to) {
    if (horizontal)
      g.DrawLine(from, r, to, r);
    else
      g.DrawLine(r, from, r, to);
  };

  g.SetPenWidth(kTrackPen);
  g.SetPenHeight(kTrackPen);
  g.SetForeColor(kTrackColor);
  trackLine(r, (horizontal ? w : h) - r);

  g.SetForeColor(kCappedColor);
  if (UpperCap != kNoCap) trackLine(CapPosition(UpperCap, r), (horizontal ? w : h) - r);
  // The lower grey part stops a radius short of the cap position.
  if (LowerCap != kNoCap) trackLine(r, CapPosition(LowerCap, r) - r);

  g.SetForeColor(kTrackColor);
  const int ball = SliderPosition();
  if (horizontal)
    g.FillOval(ball, 0, d, d);
  else
    g.FillOval(0, ball, d, d);
}
