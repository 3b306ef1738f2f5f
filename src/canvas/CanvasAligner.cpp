#include "canvas/CanvasAligner.h"

#include <algorithm>
#include <cmath>

namespace {

struct Bounds {
  double L, R, T, B;
};

Bounds StartingBounds(const CanvasAligner::Situation& s, CanvasAligner::Mode mode) {
  const plat::Rect& a = s.WorkArea;
  const double c = s.CutInset;
  Bounds b{static_cast<double>(a.Left), static_cast<double>(a.Right()), a.Top + c, a.Bottom() - c};
  if (mode != CanvasAligner::Mode::Center) return b;
  if (s.Cut != CanvasAligner::CutSides::RightOnly) b.L += c;
  if (s.Cut != CanvasAligner::CutSides::LeftOnly) b.R -= c;
  return b;
}

// Each axis is judged on its own: an item far below and wholly to the left still limits
// the left bound, and one that overlaps the item on an axis does not limit that axis.
void NarrowByNeighbours(Bounds& b, const plat::Rect& item, const std::vector<plat::Rect>& others) {
  for (const auto& o : others) {
    if (o.Right() <= item.Left) b.L = std::max<double>(b.L, o.Right());
    if (o.Bottom() <= item.Top) b.T = std::max<double>(b.T, o.Bottom());
    if (item.Right() <= o.Left) b.R = std::min<double>(b.R, o.Left);
    if (item.Bottom() <= o.Top) b.B = std::min<double>(b.B, o.Top);
  }
}

// An item that straddles the fold is not limited by it.
void NarrowByFold(Bounds& b, const plat::Rect& item, double fold) {
  if (item.Left >= fold) b.L = std::max(b.L, fold);
  if (item.Left < fold && item.Right() <= fold) b.R = std::min(b.R, fold);
}

int Whole(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

std::optional<CanvasAligner::Mode> CanvasAligner::ModeFromText(const std::string& text) {
  if (text == "Left") return Mode::Left;
  if (text == "Right") return Mode::Right;
  if (text == "Center") return Mode::Center;
  return std::nullopt;
}

plat::Point CanvasAligner::Place(const Situation& s, Mode mode) {
  Bounds b = StartingBounds(s, mode);
  NarrowByNeighbours(b, s.Item, s.Neighbours);
  if (s.Fold) NarrowByFold(b, s.Item, *s.Fold);
  const double w = s.Item.Width;
  const double h = s.Item.Height;
  const double top = b.T + (b.B - b.T) / 2 - h / 2;
  double left = b.L;
  if (mode == Mode::Right) left = b.R - w;
  if (mode == Mode::Center) left = b.L + (b.R - b.L) / 2 - w / 2;
  return {Whole(left), Whole(top)};
}
