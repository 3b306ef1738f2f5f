// Undo points of a whole album (40 spreads of 4 drop zones with 6 image frames each, the
// application's own page model) beside a plain deep copy of the same tree (CloneDeep):
// taking a snapshot, rolling the album back to it, and both together as one undo step
// costs. Each benchmark times the undo work and the deep copy in every iteration and
// reports ratio = undo work / deep copy.

#include <benchmark/benchmark.h>

#include <chrono>

#include "album/Album.h"
#include "pages/DropZone.h"
#include "projects/HistorySnapshot.h"

namespace {

constexpr int kSpreads = 40;
constexpr int kZones = 4;
constexpr int kFrames = 6;

std::shared_ptr<Album> MakeAlbum() {
  Album::Register();
  auto album = PersistentObject::New<Album>();
  for (int p = 0; p < kSpreads; ++p) {
    auto page = PersistentObject::New<AlbumPage>();
    page->ProjectItemId = album->Id;
    page->PageIndex = p;
    for (int z = 0; z < kZones; ++z) {
      auto zone = PersistentObject::New<DropZone>();
      zone->PageId = page->Id;
      zone->Index = z;
      zone->WidthPercent = 0.25;
      for (int f = 0; f < kFrames; ++f) {
        auto frame = PersistentObject::New<ImageFrame>();
        frame->DropzoneId = zone->Id;
        frame->Index = f;
        frame->ImageId = std::make_shared<Guid>();
        zone->ImageFrames.push_back(frame);
      }
      page->Children.push_back(zone);
    }
    album->Pages.push_back(page);
  }
  return album;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Runs `work` and a CloneDeep of the album in every iteration, timing each.
template <class Work>
void Compare(benchmark::State& state, const std::shared_ptr<Album>& album, Work work) {
  double undo = 0, copy = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    work();
    undo += Seconds(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(album->CloneDeep());
    copy += Seconds(start);
  }
  state.counters["undo_ms"] =
      benchmark::Counter(undo * 1000 / static_cast<double>(state.iterations()));
  state.counters["clone_ms"] =
      benchmark::Counter(copy * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio"] = benchmark::Counter(copy > 0 ? undo / copy : 0);
}

void BM_Snapshot(benchmark::State& state) {
  auto album = MakeAlbum();
  Compare(state, album, [&] { benchmark::DoNotOptimize(HistorySnapshot(album)); });
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

void BM_Rollback(benchmark::State& state) {
  auto album = MakeAlbum();
  HistorySnapshot snapshot(album);
  Compare(state, album, [&] { snapshot.Rollback(album); });
}
BENCHMARK(BM_Rollback)->Unit(benchmark::kMillisecond);

// The first undo of a series: the newest state is archived, then the album rolled back.
void BM_SnapshotAndRollback(benchmark::State& state) {
  auto album = MakeAlbum();
  HistorySnapshot older(album);
  Compare(state, album, [&] {
    HistorySnapshot newest(album);
    older.Rollback(album);
    benchmark::DoNotOptimize(newest);
  });
}
BENCHMARK(BM_SnapshotAndRollback)->Unit(benchmark::kMillisecond);

}  // namespace
