/*
 * Works out the time allowed for the bytes received so far and what remains of it.
 */
#include "platform/ExchangeDeadline.h"

#include <algorithm>

namespace plat {

std::chrono::milliseconds ExchangeDeadline::Allowed(int64_t received) const {
  if (mBytesPerSecond <= 0 || received <= 0) return mFixed;
  // Whole seconds and the remainder are scaled apart, so received is never multiplied by 1000 as a
  // whole. At 32768 bytes a second, 81920 bytes give 2 * 1000 + 16384 * 1000 / 32768 = 2500 ms.
  const int64_t more = received / mBytesPerSecond * 1000 + received % mBytesPerSecond * 1000 /
                                                               mBytesPerSecond;
  return mFixed + std::chrono::milliseconds(more);
}

std::chrono::milliseconds ExchangeDeadline::Left(int64_t received,
                                                 std::chrono::milliseconds elapsed) const {
  return std::max(Allowed(received) - elapsed, std::chrono::milliseconds(0));
}

}  // namespace plat
