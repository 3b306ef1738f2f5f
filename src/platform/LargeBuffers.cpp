#include "platform/LargeBuffers.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#include "platform/FreedBuffersKept.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under the address and thread checkers their own allocator stands in for glibc's, whose
// heap then holds nothing to give back; its trim, never made ready, faults when threads
// call it at once.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define KORVO_TRIMS_THE_HEAP 1
#endif

namespace plat::LargeBuffers {

namespace {
// Below this a buffer comes from the pools (mapping each costs its page faults anew); a
// fixed value also ends the allocator's own raising of it.
constexpr int kMappedFrom = 16 * 1024 * 1024;
}  // namespace

void ReturnToSystemWhenFreed() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

void GiveBackFreed() {
#if defined(KORVO_TRIMS_THE_HEAP)
  // A run that keeps its freed buffers for its next items gives them back at its end.
  if (FreedBuffersKept::Active() > 0) return;
  malloc_trim(0);
#endif
}

}  // namespace plat::LargeBuffers
