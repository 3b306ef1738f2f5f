#pragma once
// An integer rectangle: left, top, width and height; right and bottom are derived and lie
// just outside the rectangle (Left + Width, Top + Height).

namespace plat {

struct Rect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  constexpr int Right() const { return Left + Width; }
  constexpr int Bottom() const { return Top + Height; }
  constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  constexpr bool Contains(int x, int y) const {
    return x >= Left && x < Right() && y >= Top && y < Bottom();
  }
  // The common part of two rectangles; empty (zero size) when they do not overlap.
  constexpr Rect Intersected(const Rect& o) const {
    const int l = Left > o.Left ? Left : o.Left;
    const int t = Top > o.Top ? Top : o.Top;
    const int r = Right() < o.Right() ? Right() : o.Right();
    const int b = Bottom() < o.Bottom() ? Bottom() : o.Bottom();
    if (r <= l || b <= t) return Rect{l, t, 0, 0};
    return Rect{l, t, r - l, b - t};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr Rect United(const Rect& o) const {
    if (o.IsEmpty()) return *this;
    if (IsEmpty()) return o;
    const int l = Left < o.Left ? Left : o.Left;
    const int t = Top < o.Top ? Top : o.Top;
    const int r = Right() > o.Right() ? Right() : o.Right();
    const int b = Bottom() > o.Bottom() ? Bottom() : o.Bottom();
    return Rect{l, t, r - l, b - t};
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace plat
