// Reproduces opening a project of 8,000 photographs and scrolling its thumbnail grid from
// the first row to the last, as a photographer does: the images are written to a project
// file of the benchmark's projects folder (a real photograph's 467 x 350 thumbnails, stored
// as PNG), the project is opened from that file, the thumbnail loader's ticks run until it
// stops, and the grid (six columns, as in the images panel) paints every page in turn.
// The reference is the stored thumbnails' bytes, which an open project holding all of them
// would keep in memory: the counter "x_stored" is the peak resident memory over the open and
// the scroll divided by them, and "peak_mb" is measured against the 600 MB that such a
// project may take ("x_budget"); "held_mb" is what the project holds of them at the end.
//
// BM_ImportAndScrollLargeProject: the same 8,000 photographs imported into a new project in
// this run, each record stored and handed to the project as the import window does, and the
// grid scrolled end to end without reopening the project: the same counters, the peak over
// the import and the scroll.
//
// Each benchmark makes its own clock, event bus and project manager, whatever ran before it
// in the program, and fails when the grid's cells are not the project's photographs.

#include <benchmark/benchmark.h>

#include <QPainter>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "common/BenchProjectStore.h"
#include "common/PhotoThumbnail.h"
#include "common/ResidentMemory.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/ImageImportedEvent.h"
#include "images/Image.h"
#include "images/ThumbCache.h"
#include "library/ThumbnailView.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kImages = 8000;
constexpr double kBudgetMb = 600;
constexpr int kGridWidth = 6 * 117 + ThumbnailView::kScrollBarWidth + 2;
constexpr int kGridHeight = 900;

// Writes the project's images into the open project, each record then handed to `stored`;
// gives the stored thumbnails' bytes in megabytes.
double StoreImages(const fs::path& folder,
                   const std::function<void(const ImagePtr&)>& stored = nullptr) {
  fs::create_directories(folder);
  double bytes = 0;
  for (int i = 0; i < kImages; ++i) {
    const QImage pixels = benchsupport::PhotoThumbnail(i);
    const std::string name = "IMG_" + std::to_string(10000 + i) + ".JPG";
    const fs::path file = folder / name;
    std::ofstream(file) << name;
    auto image =
        Image::FromPicture(plat::Picture::FromImage(pixels), name, file, Date(2024, 1, 1 + i % 28));
    image->SetProxy(nullptr);
    bytes += static_cast<double>(image->Thumb()->ToPng().size());
    image->Save();
    if (stored) stored(image);
  }
  return bytes / (1024.0 * 1024.0);
}

// Scrolls a grid of the open project's images from the first row to the last, painting
// every half page; gives the cells made.
int ScrollGrid() {
  plat::FakeHostSurface surface{kGridWidth, kGridHeight};
  auto host = FlatUIRoot::Create(surface);
  auto grid = std::make_shared<ThumbnailView>();
  surface.Open();
  grid->Reposition(0, 0, kGridWidth, kGridHeight);
  grid->SetFilterUnused(false);
  host->AddChild(grid);
  surface.PaintPending();
  for (int scroll = 0; scroll <= grid->ScrollBar()->Maximum(); scroll += grid->PageHeight() / 2) {
    grid->SetVScroll(scroll);
    grid->Invalidate();
    surface.PaintPending();
  }
  return grid->PictureCount();
}

// A clock of the benchmark's own, with a fresh event bus and project manager on it: those of
// an earlier benchmark keep their timers on its clock, which no one advances any more, so
// the import's events would never reach the project, nor its thumbnails load.
std::shared_ptr<plat::ManualTimerService> FreshApplication() {
  auto clock = plat::ManualTimerService::Install();
  AppServices::SetEventManager(nullptr);
  ProjectManager::ResetInstance();
  return clock;
}

// Scrolls the grid; false, with the benchmark failed, when its cells are not the photographs.
bool ScrollEveryPhotograph(benchmark::State& state) {
  const int cells = ScrollGrid();
  state.counters["cells"] = cells;
  if (cells == kImages) return true;
  state.SkipWithError(("the grid scrolled " + std::to_string(cells) + " cells, not the " +
                       std::to_string(kImages) + " photographs")
                          .c_str());
  return false;
}

void Report(benchmark::State& state, double peak, double storedMb) {
  state.counters["peak_mb"] = peak;
  state.counters["stored_mb"] = storedMb;
  state.counters["x_stored"] = peak / storedMb;
  state.counters["x_budget"] = peak / kBudgetMb;
  state.counters["held_mb"] = static_cast<double>(ThumbCache::HeldBytes()) / (1024.0 * 1024.0);
}

void BM_OpenAndScrollLargeProject(benchmark::State& state) {
  benchsupport::OpenProjectStore();
  auto clock = FreshApplication();
  auto manager = ProjectManager::Instance();
  manager->AddProject("Large");
  const ProjectPtr large = manager->CurrentProject();
  const double storedMb = StoreImages(fs::temp_directory_path() / "korvo-large-grid-bench");
  manager->AddProject("Other");

  double peak = 0;
  for (auto _ : state) {
    ResidentMemory::ResetPeak();
    manager->LoadProject(large);
    while (manager->ThumbLoadTimer().IsRunning())
      clock->Advance(ProjectManager::kThumbLoadPeriodMs);
    if (!ScrollEveryPhotograph(state)) break;
    peak = ResidentMemory::Peak();
    Report(state, peak, storedMb);
    manager->AddProject("Other " + std::to_string(state.iterations()));
  }
}

BENCHMARK(BM_OpenAndScrollLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ImportAndScrollLargeProject(benchmark::State& state) {
  benchsupport::OpenProjectStore();
  auto clock = FreshApplication();
  auto manager = ProjectManager::Instance();
  for (auto _ : state) {
    manager->AddProject("Imported " + std::to_string(state.iterations()));
    ResidentMemory::ResetPeak();
    const double storedMb =
        StoreImages(fs::temp_directory_path() / "korvo-large-grid-bench", [&](const ImagePtr& image) {
          manager->TakeStoredImport(image);
          AppServices::GetEventManager()->FireAsync(std::make_shared<ImageImportedEvent>(image->Id));
          clock->Advance(EventManager::kQueuePeriodMs);
        });
    if (!ScrollEveryPhotograph(state)) break;
    Report(state, ResidentMemory::Peak(), storedMb);
  }
}

BENCHMARK(BM_ImportAndScrollLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
