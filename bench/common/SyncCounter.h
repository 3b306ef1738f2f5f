#pragma once
// Counts the calls that force file data to disk (fdatasync and fsync) made by anything in
// the benchmark's (or test's) process, the database library included: link SyncCounter.cpp
// into the executable, whose definitions stand in front of the C library's and pass each
// call on.

#include <cstdint>

namespace benchsupport {

// Calls to fdatasync and fsync since the process started.
std::uint64_t SyncCalls();

}  // namespace benchsupport
