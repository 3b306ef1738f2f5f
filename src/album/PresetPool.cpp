#include "album/PresetPool.h"

namespace {

void Append(std::vector<std::int32_t>& pool, std::initializer_list<std::int32_t> entries) {
  pool.insert(pool.end(), entries);
}

// Half-page arrangements with a main zone.
void AppendHalves(std::vector<std::int32_t>& pool) { Append(pool, {2, 2, 2, 2, 2, 11, 11, 11}); }

}  // namespace

std::vector<std::int32_t> PresetPool::Build(std::int32_t width, std::int32_t height,
                                            PoolCandidates candidates) {
  std::vector<std::int32_t> pool;
  Append(pool, {0, 0, 1, 4, 4, 4, 5, 5, 6, 10});
  // Exactly one of the two shape tests holds, so the half-page entries come in at most once.
  const bool halvesWiderThanTall = std::int64_t{2} * height < width;
  if (candidates.Landscape) {
    Append(pool, {3, 3, 3, 3, 3, 7, 8, 8, 8, 8});
    if (halvesWiderThanTall) AppendHalves(pool);
  }
  if (candidates.Portrait) {
    Append(pool, {9});
    if (!halvesWiderThanTall) AppendHalves(pool);
  }
  return pool;
}
