#pragma once
// Where the album's layout operations draw their random numbers from, so that tests can
// script every draw. A draw gives an integer of a closed range, every value equally likely.
// Main thread only.

#include <cstdint>
#include <random>

class LayoutRandom {
 public:
  virtual ~LayoutRandom() = default;
  // An integer from low to high, both included; low when high is not above it.
  virtual std::int32_t Between(std::int32_t low, std::int32_t high) = 0;

  // The application's one shared generator (its Randomizer); before the application object
  // exists, a generator of the process stands in for it.
  static LayoutRandom& Shared();
  // The generator the shuffle of a page uses, apart from the shared one.
  static LayoutRandom& Shuffle();
};

// Draws from a standard generator that the caller owns.
class EngineRandom final : public LayoutRandom {
 public:
  explicit EngineRandom(std::mt19937& engine) : mEngine(engine) {}
  std::int32_t Between(std::int32_t low, std::int32_t high) override;

 private:
  std::mt19937& mEngine;  // not owned
};
