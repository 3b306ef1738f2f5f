#include "toolkit/FlatUIDirectionSpinner.h"

#include <algorithm>

namespace {
constexpr plat::Color kDiscColor{0xFFFFFFu};
constexpr plat::Color kRimColor{0x000000u};
constexpr plat::Color kDotColor{0xAAAAAAu};
constexpr int kRimPen = 2;
constexpr int kDotSize = 5;
constexpr double kDotInset = 7;  // the dot's centre lies this far inside the disc's edge
}  // namespace

void FlatUIDirectionSpinner::SetDirection(double radians) {
  Direction = std::make_shared<Math::Vector2D>(radians);
}

void FlatUIDirectionSpinner::HandleOpen() { Direction = std::make_shared<Math::Vector2D>(-1, -1); }

bool FlatUIDirectionSpinner::HandleMouseDown(int, int) { return true; }

void FlatUIDirectionSpinner::HandleMouseDrag(int x, int y) {
  const double dx = x - Width() / 2.0;
  const double dy = y - Height() / 2.0;
  if (dx == 0 && dy == 0) return;  // the centre has no direction: keep the one shown
  if (!Direction) Direction = std::make_shared<Math::Vector2D>();
  Direction->X = dx;
  Direction->Y = dy;
  Direction->Normalize();
  OnDirectionChanged.Raise(Direction);
  Invalidate();
}

void FlatUIDirectionSpinner::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  const int w = Width();
  const int h = Height();
  const int d = std::min(w, h);
  const int x0 = int((w - d) / 2.0);
  const int y0 = int((h - d) / 2.0);
  g.SetForeColor(kDiscColor);
  g.FillOval(x0, y0, d, d);
  g.SetForeColor(kRimColor);
  g.SetPenWidth(kRimPen);
  g.SetPenHeight(kRimPen);
  g.DrawOval(x0, y0, d, d);

  if (!Direction) return;
  Math::Vector2D offset = *Direction;
  offset.SetMagnitude(d / 2.0 - kDotInset);  // a zero vector stays at the centre
  g.SetForeColor(kDotColor);
  g.FillOval(int(w / 2.0 - kDotSize / 2.0 + offset.X), int(h / 2.0 - kDotSize / 2.0 + offset.Y),
             kDotSize, kDotSize);
}
