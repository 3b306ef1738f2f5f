// Automatic layout of a whole album (10, 60 and 200 spreads of 24 x 12 inches, 6 images
// each: a preset drawn to suit the page, the images pooled, dealt and shuffled, the page
// mirrored at random) followed by a working copy of every page, as the layout picker makes
// them, beside laying out the same zones directly (the same presets, the zones made and the
// images added to them, nothing pooled, shuffled or copied). Both run in every iteration
// with the same draws; ratio = automatic layout and copies / direct layout, which should
// stay the same whatever the album's length.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "album/Album.h"
#include "album/LayoutRandom.h"
#include "album/PageLayoutPresets.h"
#include "album/PresetPool.h"
#include "database/PrintSize.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"

namespace {

constexpr int kImagesPerPage = 6;
constexpr unsigned kSeed = 2026;

struct Fixture {
  AlbumPtr Album;
  std::vector<std::vector<std::shared_ptr<Image>>> Images;  // per page
};

Fixture MakeAlbum(std::int64_t spreads) {
  ProjectRecords::Register();
  Album::Register();
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  Fixture f;
  f.Album = PersistentObject::New<Album>();
  auto size = PrintSize::Create();
  size->Width = 24;
  size->Height = 12;
  f.Album->SetPrintSize(size);
  ProjectManager::Instance()->SetCurrentAlbum(f.Album);
  for (std::int64_t p = 0; p < spreads; ++p) {
    auto page = AlbumPage::Create(f.Album->Id);
    auto zone = DropZone::Create(0, 0, 1, 1, page->Id);
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < kImagesPerPage; ++i) {
      auto image = PersistentObject::New<Image>();
      const bool landscape = (p + i) % 3 != 0;
      image->SetOriginalWidth(landscape ? 6000 : 4000);
      image->SetOriginalHeight(landscape ? 4000 : 6000);
      zone->AddImage(image);
      images.push_back(image);
    }
    page->Children.push_back(zone);
    f.Album->Pages.push_back(page);
    f.Images.push_back(std::move(images));
  }
  f.Album->SetPageIndexProperties();
  return f;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The same preset the automatic layout draws, with the images handed straight to the zones.
void LayOutDirectly(AlbumPage& page, const std::vector<std::shared_ptr<Image>>& images,
                    LayoutRandom& draws) {
  PoolCandidates candidates;
  for (const auto& image : images) {
    candidates.Landscape = candidates.Landscape || image->Height() < image->Width();
    candidates.Portrait = candidates.Portrait || image->Width() < image->Height();
  }
  const auto pool = PresetPool::Build(page.GetWidth(), page.GetHeight(), candidates);
  const std::int32_t preset =
      pool[static_cast<std::size_t>(draws.Between(0, static_cast<std::int32_t>(pool.size()) - 1))];
  draws.Between(0, 1);
  draws.Between(0, 1);
  const PresetPage measures{page.GetWidth(), page.GetHeight(), page.DPI(), page.GetTrimLine(),
                            page.GetWhitespaceBuffer()};
  std::vector<DropZonePtr> zones;
  for (const PresetZone& planned : PageLayoutPresets::Zones(preset, measures)) {
    auto zone = DropZone::Create(planned.Left, planned.Top, planned.Width, planned.Height, page.Id);
    zone->AspectRatio = planned.AspectRatio;
    zone->Fill = planned.Fill;
    zones.push_back(zone);
  }
  for (std::size_t i = 0; i < images.size(); ++i) zones[i % zones.size()]->AddImage(images[i]);
  page.Children.assign(zones.begin(), zones.end());
}

void BM_AutoLayoutAndCopies(benchmark::State& state) {
  Fixture f = MakeAlbum(state.range(0));
  std::mt19937 autoEngine(kSeed), directEngine(kSeed), shuffleEngine(kSeed);
  EngineRandom autoDraws(autoEngine), directDraws(directEngine), shuffle(shuffleEngine);
  std::vector<AlbumPagePtr> copies;
  double layout = 0, copying = 0, direct = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (const AlbumPagePtr& page : f.Album->Pages)
      page->AutoSelectLayout(nullptr, autoDraws, shuffle);
    layout += Seconds(start);

    start = std::chrono::steady_clock::now();
    copies.clear();  // the copies of the round before are let go, as new previews replace old
    for (const AlbumPagePtr& page : f.Album->Pages) copies.push_back(page->CopyPage());
    benchmark::DoNotOptimize(copies.data());
    copying += Seconds(start);

    start = std::chrono::steady_clock::now();
    for (std::size_t p = 0; p < f.Album->Pages.size(); ++p)
      LayOutDirectly(*f.Album->Pages[p], f.Images[p], directDraws);
    direct += Seconds(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["layout_ms"] = benchmark::Counter(layout * 1000 / n);
  state.counters["copies_ms"] = benchmark::Counter(copying * 1000 / n);
  state.counters["direct_ms"] = benchmark::Counter(direct * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(direct > 0 ? (layout + copying) / direct : 0);
  ProjectManager::ResetInstance();
}
BENCHMARK(BM_AutoLayoutAndCopies)->Arg(10)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
