/*
 * Calculates one drag or resize step on a working copy of the requested box. Step first notes
 * which edges and sizes the request leaves unchanged, then snaps each axis separately if snapping
 * is on, clamps the box into the work area and rounds it. Those notes are not updated by a snap,
 * and they tell the later stages whether to carry the opposite edge along (a move) or hold it (a
 * resize). Only the zone that lends its spacing passes from the horizontal snap to the vertical
 * one.
 */
#include "canvas/CanvasSnapper.h"

#include <algorithm>
#include <cmath>

namespace {

struct Candidate {
  std::optional<std::size_t> Zone;  // the zone it comes from; none for a guide
  double Position = 0;
};
using Candidates = std::vector<Candidate>;

bool InReach(double value, double position) {
  return std::abs(value - position) <= CanvasSnapper::kSnapDistance;
}

// The request against the item's box, judged once before anything snaps or is clamped.
struct Unchanged {
  bool Left, Top, Right, Bottom, Width, Height;
};

struct CandidateLists {
  Candidates Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre;
};

// The working values of one step.
struct Work {
  double X, Y, W, H;
  double Right, Bottom;  // whole pixels, kept as the integer part
  std::optional<std::size_t> SpacingFrom;
};

CandidateLists BuildCandidates(const CanvasSnapper::Situation& s, const Work& w) {
  CandidateLists lists;
  for (std::size_t i = 0; i < s.Zones.size(); ++i) {
    const auto& z = s.Zones[i];
    const double g = z.SpacingPixels;
    lists.Top.push_back({i, z.Top});
    lists.Bottom.push_back({i, z.Bottom});
    lists.Left.push_back({i, z.Left});
    lists.Right.push_back({i, z.Right});
    // The spacing edges leave a gap between the zones: a neighbour from 100 to 200 with a spacing
    // of 10 offers 210 to a left edge and 90 to a right edge.
    lists.Top.push_back({i, z.Bottom + g});
    lists.Bottom.push_back({i, z.Top - g});
    lists.Left.push_back({i, z.Right + g});
    lists.Right.push_back({i, z.Left - g});
  }
  const plat::Rect& a = s.WorkArea;
  for (const auto& guide : s.Guides) {
    const Candidate c{std::nullopt, static_cast<double>(guide.PosPixels)};
    if (guide.Horizontal()) {
      // A guide at the page's own edge would hold an item that only touches that edge.
      const bool top = w.Y > a.Top + 1;
      const bool bottom = w.Bottom < a.Bottom() - 1;
      if (top) lists.Top.push_back(c);
      if (bottom) lists.Bottom.push_back(c);
      // Centres are offered guides only, never zones. An item touching both page edges fails both
      // tests and gets no guide on this axis.
      if (top || bottom) lists.VerticalCentre.push_back(c);
    } else {
      const bool left = w.X > a.Left + 1;
      const bool right = w.Right < a.Right() - 1;
      if (left) lists.Left.push_back(c);
      if (right) lists.Right.push_back(c);
      if (left || right) lists.HorizontalCentre.push_back(c);
    }
  }
  return lists;
}

// A guide has no zone and leaves the earlier choice standing, so a vertical snap to a guide keeps
// the zone found horizontally.
void TakeSpacing(Work& w, const Candidate& c) {
  if (c.Zone) w.SpacingFrom = c.Zone;
}

void SnapHorizontally(Work& w, const Unchanged& u, const CandidateLists& lists,
                      const plat::Rect& area) {
  bool snapped = false;
  if (!u.Left && w.X > area.Left) {
    for (const auto& c : lists.Left) {
      if (!InReach(w.X, c.Position)) continue;
      TakeSpacing(w, c);
      w.X = c.Position;
      // A move from 103 to 100 with a width of 50 takes the right edge to 150. A left-edge resize
      // holds the right edge at 150 instead, and the width grows from 47 to 50.
      if (u.Width && !u.Right)
        w.Right = std::trunc(w.X + w.W);
      else
        w.W = w.Right - w.X;
      snapped = true;
      break;
    }
  }
  // The right edge is tried only when the left one found nothing, so one edge at most snaps per
  // axis.
  if (!snapped) {
    for (const auto& c : lists.Right) {
      if (!InReach(w.Right, c.Position)) continue;
      TakeSpacing(w, c);
      // A right edge that did not move stays put but has already taken the zone's spacing; snapped
      // remains false, so the centre is still tried.
      if (u.Right) break;
      w.Right = std::trunc(c.Position);
      if (u.Width && !u.Left)
        w.X = w.Right - w.W;
      else
        w.W = w.Right - w.X;
      snapped = true;
      break;
    }
  }
  if (snapped) return;
  // Every guide in reach is applied in turn, so the last one still in reach wins.
  for (const auto& c : lists.HorizontalCentre) {
    if (!InReach(w.X + w.W / 2, c.Position)) continue;
    // Taken before either edge changes. Moving a box from 100 to 200 near a guide at 153 gives a
    // half of 50 and new edges at 103 and 203.
    const double half = (w.Right - w.X) / 2;
    if (!u.Left) {
      w.X = c.Position - half;
      if (u.Right) w.W = w.Right - w.X;
    }
    if (!u.Right) {
      w.Right = std::trunc(c.Position + half);
      if (u.Left) w.W = w.Right - w.X;
    }
  }
}

void SnapVertically(Work& w, const Unchanged& u, const CandidateLists& lists,
                    const plat::Rect& area) {
  bool snapped = false;
  if (!u.Top && w.Y > area.Top) {
    for (const auto& c : lists.Top) {
      if (!InReach(w.Y, c.Position)) continue;
      TakeSpacing(w, c);
      w.Y = c.Position;
      // H is not updated in this function; for a resize KeepInWorkArea derives it from the two
      // edges.
      if (u.Height && !u.Bottom) w.Bottom = std::trunc(w.Y + w.H);
      snapped = true;
      break;
    }
  }
  if (!snapped) {
    for (const auto& c : lists.Bottom) {
      if (!InReach(w.Bottom, c.Position)) continue;
      TakeSpacing(w, c);
      if (u.Bottom) break;
      w.Bottom = std::trunc(c.Position);
      if (u.Height && !u.Top) w.Y = w.Bottom - w.H;
      snapped = true;
      break;
    }
  }
  if (snapped) return;
  for (const auto& c : lists.VerticalCentre) {
    if (!InReach(w.Y + (w.Bottom - w.Y) / 2, c.Position)) continue;
    const double half = (w.Bottom - w.Y) / 2;
    if (!u.Top) w.Y = c.Position - half;
    if (!u.Bottom) w.Bottom = std::trunc(c.Position + half);
  }
}

// Clamps the left and top edges first, then the right and bottom ones, which therefore have the
// last word on a move.
void KeepInWorkArea(Work& w, const Unchanged& u, const plat::Rect& cur, const plat::Rect& a) {
  w.X = std::max<double>(a.Left, w.X);
  if (u.Width)
    w.Right = std::trunc(w.X + w.W);
  else
    w.X = std::min<double>(w.X, cur.Right() - 1);  // a left-edge resize keeps 1 pixel
  w.Y = std::max<double>(a.Top, w.Y);
  if (u.Height)
    w.Bottom = std::trunc(w.Y + w.H);
  else
    w.Y = std::min<double>(w.Y, cur.Bottom() - 1);
  if (u.Width) {
    w.Right = std::trunc(std::min<double>(w.Right, a.Right()));
    // A move past the right edge is pulled back whole: with the area ending at 500, a box 100 wide
    // asked for at 450 lands at 400. Inside the area this also drops a fraction: 10.5 plus a width
    // of 20 gives a right edge of 30 and X 10.
    w.X = std::min(w.X, w.Right - w.W);
  } else {
    // A resize is cut at the area's edge rather than shifted: X 450 with a right edge of 550 in an
    // area ending at 500 gives a width of 50. Edges that have crossed give 1.
    w.W = std::min(std::max(w.Right - w.X, 1.0), a.Right() - w.X);
  }
  if (u.Height) {
    w.Bottom = std::trunc(std::min<double>(w.Bottom, a.Bottom()));
    w.Y = std::min(w.Y, w.Bottom - w.H);
  } else {
    w.H = std::min(std::max(w.Bottom - w.Y, 1.0), a.Bottom() - w.Y);
  }
}

// Halves round away from zero: 2.5 gives 3.
int Nearest(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

CanvasSnapper::Result CanvasSnapper::Step(const Situation& s, const Request& r) {
  const plat::Rect& cur = s.Current;
  Work w{r.X, r.Y, r.W, r.H, std::trunc(r.X + r.W), std::trunc(r.Y + r.H), std::nullopt};
  // Floored values are compared with the whole-pixel box, so for an item at 10 a request of 10.9
  // is unchanged while 9.9 is a move.
  const Unchanged u{std::floor(r.X) == cur.Left,  std::floor(r.Y) == cur.Top,
                    w.Right == cur.Right(),       w.Bottom == cur.Bottom(),
                    std::floor(r.W) == cur.Width, std::floor(r.H) == cur.Height};
  Result result;
  // A request that stays within the same pixels returns Write::Nothing with zeroed numbers, which
  // are not a position to apply.
  if (u.Left && u.Top && u.Width && u.Height) return result;

  if (s.Snapping) {
    // Set even when no candidate turns out to be in reach.
    result.ResetsSpacing = true;
    const CandidateLists lists = BuildCandidates(s, w);
    SnapHorizontally(w, u, lists, s.WorkArea);
    SnapVertically(w, u, lists, s.WorkArea);
    result.SpacingFrom = w.SpacingFrom;
  }
  KeepInWorkArea(w, u, cur, s.WorkArea);

  const bool moved = !(u.Left && u.Top);
  const bool sized = !(u.Width && u.Height);
  // Judged from the request, not from the snapped box. Dragging the left edge changes position and
  // size; dragging the right edge alone changes only the size.
  result.What = moved && sized ? Write::PositionAndSize : sized ? Write::Size : Write::Position;
  result.X = Nearest(w.X);
  result.Y = Nearest(w.Y);
  result.W = Nearest(w.W);
  result.H = Nearest(w.H);
  return result;
}
