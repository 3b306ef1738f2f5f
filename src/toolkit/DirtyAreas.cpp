#include "toolkit/DirtyAreas.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using plat::Rect;

// A cluster of dirty areas painted in one pass, and the box around them.
struct Group {
  Rect Box;
  std::vector<Rect> Rects;
};

std::int64_t Pixels(const Rect& r) { return std::int64_t(r.Width) * r.Height; }

void Merge(std::vector<Group>& groups, std::size_t into, std::size_t from) {
  groups[into].Box = groups[into].Box.United(groups[from].Box);
  groups[into].Rects.insert(groups[into].Rects.end(), groups[from].Rects.begin(),
                            groups[from].Rects.end());
  groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(from));
}

// Joins groups whose boxes overlap until no two do, so no pixel belongs to two passes.
void JoinOverlapping(std::vector<Group>& groups) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < groups.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < groups.size() && !joined; ++j)
        if (!groups[i].Box.Intersected(groups[j].Box).IsEmpty()) {
          Merge(groups, i, j);
          joined = true;
        }
  }
}

// Joins the two groups whose common box wastes the fewest pixels.
void JoinCheapestPair(std::vector<Group>& groups) {
  std::size_t bestI = 0, bestJ = 1;
  std::int64_t bestCost = -1;
  for (std::size_t i = 0; i < groups.size(); ++i)
    for (std::size_t j = i + 1; j < groups.size(); ++j) {
      const std::int64_t cost = Pixels(groups[i].Box.United(groups[j].Box)) -
                                Pixels(groups[i].Box) - Pixels(groups[j].Box);
      if (bestCost < 0 || cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
    }
  Merge(groups, bestI, bestJ);
}

}  // namespace

bool DirtyAreas::Cover(const std::vector<Rect>& rects, const Rect& box) {
  if (box.IsEmpty()) return true;
  for (const Rect& r : rects)
    if (r.Intersected(box) == box) return true;
  // Past a handful of pieces the exact test costs more than repainting the box.
  constexpr std::size_t kExactLimit = 16;
  if (rects.size() > kExactLimit) return false;
  // Every cell of the grid the edges make must lie in some rectangle.
  std::vector<int> xs{box.Left, box.Right()}, ys{box.Top, box.Bottom()};
  for (const Rect& r : rects) {
    for (int x : {r.Left, r.Right()})
      if (x > box.Left && x < box.Right()) xs.push_back(x);
    for (int y : {r.Top, r.Bottom()})
      if (y > box.Top && y < box.Bottom()) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const int x = xs[i], y = ys[j];
      const bool covered = std::any_of(rects.begin(), rects.end(),
                                       [x, y](const Rect& r) { return r.Contains(x, y); });
      if (!covered) return false;
    }
  return true;
}

std::vector<DirtyAreas::Pass> DirtyAreas::Plan(const std::vector<Rect>& areas) {
  std::vector<Group> groups;
  // Past a few dozen pieces planning costs more than it spares: one pass over the box
  // around them all, every widget inside it drawn again.
  constexpr std::size_t kPlannedLimit = 32;
  if (areas.size() > kPlannedLimit) {
    std::optional<Rect> box;
    for (const Rect& a : areas)
      if (!a.IsEmpty()) box = box ? box->United(a) : a;
    if (!box) return {};
    return {Pass{*box, {*box}}};
  }
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const Rect& a = areas[i];
    // A box asked for again (every frame of a zone laid out asks for the whole canvas)
    // adds nothing but work for every widget it reaches.
    const bool again = std::find(areas.begin(), areas.begin() + i, a) != areas.begin() + i;
    if (!a.IsEmpty() && !again) groups.push_back(Group{a, {a}});
  }
  JoinOverlapping(groups);
  while (groups.size() > kMaxPasses) {
    JoinCheapestPair(groups);
    JoinOverlapping(groups);
  }
  std::vector<Pass> passes;
  passes.reserve(groups.size());
  for (Group& group : groups) {
    if (Cover(group.Rects, group.Box))
      passes.push_back(Pass{group.Box, std::move(group.Rects)});
    else
      passes.push_back(Pass{group.Box, {group.Box}});
  }
  return passes;
}
