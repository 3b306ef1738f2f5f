#include "platform/FreedBuffersKept.h"

#include <atomic>

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/LargeBuffers.h"

namespace plat {

namespace {
// glibc's own bound, which ReturnToSystemWhenFreed leaves in place.
constexpr int kDefaultTrimThreshold = 128 * 1024;
// Read by the decode workers through LargeBuffers::GiveBackFreed.
std::atomic<int> gActive{0};

void SetTrimThreshold([[maybe_unused]] std::size_t bytes) {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes));
#endif
}
}  // namespace

FreedBuffersKept::FreedBuffersKept() {
  if (gActive++ == 0) SetTrimThreshold(kKeptBytes);
}

FreedBuffersKept::~FreedBuffersKept() {
  if (gActive.load() > 1) {
    --gActive;
    return;
  }
  SetTrimThreshold(kDefaultTrimThreshold);
  gActive = 0;
  LargeBuffers::GiveBackFreed();
}

int FreedBuffersKept::Active() { return gActive; }

}  // namespace plat
