#pragma once
// The deadline of one whole exchange, counted from its start: a fixed time and, when a
// slowest rate is given, one second more for every that many reply bytes that have arrived.
// A reply that keeps coming at least that fast gets to finish, however large it is within
// its cap; silence or a trickle still ends the exchange close to the fixed time.

#include <chrono>
#include <cstdint>

namespace plat {

class ExchangeDeadline {
 public:
  // The slowest line the clients wait for: 32 KB a second, about 256 kbit/s.
  static constexpr int64_t kSlowLineBytesPerSecond = 32 * 1024;

  ExchangeDeadline() = default;
  // A rate of 0 (or below) leaves the fixed time alone.
  ExchangeDeadline(std::chrono::milliseconds fixed, int64_t bytesPerSecond)
      : mFixed(fixed), mBytesPerSecond(bytesPerSecond) {}

  // How long after its start the exchange may end, with this many bytes received.
  std::chrono::milliseconds Allowed(int64_t received) const;
  // How long from now, this long after the start; never below zero.
  std::chrono::milliseconds Left(int64_t received, std::chrono::milliseconds elapsed) const;

 private:
  std::chrono::milliseconds mFixed{0};  // without any byte
  int64_t mBytesPerSecond = 0;          // one second more for each; 0: none
};

}  // namespace plat
