#include "common/SyncCounter.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<std::uint64_t> gSyncCalls{0};

using SyncFunction = int (*)(int);

// The C library's own function of that name, found past this executable's definition.
SyncFunction next(const char* name) {
  return reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, name));
}

}  // namespace

std::uint64_t benchsupport::SyncCalls() { return gSyncCalls.load(); }

extern "C" int fdatasync(int fd) {
  static const SyncFunction real = next("fdatasync");
  ++gSyncCalls;
  return real(fd);
}

extern "C" int fsync(int fd) {
  static const SyncFunction real = next("fsync");
  ++gSyncCalls;
  return real(fd);
}
