// The project home at the start of a run, with no project and with 1,000 projects of 15
// images each in the projects folder: real project files, made once in the benchmark's
// temporary home: 20 by the application's own code, the others copies of those encrypted
// afresh, each with its own salt and project id. Every round is a fresh start: no project
// file is open and no key has been derived in the run.
//
// BM_HomeFirstPaint/0 and /1000: from an empty window to the first paint of the home (the
// navigation bar with its first panel: the add-project panel with no project, the projects
// panel with 1,000). first_paint_ms, split into list_ms (the folder listed into the map's
// pending entries), panel_ms (window, bar and panel) and paint_ms; with projects also all_in_ms,
// the time until every file has been read and its preview is in the map (the map's tick run as the
// event loop would), and per_file_ms. References: the first paint of the home with no project
// (BM_HomeFirstPaint/0, measured first in the same run), and one key derivation: opening one
// project file with nothing cached (BM_OneDerivation), times the files, over the cores.
// peak_mb: the process's peak resident memory over a start (target with 1,000: under 300 MB,
// the map holding no preview's pictures until it is shown).
// BM_OneFileRead: what a worker does per file (the derivation and the preview's rows), for
// comparison. paint_ratio = first paint with 1,000 / first paint with none (target: at most 1.5;
// the first paint decodes no preview, so nothing is added for decoding). all_in_ratio = all_in_ms /
// (files x derivation_ms / cores) (target: at most 1).

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HomeBenchSetup.h"
#include "common/ResidentMemory.h"
#include "album/Album.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectQueries.h"
#include "foundation/Guid.h"
#include "home/HomePanels.h"
#include "images/Image.h"
#include "persistence/DerivedKeys.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/Picture.h"
#include "platform/Threads.h"
#include "platform/Timer.h"
#include "projects/BusyOverlay.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"

namespace fs = std::filesystem;

