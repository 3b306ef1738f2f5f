// The branding batch planner, each beside a reference in the same run.
//
// BM_DropOnLargeBatch: 500 new images dropped on a planner of 500 pages: the uniqueness test
// of every image, the 500 new pages with their default looks, and the rebuild of the 1,001
// tiles without a paint. Beside it: making the same 500 pages and 1,001 tiles directly in a
// plain container of the same window, laid out at the same size, with no test and no
// planner. ratio = drop / direct.
//
// BM_ForcedSyncAndFirstPaint: SyncToProject(true) (every tile made anew, every thumbnail
// dropped) and the first paint of a 1200 x 700 planner over 50, 200 and 500 pages, beside
// rendering only the pages of the tiles in view, at the tiles' canvas width, on one canvas
// whose caches are cleared before each page.
// ratio = (sync + paint) / render; thumbnails_rendered counts the pages given a thumbnail by the
// paint, which must be the tiles in view only.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "branding/SMPlannerPage.h"
#include "branding/SMPlannerView.h"
#include "branding/Stampra.h"
#include "branding/StampraCanvas.h"
#include "canvas/PrivateDrag.h"
#include "common/BenchProjectStore.h"
#include "images/Image.h"
#include "pages/PageLinks.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr int kPlannerWidth = 1200;  // four columns of tiles 237 pixels wide
constexpr int kPlannerHeight = 700;
constexpr int kDropped = 500;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

ImagePtr Photo(int index) {
  auto image = PersistentObject::New<Image>();
  const bool landscape = index % 3 != 0;
  image->SetOriginalWidth(landscape ? 6000 : 4000);
  image->SetOriginalHeight(landscape ? 4000 : 6000);
  auto proxy = plat::Picture::Create(landscape ? 900 : 600, landscape ? 600 : 900);
  proxy->Fill(
      plat::Color{(0x00406080u + static_cast<std::uint32_t>(index) * 0x010203u) & 0xFFFFFFu});
  image->SetProxy(proxy);
  return image;
}

// A batch in a headless window, loaded in the project manager, with no undo subject: the
// snapshot of the whole batch that a drop takes is the history's cost, not the planner's.
struct Bench {
  explicit Bench(int windowHeight) : surface(kPlannerWidth, windowHeight) {
    benchsupport::EnsureAppDatabase();
    ProjectRecords::Register();
    Stampra::Register();
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    ProjectManager::ResetInstance();
    batch = PersistentObject::New<Stampra>();
    ProjectManager::Instance()->SetCurrentStampra(batch);
    History::Instance().Reset(nullptr, false);
    host = FlatUIRoot::Create(surface);
    surface.Open();
    planner = std::make_shared<SMPlannerView>();
    planner->SetWidth(kPlannerWidth);
    planner->SetHeight(kPlannerHeight);
    host->FlatUI->AddChild(planner);
    planner->InitializeDefaultLooks();
  }
  ~Bench() {
    host->FlatUI->ClearChildren();
    PageLinks::Instance().mFindImage = nullptr;
    ProjectManager::ResetInstance();
    plat::TimerService::SetInstance(nullptr);
    plat::Desktop::SetResourcesFolder({});
  }

  StampraPagePtr NewPage(const ImagePtr& image) const {
    auto page = StampraPage::Create(batch->Id, image);
    page->SetLook(page->GetHeight() < page->GetWidth() ? planner->DefaultHLook
                                                       : planner->DefaultVLook);
    return page;
  }

  plat::FakeHostSurface surface;
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<Stampra> batch;
  SMPlannerViewPtr planner;
};

