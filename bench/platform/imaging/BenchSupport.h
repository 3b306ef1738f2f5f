#pragma once
// What the imaging benchmarks share: the real 3264 x 2448 phone photograph, a 24-megapixel
// file made from it with a wide-gamut profile embedded (so import has to convert), and a
// wall-clock timer for measuring references side by side.

#include <QString>
#include <chrono>

namespace benchsupport {

template <typename Fn>
double Seconds(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QString Jolla();
// Made on first use in the given folder (or the temporary folder), then reused.
QString TwentyFourMegapixel(const QString& folder = {});

}  // namespace benchsupport
