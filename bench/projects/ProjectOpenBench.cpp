// Opening a project of 500 images and letting the thumbnail tick load every thumbnail,
// beside the same 500 thumbnail reads on one connection kept open (the reference) and on
// a connection opened per image (what the tick must not do). The tick goes through the
// project database's cached connection, so it should stay near the reference and far
// below the per-image opens; "handles" is the number of cached connections afterwards.

#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>
#include <vector>

#include "common/BenchProjectStore.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "images/Image.h"
#include "persistence/SqlConnection.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"

namespace {

constexpr int kImages = 500;

struct Setup {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  ProjectPtr project;
  ProjectPtr other;
  std::vector<std::string> ids;
};

// Two projects in the benchmark's temporary home, the first with 500 stored images.
Setup& setup() {
  static Setup s = [] {
    Setup made;
    benchsupport::OpenProjectStore();
    plat::TimerService::SetInstance(made.clock);
    auto manager = ProjectManager::Instance();
    manager->AddProject("Bench");
    made.project = manager->CurrentProject();
    auto picture = plat::Picture::Create(60, 40);
    for (int i = 0; i < kImages; ++i) {
      auto image = Image::FromPicture(picture, "img" + std::to_string(i) + ".jpg", "/nowhere",
                                      Date(2024, 1, 1));
      image->Save();
      made.ids.push_back(image->Id->GuidString());
    }
    manager->AddProject("Other");
    made.other = manager->CurrentProject();
    return made;
  }();
  return s;
}

void BM_OpenProjectAndTickThumbnails(benchmark::State& state) {
  Setup& s = setup();
  auto manager = ProjectManager::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    manager->LoadProject(s.other);
    state.ResumeTiming();
    manager->LoadProject(s.project);
    for (int i = 0; i <= kImages; ++i) s.clock->Advance(ProjectManager::kThumbLoadPeriodMs);
  }
  state.counters["handles"] = SqlConnection::CachedHandleCount();
}
BENCHMARK(BM_OpenProjectAndTickThumbnails)->Unit(benchmark::kMillisecond);

// Reads and decodes every thumbnail through a connection opened by the caller.
void readThumbs(const SqlConnectionPtr& db, const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    auto rs = db->Select("SELECT Thumb FROM Images WHERE Id = ?", {SqlValue(id)});
    const SqlBlob blob = rs->Value(0).AsBlob();
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(blob.data()), static_cast<int>(blob.size()));
    benchmark::DoNotOptimize(image);
  }
}

void BM_ReferenceThumbsOnOneConnection(benchmark::State& state) {
  Setup& s = setup();
  const auto file = s.project->ProjectDbFile();
  for (auto _ : state) {
    SqlConnection::ReleaseCachedHandles(file);
    auto db = SqlConnection::Make(file, DatabaseKeys::ProjectKey());
    db->Connect();
    readThumbs(db, s.ids);
    db->Close();
  }
}
BENCHMARK(BM_ReferenceThumbsOnOneConnection)->Unit(benchmark::kMillisecond);

void BM_ThumbsReopeningPerImage(benchmark::State& state) {
  Setup& s = setup();
  const auto file = s.project->ProjectDbFile();
  for (auto _ : state) {
    for (const std::string& id : s.ids) {
      SqlConnection::ReleaseCachedHandles(file);
      auto db = SqlConnection::Make(file, DatabaseKeys::ProjectKey());
      db->Connect();
      readThumbs(db, {id});
      db->Close();
    }
  }
}
BENCHMARK(BM_ThumbsReopeningPerImage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