namespace {

constexpr int kProjects = 1000;
constexpr int kSeedProjects = 20;  // made by the application's own code; the rest copies
constexpr int kImagesPerProject = 15;

struct Store {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  fs::path full;            // the folder of the projects
  fs::path empty;           // a folder without any
  double emptyPaintMs = 0;  // BM_HomeFirstPaint/0, once it has run
  double derivationMs = 0;  // BM_OneDerivation, once it has run
};

void UseFolder(const fs::path& folder) {
  ProjectManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  DatabaseManager::Instance()->SetProjectDataFolder(folder);
  IProjectManager::SetInstance(ProjectManager::Instance());
}

// A project file made by the application: a project with its images, an album in every
// second one.
void MakeSeedProjects() {
  auto manager = ProjectManager::Instance();
  IProjectManager::SetInstance(manager);
  for (int p = 0; p < kSeedProjects; ++p) {
    manager->AddProject("Seed " + std::to_string(p));
    if (p % 2) manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
    for (int i = 0; i < kImagesPerProject; ++i)
      Image::FromPicture(benchsupport::GradientPicture(300, 200, p + i),
                         "img" + std::to_string(i) + ".jpg", "/nowhere", Date(2024, 1, 1))
          ->Save();
    manager->SaveProject("Bench");
  }
  manager->UnloadProject();
}

// Another project file with the seed's content: encrypted afresh (its own salt, so its own
// key derivation, as every project file made by the application has), its own project id
// and name.
bool CopyProject(const fs::path& seed, const fs::path& target, int number) {
  const std::string key = DatabaseKeys::ProjectKey();
  // The seed's handle may not create files, so the copy starts as an empty file.
  if (!std::ofstream(target)) return false;
  SqlConnection source(seed, key);
  if (!source.Connect()) return false;
  const int version = source.UserVersion();
  const bool exported = source.Execute("ATTACH DATABASE ? AS copy KEY ?", {target.string(), key}) &&
                        source.Execute("SELECT sqlcipher_export('copy')") &&
                        source.Execute("DETACH DATABASE copy");
  if (!exported) std::fprintf(stderr, "%s\n", source.ErrorMessage().c_str());
  source.Close();
  SqlConnection copy(target, key);
  const bool renamed = exported && copy.Connect() && copy.SetUserVersion(version) &&
                       copy.Execute("UPDATE \"Project\" SET Id = ?, Name = ?",
                                    {Guid().GuidString(), "Project " + std::to_string(number)});
  if (exported && !renamed) std::fprintf(stderr, "%s\n", copy.ErrorMessage().c_str());
  return renamed;
}

// The seeds made by the application, then copies of them up to kProjects files, made side
// by side on a few threads.
void MakeProjects() {
  MakeSeedProjects();
  const fs::path folder = DatabaseManager::Instance()->ProjectDataFolder();
  std::vector<fs::path> seeds;
  for (const auto& entry : fs::directory_iterator(folder)) seeds.push_back(entry.path());
  std::sort(seeds.begin(), seeds.end());
  std::atomic<int> next{static_cast<int>(seeds.size())}, failed{0};
  {
    std::vector<std::jthread> workers;
    for (int w = 0; w < 8; ++w)
      workers.emplace_back([&] {
        for (int n; (n = next.fetch_add(1)) < kProjects;) {
          const fs::path target = folder / ("Project " + std::to_string(n) + ".ksd");
          if (!CopyProject(seeds[n % seeds.size()], target, n) && !failed++)
            std::fprintf(stderr, "the copy %s failed\n", target.string().c_str());
        }
        SqlConnection::ReleaseCachedHandles();
      });
  }
  if (failed) std::fprintf(stderr, "%d project copies failed\n", failed.load());
}

Store& store() {
  static Store s = [] {
    Store made;
    benchsupport::InstallHome(made.clock);
    made.full = DatabaseManager::Instance()->ProjectDataFolder();
    made.empty = made.full.parent_path() / "no-projects";
    fs::create_directories(made.empty);
    MakeProjects();
    return made;
  }();
  return s;
}

double Ms(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// One start of the home on the folder: the first paint's time; with a reading under way,
// also the time until every preview is in. False when the bar opened no panel.
struct Round {
  double mListMs = 0;   // the folder listed: the map's pending entries
  double mPanelMs = 0;  // the window, the bar and its first panel
  double mPaintMs = 0;  // the first paint
  double mAllInMs = 0;  // from the start until every preview is in
  double FirstPaintMs() const { return mListMs + mPanelMs + mPaintMs; }
  void Add(const Round& r) {
    mListMs += r.mListMs, mPanelMs += r.mPanelMs, mPaintMs += r.mPaintMs, mAllInMs += r.mAllInMs;
  }
};

bool StartHome(Store& s, const fs::path& folder, Round& round) {
  UseFolder(folder);
  DerivedKeys::Clear();
  benchsupport::HomeWindow window;
  const auto start = std::chrono::steady_clock::now();
  ProjectManager::Instance()->HomeProjectMap();
  round.mListMs = Ms(start);
  auto step = std::chrono::steady_clock::now();
  MainBar& bar = window.OpenBar();
  round.mPanelMs = Ms(step);
  step = std::chrono::steady_clock::now();
  window.Surface().PaintAreas({});
  benchmark::DoNotOptimize(window.Surface().Screen().get());
  round.mPaintMs = Ms(step);
  const bool opened = bar.OpenPanel() != nullptr;
  // The event loop's ticks, as they would come while the user looks at the home.
  while (ProjectManager::Instance()->ProjectMapReading()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.clock->Advance(ProjectManager::kMapTickPeriodMs);
  }
  round.mAllInMs = Ms(start);
  return opened;
}

void BM_HomeFirstPaint(benchmark::State& state) {
  Store& s = store();
  const bool withProjects = state.range(0) > 0;
  const fs::path folder = withProjects ? s.full : s.empty;
  Round total, unused;
  // What the first window of a process pays once (fonts, first glyphs) is no part of it.
  StartHome(s, folder, unused);
  double peak = 0;
  for (auto _ : state) {
    Round round;
    ResidentMemory::ResetPeak();
    const bool started = StartHome(s, folder, round);
    peak = std::max(peak, ResidentMemory::Peak());
    if (!started) {
      state.SkipWithError("the navigation bar opened no panel");
      break;
    }
    total.Add(round);
  }
  const auto n = static_cast<double>(state.iterations());
  const double paint = total.FirstPaintMs(), allIn = total.mAllInMs;
  state.counters["first_paint_ms"] = benchmark::Counter(paint / n);
  state.counters["list_ms"] = benchmark::Counter(total.mListMs / n);
  state.counters["panel_ms"] = benchmark::Counter(total.mPanelMs / n);
  state.counters["paint_ms"] = benchmark::Counter(total.mPaintMs / n);
  state.counters["peak_mb"] = benchmark::Counter(peak);
  if (!withProjects) {
    s.emptyPaintMs = paint / n;
    return;
  }
  const double cores = plat::Threads::UsableCores();
  state.counters["files"] = benchmark::Counter(kProjects);
  state.counters["all_in_ms"] = benchmark::Counter(allIn / n);
  state.counters["per_file_ms"] = benchmark::Counter(allIn / n / kProjects);
  if (s.emptyPaintMs > 0)
    state.counters["paint_ratio"] = benchmark::Counter(paint / n / s.emptyPaintMs);
  if (s.derivationMs > 0)
    state.counters["all_in_ratio"] =
        benchmark::Counter(allIn / n / (kProjects * s.derivationMs / cores));
}

// The mean time of opening one project file as a fresh run does (nothing cached, no key
// derived), `open` standing for what is timed; a negative time when it failed.
double FreshOpenMs(benchmark::State& state, const std::function<bool(const fs::path&)>& open) {
  Store& s = store();
  UseFolder(s.full);
  fs::path file;
  for (const auto& entry : fs::directory_iterator(s.full)) file = entry.path();
  double total = 0;
  for (auto _ : state) {
    SqlConnection::ReleaseCachedHandles();
    DerivedKeys::Clear();
    const auto start = std::chrono::steady_clock::now();
    if (!open(file)) {
      state.SkipWithError("the project file does not open");
      return -1;
    }
    total += Ms(start);
  }
  return total / static_cast<double>(state.iterations());
}

// One key derivation: a project file opened with nothing cached and no key derived.
void BM_OneDerivation(benchmark::State& state) {
  store().derivationMs = FreshOpenMs(state, [](const fs::path& file) {
    SqlConnection db(file, DatabaseKeys::ProjectKey());
    return db.Connect();
  });
  state.counters["derivation_ms"] = benchmark::Counter(store().derivationMs);
}

// What a worker does for one file of the map, nothing cached: the derivation and the rows.
void BM_OneFileRead(benchmark::State& state) {
  const double ms = FreshOpenMs(state, [](const fs::path& file) {
    return ProjectQueries::ReadProjectFile(file).mProject != nullptr;
  });
  state.counters["read_file_ms"] = benchmark::Counter(ms);
}

}  // namespace

BENCHMARK(BM_OneFileRead)->Unit(benchmark::kMillisecond)->Iterations(10);
// The references first: the ratios of the home with projects are taken against them.
BENCHMARK(BM_OneDerivation)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HomeFirstPaint)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HomeFirstPaint)->Arg(kProjects)->Unit(benchmark::kMillisecond)->Iterations(3);
