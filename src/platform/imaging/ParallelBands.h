#pragma once
// Splits work over bands of rows (or columns, or any independent items) run on a few threads
// at once. For loops whose bands touch disjoint pixels or items; the caller takes every
// pointer it needs before calling, since QImage's accessors may detach and are not safe to
// call from several threads.

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Threads.h"

namespace plat::imaging {

// Below this many items per band another thread costs more than it saves.
inline constexpr int kMinItemsPerBand = 64;
inline constexpr int kMaxBands = 8;

// Runs fn(first, end) over consecutive bands covering [0, count), a band at least
// minItemsPerBand long and at most maxBands of them (work other than pixels, such as file
// lookups, sets its own).
template <typename Fn>
void ForBands(int count, Fn fn, int minItemsPerBand = kMinItemsPerBand,
              int maxBands = kMaxBands) {
  const int cores = plat::Threads::UsableCores();
  const int bands = std::clamp(count / minItemsPerBand, 1, std::min(cores, maxBands));
  std::vector<std::thread> helpers;
  helpers.reserve(size_t(bands - 1));
  for (int b = 1; b < bands; ++b) {
    try {
      helpers.emplace_back(fn, count * b / bands, count * (b + 1) / bands);
    } catch (const std::system_error&) {
      // No thread to be had: this band runs here, the work still gets done.
      fn(count * b / bands, count * (b + 1) / bands);
    }
  }
  fn(0, count / bands);
  for (auto& t : helpers) t.join();
}

}  // namespace plat::imaging