void BM_DropOnLargeBatch(benchmark::State& state) {
  Bench bench(kPlannerHeight);
  std::vector<ImagePtr> held;
  for (int i = 0; i < kDropped; ++i) held.push_back(Photo(i));
  plat::DragItem item;
  PrivateDrag::Mark(item, PrivateDrag::Kind::Images);
  auto container = std::make_shared<FlatUIObject>();
  container->SetWidth(kPlannerWidth);
  container->SetHeight(kPlannerHeight);
  container->ConstrainChildren = true;

  double drop = 0, direct = 0;
  for (auto _ : state) {
    bench.batch->Pages.clear();
    for (const auto& image : held) bench.batch->Pages.push_back(bench.NewPage(image));
    bench.planner->SetStampra(bench.batch);
    std::vector<ImagePtr> dropped;
    for (int i = 0; i < kDropped; ++i) dropped.push_back(Photo(kDropped + i));
    ProjectManager::Instance()->DraggedImages = dropped;

    auto start = std::chrono::steady_clock::now();
    bench.planner->DropObject(item, plat::DragAction::Copy, 10, 10);
    drop += Seconds(start);

    const int side = bench.planner->Pages.front()->Width();
    const std::vector<StampraPagePtr> kept = bench.batch->Pages;
    bench.host->FlatUI->AddChild(container);
    start = std::chrono::steady_clock::now();
    std::vector<StampraPagePtr> pages(kept.begin(), kept.begin() + kDropped);
    for (const auto& image : dropped) pages.push_back(bench.NewPage(image));
    for (size_t i = 0; i <= pages.size(); ++i) {
      auto tile = i < pages.size() ? std::make_shared<SMPlannerPage>(pages[i])
                                   : std::make_shared<SMPlannerPage>();
      container->AddChild(tile);
      tile->SetWidth(side);
      tile->SetHeight(side);
      tile->SetLeft(static_cast<int>(i % 4) * (side + 50) + 50);
      tile->SetTop(static_cast<int>(i / 4) * (side + 50) + 50);
    }
    direct += Seconds(start);
    benchmark::DoNotOptimize(pages.data());
    container->ClearChildren();
    bench.host->FlatUI->RemoveChild(container);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["drop_ms"] = benchmark::Counter(drop * 1000 / n);
  state.counters["direct_ms"] = benchmark::Counter(direct * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(direct > 0 ? drop / direct : 0);
  state.counters["tiles"] = benchmark::Counter(static_cast<double>(bench.planner->Pages.size()));
}
BENCHMARK(BM_DropOnLargeBatch)->Unit(benchmark::kMillisecond);

void BM_ForcedSyncAndFirstPaint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Bench bench(kPlannerHeight);
  for (int i = 0; i < count; ++i) bench.batch->Pages.push_back(bench.NewPage(Photo(i)));
  bench.planner->SetStampra(bench.batch);
  bench.surface.PaintAreas({});

  auto canvas = KorvoCanvas::Create<StampraCanvas>();
  double sync = 0, paint = 0, render = 0;
  std::int64_t rendered = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bench.planner->SyncToProject(true);
    sync += Seconds(start);
    start = std::chrono::steady_clock::now();
    bench.surface.PaintAreas({});
    paint += Seconds(start);
    for (const auto& page : bench.batch->Pages) rendered += page->Thumbnail() ? 1 : 0;

    // The reference draws what the window shows: the pages of the tiles in view.
    std::vector<std::pair<StampraPagePtr, int>> visible;
    for (const auto& tile : bench.planner->Pages) {
      if (!tile->Canvas || tile->Top() >= kPlannerHeight || tile->Top() + tile->Height() <= 0)
        continue;
      visible.emplace_back(std::static_pointer_cast<StampraPage>(tile->Content),
                           tile->Canvas->Width());
    }
    start = std::chrono::steady_clock::now();
    for (const auto& [page, width] : visible) {
      canvas->SetPage(page);
      // As a new tile's canvas does, the page's pictures are made again from the image.
      canvas->ClearCaches();
      benchmark::DoNotOptimize(canvas->RenderToImage(width, -1));
    }
    render += Seconds(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["sync_ms"] = benchmark::Counter(sync * 1000 / n);
  state.counters["paint_ms"] = benchmark::Counter(paint * 1000 / n);
  state.counters["render_ms"] = benchmark::Counter(render * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(render > 0 ? (sync + paint) / render : 0);
  state.counters["thumbnails_rendered"] = benchmark::Counter(static_cast<double>(rendered) / n);
}
BENCHMARK(BM_ForcedSyncAndFirstPaint)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
