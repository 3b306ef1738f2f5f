// Rebuilding the album planner: a forced SyncToProject (every tile and its canvas made
// anew, the pages' cached pictures cleared) and the first paint of a window that shows every
// tile, beside rendering the same pages at the same width with RenderToImage on one canvas
// after clearing the same caches. Albums of 20, 60 and 120 spreads of 24 x 12 inches, each
// with 4 zones of 4 frames whose images have their proxies loaded. ratio = planner / render.
//
// A second benchmark calls SyncToProject(false) on an album the tiles already mirror, one
// that ends in a single page, and counts the tiles made anew (none expected).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "album/Album.h"
#include "album/AlbumCanvas.h"
#include "album/AlbumPlannerView.h"
#include "album/AlbumSinglePage.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/PrintSize.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/PageLinks.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr int kWindowWidth = 1800;  // four columns of tiles
constexpr int kZonesPerPage = 4;
constexpr int kFramesPerZone = 4;

struct AlbumSet {
  AlbumPtr Album;
  std::vector<std::shared_ptr<Image>> Images;  // kept alive; frames find them by id
};

std::shared_ptr<Image> MakeImage(AlbumSet& set, int index) {
  auto image = PersistentObject::New<Image>();
  const bool landscape = index % 3 != 0;
  image->SetOriginalWidth(landscape ? 6000 : 4000);
  image->SetOriginalHeight(landscape ? 4000 : 6000);
  auto proxy = plat::Picture::Create(landscape ? 900 : 600, landscape ? 600 : 900);
  proxy->Fill(plat::Color{static_cast<std::uint32_t>(0x00406080u + index * 0x010203u) & 0xFFFFFFu});
  image->SetProxy(proxy);
  set.Images.push_back(image);
  return image;
}

// The application database, as at start-up: drawing a frame on screen reads a setting.
void MakeAppDatabase() {
  const auto appDb = AppData::Folder() / AppConfig::AppDbFIleName();
  if (std::filesystem::exists(appDb)) return;
  AppSchema::WriteVersion1(appDb, DatabaseKeys::AppKey());
  AppDatabaseUpgrade::Driver({}).Run(appDb, DatabaseKeys::AppKey(), 1, AppSchema::kCurrentVersion);
}

AlbumSet MakeAlbum(int spreads, bool endWithSingle) {
  MakeAppDatabase();
  ProjectRecords::Register();
  Album::Register();
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  // The tiles' menus show the application's pictures.
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  ProjectManager::ResetInstance();
  ProjectManager::Instance();
  AlbumSet set;
  set.Album = PersistentObject::New<Album>();
  auto size = PrintSize::Create();
  size->Width = 24;
  size->Height = 12;
  size->Dpi = 300;
  size->Units = "Inches";
  set.Album->SetPrintSize(size);
  ProjectManager::Instance()->SetCurrentAlbum(set.Album);
  int n = 0;
  for (int p = 0; p < spreads; ++p) {
    auto page = AlbumPage::Create(set.Album->Id);
    for (int z = 0; z < kZonesPerPage; ++z) {
      auto zone = DropZone::Create((z % 2) * 0.5, (z / 2) * 0.5, 0.5, 0.5, page->Id);
      for (int f = 0; f < kFramesPerZone; ++f) {
        auto image = MakeImage(set, n++);
        zone->ImageFrames.push_back(ImageFrame::Create(image, zone));
      }
      page->Children.push_back(zone);
    }
    set.Album->Pages.push_back(page);
  }
  if (endWithSingle) set.Album->Pages.push_back(AlbumSinglePage::Create(set.Album->Id));
  auto images = set.Images;
  PageLinks::Instance().mFindImage = [images](const GuidPtr& id) -> PersistentObjectPtr {
    for (const auto& image : images)
      if (image->Id->GuidString() == id->GuidString()) return image;
    return nullptr;
  };
  return set;
}

// A window tall enough to show every tile of the album.
int WindowHeight(int tiles) {
  const int rows = (tiles + 3) / 4;
  return rows * 250 + 100;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void Release() {
  PageLinks::Instance().mFindImage = nullptr;
  ProjectManager::ResetInstance();
  plat::TimerService::SetInstance(nullptr);
  plat::Desktop::SetResourcesFolder({});
}

void BM_PlannerRebuildAndFirstPaint(benchmark::State& state) {
  const int spreads = static_cast<int>(state.range(0));
  AlbumSet set = MakeAlbum(spreads, false);
  plat::FakeHostSurface surface(kWindowWidth, WindowHeight(spreads + 1));
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto planner = std::make_shared<AlbumPlannerView>();
  planner->SetWidth(kWindowWidth);
  planner->SetHeight(WindowHeight(spreads + 1));
  host->FlatUI->AddChild(planner);
  planner->SetAlbum(set.Album);
  surface.PaintAreas({});
  const int tileCanvasWidth = planner->Pages.front()->Canvas->Width();

  auto canvas = KorvoCanvas::Create<AlbumCanvas>();
  double rebuild = 0, render = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    planner->SyncToProject(true);
    surface.PaintAreas({});
    rebuild += Seconds(start);

    start = std::chrono::steady_clock::now();
    for (const auto& page : set.Album->Pages) {
      canvas->SetPage(page);
      canvas->ClearCaches();
      benchmark::DoNotOptimize(canvas->RenderToImage(tileCanvasWidth, -1));
    }
    render += Seconds(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["planner_ms"] = benchmark::Counter(rebuild * 1000 / n);
  state.counters["render_ms"] = benchmark::Counter(render * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(render > 0 ? rebuild / render : 0);
  state.counters["tile_width"] = benchmark::Counter(tileCanvasWidth);
  host->FlatUI->ClearChildren();
  Release();
}
BENCHMARK(BM_PlannerRebuildAndFirstPaint)
    ->Arg(20)
    ->Arg(60)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond);

void BM_PlannerSyncInStep(benchmark::State& state) {
  const int spreads = static_cast<int>(state.range(0));
  AlbumSet set = MakeAlbum(spreads, true);
  plat::FakeHostSurface surface(kWindowWidth, 1000);
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto planner = std::make_shared<AlbumPlannerView>();
  planner->SetWidth(kWindowWidth);
  planner->SetHeight(1000);
  host->FlatUI->AddChild(planner);
  planner->SetAlbum(set.Album);
  const std::vector<GenericPlannerPagePtr> tiles = planner->Pages;
  for (auto _ : state) planner->SyncToProject(false);
  int rebuilt = 0;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (i >= planner->Pages.size() || planner->Pages[i] != tiles[i]) ++rebuilt;
  state.counters["tiles_rebuilt"] = benchmark::Counter(rebuilt);
  host->FlatUI->ClearChildren();
  Release();
}
BENCHMARK(BM_PlannerSyncInStep)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
