// Opening the project home with 200 projects of 15 images each in the projects folder.
//
// BM_ReadProjectMap: the project map read from the folder (every file's project row, its
// sample of images with their stored thumbnails and its sub-projects); map_ms per round,
// file_ms per project file.
//
// BM_OpenHomeBesideVisiblePreviews: with the map already read (afresh each round, outside
// the timing, so no thumbnail has been decoded yet; one round first, untimed, so that what
// a process pays once for its first window is left out): the navigation bar with the projects
// panel and its rows, a click on the most recent project (its items panel and preview
// panel) and the first paint of the window; beside decoding the visible previews alone
// (the stored thumbnails of the 15 images that the preview panel shows, their bytes
// already in memory). The proxies that drawing loads are dropped when the panels close.
// ratio = opening / decoding; panels_ms and paint_ms split the opening.

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "HomeBenchSetup.h"
#include "album/Album.h"
#include "common/BenchProjectStore.h"
#include "database/DatabaseManager.h"
#include "home/HomePanels.h"
#include "home/ProjectsPanel.h"
#include "images/Image.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/BusyOverlay.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"

namespace fs = std::filesystem;

namespace {

constexpr int kProjects = 200;
constexpr int kImagesPerProject = 15;

struct Setup {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  std::string recentName;                // the most recent project
  std::vector<QByteArray> recentThumbs;  // its images' stored thumbnails
};

// The stored thumbnails of images of the open project, read on its connection.
std::vector<QByteArray> StoredThumbs(const std::vector<std::string>& ids) {
  std::vector<QByteArray> thumbs;
  SqlConnectionPtr db = DatabaseManager::Instance()->ProjectDb();
  db->Connect();
  for (const std::string& id : ids) {
    auto rs = db->Select("SELECT Thumb FROM Images WHERE Id = ?", {SqlValue(id)});
    const SqlBlob blob = rs->Value(0).AsBlob();
    thumbs.emplace_back(reinterpret_cast<const char*>(blob.data()),
                        static_cast<qsizetype>(blob.size()));
  }
  db->Close();
  return thumbs;
}

// 200 projects with an album and 15 images each; the last one made is the most recent.
Setup& setup() {
  static Setup s = [] {
    Setup made;
    benchsupport::InstallHome(made.clock);
    auto manager = ProjectManager::Instance();
    IProjectManager::SetInstance(manager);
    for (int p = 0; p < kProjects; ++p) {
      const std::string name = "Project " + std::to_string(1000 + p);
      manager->AddProject(name);
      manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
      std::vector<std::string> ids;
      for (int i = 0; i < kImagesPerProject; ++i) {
        auto image =
            Image::FromPicture(benchsupport::GradientPicture(480, 320, p + i),
                               "img" + std::to_string(i) + ".jpg", "/nowhere", Date(2024, 1, 1));
        image->Save();
        ids.push_back(image->Id->GuidString());
      }
      made.recentName = name;
      manager->SaveProject("Bench");
      if (p == kProjects - 1) made.recentThumbs = StoredThumbs(ids);
    }
    manager->UnloadProject();
    return made;
  }();
  return s;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The visible previews decoded from their stored bytes.
void DecodeThumbs(const std::vector<QByteArray>& thumbs) {
  for (const QByteArray& bytes : thumbs) {
    QImage image;
    image.loadFromData(bytes);
    benchmark::DoNotOptimize(image);
  }
}

std::shared_ptr<MenuTextItem> RowNamed(const ProjectsPanel& panel, const std::string& name) {
  for (const auto& row : panel.Rows())
    if (row->BtnTxt == name) return row;
  return nullptr;
}

void BM_ReadProjectMap(benchmark::State& state) {
  setup();
  double map = 0;
  for (auto _ : state) {
    auto manager = benchsupport::FreshProjectManager();
    const auto start = std::chrono::steady_clock::now();
    const auto& read = manager->ProjectMap();
    map += Seconds(start);
    if (read.size() != static_cast<size_t>(kProjects)) {
      state.SkipWithError("the map does not hold every project");
      break;
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["files"] = benchmark::Counter(kProjects);
  state.counters["map_ms"] = benchmark::Counter(map * 1000 / n);
  state.counters["file_ms"] = benchmark::Counter(map * 1000 / n / kProjects);
}
BENCHMARK(BM_ReadProjectMap)->Unit(benchmark::kMillisecond)->Iterations(3);

// One opening of the home on a map just read: the bar, the projects panel, a click on the
// most recent project and the first paint. Adds the time of the panels and of the paint;
// false when the panels did not come up.
bool OpenHome(const Setup& s, double& panels, double& paint) {
  auto manager = benchsupport::FreshProjectManager();
  manager->ProjectMap();
  benchsupport::HomeWindow window;
  plat::FakeHostSurface& surface = window.Surface();

  auto step = std::chrono::steady_clock::now();
  MainBar& bar = window.OpenBar();  // the bar opens the projects panel
  auto projects = std::dynamic_pointer_cast<ProjectsPanel>(bar.OpenPanel());
  // Rows are made as they come into view: the most recent project's is the first.
  const auto row =
      projects && !projects->Rows().empty() ? RowNamed(*projects, s.recentName) : nullptr;
  if (row) {
    const int x = row->AbsoluteLeft() + 5, y = row->AbsoluteTop() + 5;
    surface.MouseMove(x, y);
    surface.MouseDown(x, y);
    surface.MouseUp(x, y);
  }
  const bool opened = row && projects->mPreviewPanel;
  if (opened) {
    panels += Seconds(step);
    step = std::chrono::steady_clock::now();
    surface.PaintAreas({});
    benchmark::DoNotOptimize(surface.Screen().get());
    paint += Seconds(step);
  }
  return opened;
}

void BM_OpenHomeBesideVisiblePreviews(benchmark::State& state) {
  Setup& s = setup();
  double decoding = 0, panels = 0, paint = 0;
  // What the first window of a run pays once (the font database, the first glyphs) is not
  // part of opening the home.
  double unused = 0;
  OpenHome(s, unused, unused);
  for (auto _ : state) {
    if (!OpenHome(s, panels, paint)) {
      state.SkipWithError("the projects panel or the preview panel did not open");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    DecodeThumbs(s.recentThumbs);
    decoding += Seconds(start);
  }
  const auto n = static_cast<double>(state.iterations());
  const double opening = panels + paint;
  state.counters["opening_ms"] = benchmark::Counter(opening * 1000 / n);
  state.counters["panels_ms"] = benchmark::Counter(panels * 1000 / n);
  state.counters["paint_ms"] = benchmark::Counter(paint * 1000 / n);
  state.counters["previews_ms"] = benchmark::Counter(decoding * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(decoding > 0 ? opening / decoding : 0);
}
BENCHMARK(BM_OpenHomeBesideVisiblePreviews)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
