// What the project home holds after many previews were shown: 1,000 projects of 15 images
// each in the projects folder, the projects panel wheeled down ten steps between clicks on
// the row under the pointer, each click showing that project's preview, painted.
//
// BM_PreviewsShown: after 10, 50 and 100 previews, the process's resident memory and the
// heap in use (both in MB, grown since the first preview), beside what the home is meant to
// keep: the previews holding their pictures, the cached database handles of the main
// thread and the stored thumbnail bytes held by the image cache. The reference is the heap
// after the first preview: what grows past it with each preview is what the home keeps of
// previews it no longer shows.
//
// The made projects are kept in the temporary folder (korvo-home-preview-bench-*) for the
// next run; removing that folder makes them anew.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HomeBenchSetup.h"
#include "database/ProjectPreview.h"
#include "foundation/AppData.h"
#include "home/ProjectsPanel.h"
#include "images/Image.h"
#include "images/ThumbCache.h"
#include "persistence/SqlConnection.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"

namespace {

constexpr int kProjects = 1000;
constexpr int kImagesPerProject = 15;
constexpr int kWheelStepsPerClick = 10;
constexpr int kLinesPerNotch = 3;  // what one notch of a mouse wheel scrolls

double ResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// What the allocator has handed out: from its pools, and mapped on its own (16 MB and up).
double HeapMB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// The paint after a wheel turn or a click. The headless surface logs every invalidation
// for tests to read, millions over a run of scrolling a thousand rows: the log is emptied
// after each paint, so what is measured is what the home holds, not that log.
void Paint(plat::FakeHostSurface& surface) {
  surface.PaintAreas({});
  surface.ClearRecords();
}

// A wheel turn of that many lines over the list (down when positive) and the paint after it.
void Wheel(plat::FakeHostSurface& surface, plat::ManualTimerService& clock, int x, int y,
           int lines) {
  surface.MouseMove(x, y);
  surface.MouseWheel(x, y, 0, lines);
  clock.Advance(20);
  Paint(surface);
}

// The folder the made projects are kept in between runs, named after what makes them: making
// them takes minutes, copying them seconds.
std::filesystem::path KeptProjects() {
  return std::filesystem::temp_directory_path() /
         ("korvo-home-preview-bench-" + std::to_string(kProjects) + "x" +
          std::to_string(kImagesPerProject) + "-480x320-v1");
}

void MakeProjects(const std::shared_ptr<plat::ManualTimerService>& clock) {
  namespace fs = std::filesystem;
  benchsupport::InstallHome(clock);
  const fs::path folder = AppData::Folder() / "projects", kept = KeptProjects();
  if (fs::exists(kept)) {
    fs::copy(kept, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return;
  }
  auto manager = ProjectManager::Instance();
  IProjectManager::SetInstance(manager);
  for (int p = 0; p < kProjects; ++p) {
    manager->AddProject("Project " + std::to_string(1000 + p));
    manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
    for (int i = 0; i < kImagesPerProject; ++i)
      Image::FromPicture(benchsupport::GradientPicture(480, 320, p + i),
                         "img" + std::to_string(i) + ".jpg", "/nowhere", Date(2024, 1, 1))
          ->Save();
    manager->SaveProject("Bench");
  }
  manager->UnloadProject();
  SqlConnection::ReleaseCachedHandles();
  // Kept whole or not at all: a run stopped midway leaves no half folder to copy next time.
  std::error_code ec;
  const fs::path partial = kept.string() + ".partial";
  fs::remove_all(partial, ec);
  fs::copy(folder, partial, fs::copy_options::recursive, ec);
  if (!ec) fs::rename(partial, kept, ec);
}

void BM_PreviewsShown(benchmark::State& state) {
  auto clock = std::make_shared<plat::ManualTimerService>();
  MakeProjects(clock);
  for (auto _ : state) {
    auto manager = benchsupport::FreshProjectManager();
    manager->ProjectMap();
    benchsupport::HomeWindow window;
    plat::FakeHostSurface& surface = window.Surface();
    MainBar& bar = window.OpenBar();
    auto projects = std::dynamic_pointer_cast<ProjectsPanel>(bar.OpenPanel());
    if (!projects || projects->Rows().empty()) {
      state.SkipWithError("the projects panel did not open");
      return;
    }
    Paint(surface);
    const auto& first = projects->Rows().front();
    const int x = first->AbsoluteLeft() + 20, y = first->AbsoluteTop() + 5 + 4 * first->Height();
    // The list wheeled through to its end and back first, without a click: every row is
    // made, so what grows with the clicks below is what the previews keep.
    malloc_trim(0);
    const double rowsHeap0 = HeapMB();
    Wheel(surface, *clock, x, y, 100 * kProjects);
    Wheel(surface, *clock, x, y, -100 * kProjects);
    malloc_trim(0);
    state.counters["rows_heap_grown_mb"] = HeapMB() - rowsHeap0;
    double rss0 = 0, heap0 = 0;
    int shown = 0;
    for (int click = 1; click <= 100; ++click) {
      for (int step = 0; step < kWheelStepsPerClick; ++step)
        Wheel(surface, *clock, x, y, kLinesPerNotch);
      surface.MouseMove(x, y);
      surface.MouseDown(x, y);
      surface.MouseUp(x, y);
      clock->Advance(20);
      Paint(surface);
      if (projects->mPreviewPanel) ++shown;
      if (click == 1) {
        malloc_trim(0);
        rss0 = ResidentMB();
        heap0 = HeapMB();
      }
      if (click == 10 || click == 50 || click == 100) {
        malloc_trim(0);
        const std::string at = std::to_string(click);
        state.counters["rss_grown_mb_" + at] = ResidentMB() - rss0;
        state.counters["heap_grown_mb_" + at] = HeapMB() - heap0;
      }
    }
    state.counters["previews_shown"] = shown;
    state.counters["previews_with_pictures"] = static_cast<double>(ProjectPreview::PicturesHeld());
    state.counters["cached_handles"] = SqlConnection::CachedHandleCount();
    state.counters["held_thumb_mb"] = static_cast<double>(ThumbCache::HeldBytes()) / (1024 * 1024);
  }
}
BENCHMARK(BM_PreviewsShown)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
