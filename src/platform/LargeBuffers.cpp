#include "platform/LargeBuffers.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat::LargeBuffers {

namespace {
// Below this a buffer comes from the pools (mapping each costs its page faults anew); a
// fixed value also ends the allocator's own raising of it.
constexpr int kMappedFrom = 16 * 1024 * 1024;
// Every thread allocates from the one pool. A pool of its own per thread keeps what was freed
// into it, and the pictures decoded on short-lived worker threads (a frame's original, 7 to
// 12 MB) land in a different pool each time: a first export from originals then held about
// two page buffers of freed pictures besides the page it drew.
constexpr int kPools = 1;
}  // namespace

void ReturnToSystemWhenFreed() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  mallopt(M_ARENA_MAX, kPools);
#endif
}

}  // namespace plat::LargeBuffers
