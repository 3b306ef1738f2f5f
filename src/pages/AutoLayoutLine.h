#pragma once
// One row or column of frames during one layout run; never stored. It references frames that
// the zone owns.

#include <vector>

#include "pages/FRect.h"

class ImageFrame;

class AutoLayoutLine : public FRect {
 public:
  // A new line is 1 pixel wide and high: the layouts add the frames' sizes to that pixel.
  AutoLayoutLine() : FRect(0, 0, 1, 1) {}

  std::vector<ImageFrame*> Images;
};
