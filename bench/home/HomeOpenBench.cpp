// Opening the project home with 200 projects of 15 images each in the projects folder: the
// project map read from the folder, the navigation bar with the projects panel and its rows,
// a click on the most recent project (its items panel and preview panel) and the first
// paint of the window; beside decoding the visible previews alone (the stored thumbnails of
// the 15 images that the preview panel shows, read on one connection). Every project file
// was made and opened before the first round; the proxies that drawing loads are dropped
// when the panels close, so every round draws from the stored pictures again.
// ratio = opening / decoding; map_ms, panels_ms and paint_ms split the opening.

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "album/Album.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "foundation/AppData.h"
#include "home/HomePanels.h"
#include "home/ProjectsPanel.h"
#include "images/Image.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/BusyOverlay.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUIRoot.h"

namespace fs = std::filesystem;

namespace {

constexpr int kProjects = 200;
constexpr int kImagesPerProject = 15;

struct Setup {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  std::string recentName;              // the most recent project
  fs::path recentFile;                 // its database
  std::vector<std::string> recentIds;  // its images' ids
};

// A photograph-like picture: a gradient, so its PNG thumbnail is not trivially small.
plat::PicturePtr Gradient(int width, int height, int seed) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] =
          qRgb((x * 255 / width + seed * 17) % 256, (y * 255 / height) % 256, (x + y + seed) % 256);
  }
  return plat::Picture::FromImage(image);
}

void InstallHome(Setup& made) {
  SqlConnection::ReleaseCachedHandles();
  DatabaseManager::ResetInstance();
  DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                   "ApplicationDb.ksa");
  const fs::path folder = AppData::Folder() / "projects";
  fs::create_directories(folder);
  DatabaseManager::Instance()->SetProjectDataFolder(folder);
  PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
  PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
  ProjectRecords::Register();
  Album::Register();
  plat::TimerService::SetInstance(made.clock);
  BusyOverlay::Install(nullptr);
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_BINARY_DIR) / "bin" / "resources");
  HomePanels::Install();
  MainBar::SetPanelFactory([](const std::string& panelClass, GlobalDefs::EnumSubProjects) {
    return HomePanels::Create(panelClass);
  });
}

// 200 projects with an album and 15 images each; the last one made is the most recent.
Setup& setup() {
  static Setup s = [] {
    Setup made;
    InstallHome(made);
    auto manager = ProjectManager::Instance();
    IProjectManager::SetInstance(manager);
    for (int p = 0; p < kProjects; ++p) {
      const std::string name = "Project " + std::to_string(1000 + p);
      manager->AddProject(name);
      manager->AddSubProject(GlobalDefs::EnumSubProjects::Album);
      std::vector<std::string> ids;
      for (int i = 0; i < kImagesPerProject; ++i) {
        auto image =
            Image::FromPicture(Gradient(480, 320, p + i), "img" + std::to_string(i) + ".jpg",
                               "/nowhere", Date(2024, 1, 1));
        image->Save();
        ids.push_back(image->Id->GuidString());
      }
      made.recentName = name;
      made.recentFile = manager->CurrentProject()->ProjectDbFile();
      made.recentIds = ids;
      manager->SaveProject("Bench");
    }
    manager->UnloadProject();
    return made;
  }();
  return s;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The stored thumbnails of the images, read on one connection and decoded.
void DecodeThumbs(const SqlConnectionPtr& db, const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    auto rs = db->Select("SELECT Thumb FROM Images WHERE Id = ?", {SqlValue(id)});
    const SqlBlob blob = rs->Value(0).AsBlob();
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(blob.data()), static_cast<int>(blob.size()));
    benchmark::DoNotOptimize(image);
  }
}

std::shared_ptr<MenuTextItem> RowNamed(const ProjectsPanel& panel, const std::string& name) {
  for (const auto& row : panel.Rows())
    if (row->BtnTxt == name) return row;
  return nullptr;
}

void BM_OpenHomeBesideVisiblePreviews(benchmark::State& state) {
  Setup& s = setup();
  double opening = 0, decoding = 0, map = 0, panels = 0, paint = 0;
  for (auto _ : state) {
    // A fresh start: no project map, no window.
    ProjectManager::ResetInstance();
    auto manager = ProjectManager::Instance();
    IProjectManager::SetInstance(manager);
    plat::FakeHostSurface surface{1600, 1000};

    auto start = std::chrono::steady_clock::now();
    auto step = start;
    manager->ProjectMap();
    map += Seconds(step);
    step = std::chrono::steady_clock::now();
    auto host = FlatUIRoot::Create(surface);
    surface.Open();
    auto bar = MainBar::Create();
    MainBar::SetInstance(bar);
    host->FlatUI->AddChild(bar);  // the bar opens the projects panel
    auto projects = std::dynamic_pointer_cast<ProjectsPanel>(bar->OpenPanel());
    if (!projects || projects->Rows().size() != static_cast<size_t>(kProjects)) {
      state.SkipWithError("the projects panel does not list every project");
      break;
    }
    const auto row = RowNamed(*projects, s.recentName);
    const int x = row->AbsoluteLeft() + 5, y = row->AbsoluteTop() + 5;
    surface.MouseMove(x, y);
    surface.MouseDown(x, y);
    surface.MouseUp(x, y);
    if (!projects->mPreviewPanel) {
      state.SkipWithError("no preview panel opened");
      break;
    }
    panels += Seconds(step);
    step = std::chrono::steady_clock::now();
    surface.PaintAreas({});
    benchmark::DoNotOptimize(surface.Screen().get());
    paint += Seconds(step);
    opening += Seconds(start);

    host->FlatUI->ClearChildren();
    bar.reset();
    MainBar::SetInstance(nullptr);

    start = std::chrono::steady_clock::now();
    auto db = SqlConnection::Make(s.recentFile, DatabaseKeys::ProjectKey());
    db->Connect();
    DecodeThumbs(db, s.recentIds);
    db->Close();
    decoding += Seconds(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["opening_ms"] = benchmark::Counter(opening * 1000 / n);
  state.counters["map_ms"] = benchmark::Counter(map * 1000 / n);
  state.counters["panels_ms"] = benchmark::Counter(panels * 1000 / n);
  state.counters["paint_ms"] = benchmark::Counter(paint * 1000 / n);
  state.counters["previews_ms"] = benchmark::Counter(decoding * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(decoding > 0 ? opening / decoding : 0);
}
BENCHMARK(BM_OpenHomeBesideVisiblePreviews)->Unit(benchmark::kMillisecond);

}  // namespace
