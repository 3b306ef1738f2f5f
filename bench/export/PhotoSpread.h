#pragma once
// The album spread the export benchmarks write: 7200 x 3600 pixels, two zones of six frames
// each, drawn from photographs whose 2400 x 1600 pictures are already in memory, as an open
// project keeps them. A render then costs the drawing and the scaling, not file decoding.

#include <vector>

#include "images/Image.h"
#include "pages/CanvasContent.h"

namespace PhotoSpread {

constexpr int kWidth = 7200;
constexpr int kHeight = 3600;

// Four photographs with their pictures loaded.
std::vector<ImagePtr> Photos();
// A spread at album position `index`, its frames showing the photographs.
CanvasContentPtr Spread(const std::vector<ImagePtr>& photos, int index);
// One page buffer: the spread's 32-bit pixels, in megabytes.
double PageBufferMegabytes();

}  // namespace PhotoSpread
