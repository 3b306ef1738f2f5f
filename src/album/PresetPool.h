#pragma once
// The weighted list from which automatic layout draws an arrangement: a preset listed k times
// is k times as likely. Arrangements with a main zone join only when the page holds an
// image that suits it, and the half-page ones only when the page's halves suit that image.

#include <cstdint>
#include <vector>

// Which main-image shapes the page has to offer.
struct PoolCandidates {
  bool Landscape = false;  // an image wider than tall
  bool Portrait = false;   // an image taller than wide
};

class PresetPool {
 public:
  // Built afresh for a page of width by height print pixels.
  static std::vector<std::int32_t> Build(std::int32_t width, std::int32_t height,
                                         PoolCandidates candidates);
};
