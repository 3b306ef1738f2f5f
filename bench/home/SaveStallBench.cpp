// How long Ctrl+S holds the window: the open project's save as the menu runs it
// (UserSave::SaveProject on the main thread, under the busy overlay on a 1920 x 1080 home
// window), beside the same save without an overlay (the reference: the save's own work).
// The project holds 100 images stored as an import stores them (a 2048 x 1365 proxy, upright
// or not, and its thumbnail, all distinct) and an album; nothing changes between the saves, as when the
// user presses Ctrl+S again.
//
// BM_FirstCtrlSAfterOpening: the project opened afresh (untimed) and its first Ctrl+S;
// "longest_ms" is the longest one (the longest the main thread went without handling an
// event).
// BM_CtrlSBesideTheBareSave: then one Ctrl+S and one bare save a round; "longest_ms" and
// "median_ms" of the Ctrl+S, "ratio" the Ctrl+S time over the bare
// save's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "HomeBenchSetup.h"
#include "home/SpinnerBusyOverlay.h"
#include "images/Image.h"
#include "persistence/Date.h"
#include "projects/BusyOverlay.h"
#include "projects/ProjectManager.h"
#include "shell/UserSave.h"

namespace {

constexpr int kImages = 100;

struct Setup {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  benchsupport::HomeWindow window{1920, 1080};  // a maximised window on a full-HD screen
  std::shared_ptr<BusyOverlay> overlay;
  ProjectPtr batch;
  ProjectPtr other;
};

Setup& setup() {
  static Setup* const s = [] {
    auto* made = new Setup;
    benchsupport::InstallHome(made->clock);
    auto manager = benchsupport::FreshProjectManager();
    manager->AddProject("Other");
    made->other = manager->CurrentProject();
    manager->AddProject("Batch");
    made->batch = manager->CurrentProject();
    manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
    for (int i = 0; i < kImages; ++i) {
      // Every third one upright, as a camera's files come: the preview's frames then crop
      // them, and a frame needs more than the thumbnail's pixels.
      const bool upright = i % 3 == 2;
      auto image = Image::FromPicture(
          benchsupport::GradientPicture(upright ? 1365 : 2048, upright ? 2048 : 1365, i),
          "photo" + std::to_string(i) + ".jpg", "/nowhere", Date(2024, 1, 1));
      image->Save();
      manager->AddImage(image);
    }
    manager->FlushProxies();
    manager->UpdateProjectMap(made->batch);
    made->window.OpenBar();
    FlatUIObjectPtr root = made->window.Root();
    made->overlay = std::make_shared<SpinnerBusyOverlay>([root] { return root; });
    return made;
  }();
  return *s;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_FirstCtrlSAfterOpening(benchmark::State& state) {
  Setup& s = setup();
  auto manager = ProjectManager::Instance();
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BusyOverlay::Install(s.overlay);
    manager->LoadProject(s.other);
    manager->LoadProject(s.batch);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    UserSave::SaveProject("Saving");
    longest = std::max(longest, Milliseconds(std::chrono::steady_clock::now() - start));
  }
  BusyOverlay::Install(nullptr);
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_FirstCtrlSAfterOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CtrlSBesideTheBareSave(benchmark::State& state) {
  Setup& s = setup();
  double ctrlS = 0, bare = 0;
  std::vector<double> each;
  for (auto _ : state) {
    BusyOverlay::Install(s.overlay);
    const auto start = std::chrono::steady_clock::now();
    UserSave::SaveProject("Saving");
    const auto middle = std::chrono::steady_clock::now();
    BusyOverlay::Install(nullptr);
    UserSave::SaveProject("Saving");
    const auto end = std::chrono::steady_clock::now();
    each.push_back(Milliseconds(middle - start));
    ctrlS += each.back();
    bare += Milliseconds(end - middle);
  }
  std::sort(each.begin(), each.end());
  state.counters["longest_ms"] = each.empty() ? 0 : each.back();
  state.counters["median_ms"] = each.empty() ? 0 : each[each.size() / 2];
  state.counters["ratio"] = bare > 0 ? ctrlS / bare : 0;
}
BENCHMARK(BM_CtrlSBesideTheBareSave)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
