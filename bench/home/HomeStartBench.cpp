// The project home at the start of a run, with no project and with 1,000 projects of 15
// images each in the projects folder (real project files, made once by the application's
// own code in the benchmark's temporary home). Every round is a fresh start: no project
// file is open and no key has been derived in the run.
//
// BM_HomeFirstPaint/0 and /1000: from an empty window to the first paint of the home (the
// navigation bar with its first panel: the add-project panel with no project, the projects
// panel with 1,000). first_paint_ms; with projects also all_in_ms, the time until every
// file has been read and its preview is in the map (the map's tick run as the event loop
// would), and per_file_ms.
// References: the first paint of the home with no project (BM_HomeFirstPaint/0, measured
// first in the same run), and one key derivation: opening one project file with nothing
// cached (BM_OneDerivation), times the files, over the cores.
// paint_ratio = first paint with 1,000 / first paint with none (target: at most 1.5; the
// first paint decodes no preview, so nothing is added for decoding).
// all_in_ratio = all_in_ms / (files x derivation_ms / cores) (target: at most 1).

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "HomeBenchSetup.h"
#include "album/Album.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "home/HomePanels.h"
#include "images/Image.h"
#include "persistence/DerivedKeys.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/BusyOverlay.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUIRoot.h"

namespace fs = std::filesystem;

namespace {

constexpr int kProjects = 1000;
constexpr int kImagesPerProject = 15;

struct Store {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  fs::path full;   // the folder of the projects
  fs::path empty;  // a folder without any
  double emptyPaintMs = 0;   // BM_HomeFirstPaint/0, once it has run
  double derivationMs = 0;   // BM_OneDerivation, once it has run
};

void UseFolder(const fs::path& folder) {
  ProjectManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  DatabaseManager::Instance()->SetProjectDataFolder(folder);
  IProjectManager::SetInstance(ProjectManager::Instance());
}

Store& store() {
  static Store s = [] {
    Store made;
    benchsupport::InstallHome(made.clock);
    made.full = DatabaseManager::Instance()->ProjectDataFolder();
    made.empty = made.full.parent_path() / "no-projects";
    fs::create_directories(made.empty);
    auto manager = ProjectManager::Instance();
    IProjectManager::SetInstance(manager);
    for (int p = 0; p < kProjects; ++p) {
      manager->AddProject("Project " + std::to_string(1000 + p));
      if (p % 2) manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
      for (int i = 0; i < kImagesPerProject; ++i)
        Image::FromPicture(benchsupport::GradientPicture(300, 200, p + i), "img" + std::to_string(i) + ".jpg",
                           "/nowhere", Date(2024, 1, 1))
            ->Save();
      manager->SaveProject("Bench");
    }
    manager->UnloadProject();
    return made;
  }();
  return s;
}

double Ms(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// One start of the home on the folder: the first paint's time; with a reading under way,
// also the time until every preview is in. False when the bar opened no panel.
bool StartHome(Store& s, const fs::path& folder, double& paintMs, double& allInMs) {
  UseFolder(folder);
  DerivedKeys::Clear();
  plat::FakeHostSurface surface{1600, 1000};
  const auto start = std::chrono::steady_clock::now();
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto bar = MainBar::Create();
  MainBar::SetInstance(bar);
  host->FlatUI->AddChild(bar);  // the bar opens its first panel
  surface.PaintAreas({});
  benchmark::DoNotOptimize(surface.Screen().get());
  paintMs = Ms(start);
  const bool opened = bar->OpenPanel() != nullptr;
  // The event loop's ticks, as they would come while the user looks at the home.
  while (ProjectManager::Instance()->ProjectMapReading()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.clock->Advance(ProjectManager::kMapTickPeriodMs);
  }
  allInMs = Ms(start);
  host->FlatUI->ClearChildren();
  bar.reset();
  MainBar::SetInstance(nullptr);
  return opened;
}

void BM_HomeFirstPaint(benchmark::State& state) {
  Store& s = store();
  const bool withProjects = state.range(0) > 0;
  const fs::path folder = withProjects ? s.full : s.empty;
  double paint = 0, allIn = 0, unused = 0;
  // What the first window of a process pays once (fonts, first glyphs) is no part of it.
  StartHome(s, folder, unused, unused);
  for (auto _ : state) {
    double roundPaint = 0, roundAllIn = 0;
    if (!StartHome(s, folder, roundPaint, roundAllIn)) {
      state.SkipWithError("the navigation bar opened no panel");
      break;
    }
    paint += roundPaint;
    allIn += roundAllIn;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["first_paint_ms"] = benchmark::Counter(paint / n);
  if (!withProjects) {
    s.emptyPaintMs = paint / n;
    return;
  }
  const double cores = std::max(1u, std::thread::hardware_concurrency());
  state.counters["files"] = benchmark::Counter(kProjects);
  state.counters["all_in_ms"] = benchmark::Counter(allIn / n);
  state.counters["per_file_ms"] = benchmark::Counter(allIn / n / kProjects);
  if (s.emptyPaintMs > 0)
    state.counters["paint_ratio"] = benchmark::Counter(paint / n / s.emptyPaintMs);
  if (s.derivationMs > 0)
    state.counters["all_in_ratio"] =
        benchmark::Counter(allIn / n / (kProjects * s.derivationMs / cores));
}

// One key derivation: a project file opened with nothing cached and no key derived.
void BM_OneDerivation(benchmark::State& state) {
  Store& s = store();
  UseFolder(s.full);
  fs::path file;
  for (const auto& entry : fs::directory_iterator(s.full)) file = entry.path();
  double total = 0;
  for (auto _ : state) {
    SqlConnection::ReleaseCachedHandles();
    DerivedKeys::Clear();
    const auto start = std::chrono::steady_clock::now();
    SqlConnection db(file, DatabaseKeys::ProjectKey());
    if (!db.Connect()) {
      state.SkipWithError("the project file does not open");
      break;
    }
    db.Close();
    total += Ms(start);
  }
  s.derivationMs = total / static_cast<double>(state.iterations());
  state.counters["derivation_ms"] = benchmark::Counter(s.derivationMs);
}

}  // namespace

// The references first: the ratios of the home with projects are taken against them.
BENCHMARK(BM_OneDerivation)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HomeFirstPaint)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HomeFirstPaint)->Arg(kProjects)->Unit(benchmark::kMillisecond)->Iterations(3);
