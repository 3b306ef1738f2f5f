/*
 * Makes seeded photographs and arranges them into two-zone spreads, shifting their order by side
 * and album position.
 */
#include "PhotoSpread.h"

#include "canvas/BenchPage.h"
#include "pages/DropZone.h"

namespace PhotoSpread {

std::vector<ImagePtr> Photos() {
  std::vector<ImagePtr> photos;
  for (int seed = 0; seed < 4; ++seed) photos.push_back(Photo(2400, 1600, seed));
  return photos;
}

CanvasContentPtr Spread(const std::vector<ImagePtr>& photos, int index) {
  auto page = std::make_shared<SizedPage>(kWidth, kHeight);
  page->Id = std::make_shared<Guid>();
  page->PageType = "AlbumDouble";
  page->PageIndex = index;
  for (int side = 0; side < 2; ++side) {
    // Across, the zones span 0.01 to 0.49 and 0.51 to 0.99.
    auto zone = DropZone::Create(side * 0.5 + 0.01, 0.01, 0.48, 0.98, page->Id);
    // The photographs must not be empty, as their count is the divisor; four at index 0 give side
    // 1 the order 1, 2, 3, 0, 1, 2.
    for (int i = 0; i < 6; ++i) zone->AddImage(photos[(side + i + index) % photos.size()]);
    page->Children.push_back(zone);
  }
  return page;
}

// 103,680,000 bytes, about 98.9.
double PageBufferMegabytes() { return double(kWidth) * kHeight * 4 / (1024.0 * 1024.0); }

}  // namespace PhotoSpread
