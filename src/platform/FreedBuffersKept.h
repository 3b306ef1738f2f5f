#pragma once
// While one of these lives, the allocator keeps up to kKeptBytes of freed memory at the top
// of each pool for the next buffer, instead of handing it back to the system at once: a run
// that makes and frees pictures of the same size one after another (a batch of branded
// files, several page-sized pictures each) otherwise has every new picture's pages faulted
// in and zeroed afresh, which cost the batch as much time as its decoding. Meanwhile
// LargeBuffers::GiveBackFreed hands nothing back; when the last one ends, everything freed
// is. Made and ended on the main thread only.

#include <cstddef>

namespace plat {

class FreedBuffersKept {
 public:
  // Two page pictures of a 2048 px branded file, and the decoded original of the next.
  static constexpr std::size_t kKeptBytes = 48u * 1024 * 1024;

  FreedBuffersKept();
  ~FreedBuffersKept();
  FreedBuffersKept(const FreedBuffersKept&) = delete;
  FreedBuffersKept& operator=(const FreedBuffersKept&) = delete;

  // How many live now; any thread may ask.
  static int Active();
};

}  // namespace plat
