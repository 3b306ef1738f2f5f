#pragma once
// How a repaint of several dirty areas is split into paint passes over the back buffer.
// A pass draws inside one clip rectangle and hands the widget tree the areas it covers;
// a widget paints only when it overlaps one of those areas, yet draws its whole box within
// the clip. So a pass is sound only when its areas cover its clip: otherwise a large widget
// touching one area would paint over a widget that lies inside the clip but outside every
// area, and that widget would not be drawn again on top.
//
// The plan keeps the clips apart (no pixel is drawn by two passes), keeps their number
// small (each pass walks the whole tree), and where a clip is more than its areas' union it
// hands the tree the whole clip instead, so every widget inside it is drawn again.

#include <vector>

#include "platform/Rect.h"

class DirtyAreas {
 public:
  struct Pass {
    plat::Rect Clip;                // where the pass draws
    std::vector<plat::Rect> Areas;  // what the tree is told to repaint; they cover Clip
  };

  // More passes than this cost more in tree walks than the pixels they spare.
  static constexpr std::size_t kMaxPasses = 4;

  // The passes for the given areas (host coordinates); empty areas are ignored.
  static std::vector<Pass> Plan(const std::vector<plat::Rect>& areas);

  // Whether the rectangles together cover every pixel of the box.
  static bool Cover(const std::vector<plat::Rect>& rects, const plat::Rect& box);
};
