#include "album/LayoutRandom.h"

#include "shell/App.h"

namespace {

std::int32_t Draw(std::mt19937& engine, std::int32_t low, std::int32_t high) {
  if (high <= low) return low;
  return std::uniform_int_distribution<std::int32_t>(low, high)(engine);
}

// The application object may come and go (tests), so its generator is looked up per draw.
class SharedRandom final : public LayoutRandom {
 public:
  std::int32_t Between(std::int32_t low, std::int32_t high) override {
    App* app = App::Instance();
    return Draw(app ? app->Randomizer : mStandIn, low, high);
  }

 private:
  std::mt19937 mStandIn{std::random_device{}()};  // until the application object exists
};

}  // namespace

std::int32_t EngineRandom::Between(std::int32_t low, std::int32_t high) {
  return Draw(mEngine, low, high);
}

LayoutRandom& LayoutRandom::Shared() {
  static SharedRandom shared;
  return shared;
}

LayoutRandom& LayoutRandom::Shuffle() {
  static std::mt19937 engine{std::random_device{}()};
  static EngineRandom draws(engine);
  return draws;
}
