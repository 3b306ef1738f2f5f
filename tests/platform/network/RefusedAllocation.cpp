/*
 * Outside thread sanitizer builds, replaces the scalar operator new and delete so that one
 * allocation of a chosen size fails. The constructor arms the size for its thread, allocate
 * refuses the first request that matches, and Refused reports it. A second object on the same
 * thread overwrites the first one's size.
 */
#include "RefusedAllocation.h"

#include <cstdlib>
#include <new>

namespace {

// The size to refuse on this thread; 0 for none. Plain values: read inside operator new,
// which must not allocate.
thread_local std::size_t tRefused = 0;
thread_local bool tWasRefused = false;

}  // namespace

RefusedAllocation::RefusedAllocation(std::size_t bytes) {
  tRefused = bytes;
  tWasRefused = false;
}

RefusedAllocation::~RefusedAllocation() { tRefused = 0; }

bool RefusedAllocation::Refused() const { return tWasRefused; }

#ifdef __SANITIZE_THREAD__
bool RefusedAllocation::Available() { return false; }
#else
bool RefusedAllocation::Available() { return true; }

namespace {

void* allocate(std::size_t bytes) {
  if (bytes != 0 && bytes == tRefused) {
    // Disarmed first, so that later allocations of the same size succeed again.
    tRefused = 0;
    tWasRefused = true;
    return nullptr;
  }
  // malloc(0) may return null, which operator new would take for a failure.
  return std::malloc(bytes == 0 ? 1 : bytes);
}

}  // namespace

void* operator new(std::size_t bytes) {
  if (void* memory = allocate(bytes)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#endif
