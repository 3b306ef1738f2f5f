// Opening a project of 500 images and letting the thumbnail tick load every thumbnail,
// beside the same 500 thumbnail reads on one connection kept open (the reference) and on
// a connection opened per image (what the tick must not do). The tick goes through the
// project database's cached connection, so it should stay near the reference and far
// below the per-image opens; "handles" is the number of cached connections afterwards.
//
// BM_OpenLargeProjectPerRead/2000 and /8000: a project of that many images (a real
// photograph's 467 x 350 thumbnail stored as PNG, and a proxy in each row as an import stores it) is
// opened and the tick reads ahead until the held bound stops it; "reads" counts the
// thumbnails held at the end, "open_ms" is the open up to the first tick (the rows without
// pictures) and "ms_per_read" the ticks' time per thumbnail held, which should not grow with
// the project's size: it grows when the ticks read past the bound and let earlier thumbnails
// go again.
//
// BM_ReadOneStoredThumbnail: one image's stored thumbnail (the real photograph's, about 300 KB
// of PNG) read as the tick and the grid read it, into the image's own column, beside the
// reference: the same column selected with a raw SQLCipher statement on the same open file
// and its bytes taken into a byte array, as any read must. Both are timed in processor time
// of the thread, in each iteration; "x_raw" is the read's time over the reference's.

#include <benchmark/benchmark.h>

#include <sqlcipher/sqlite3.h>
#include <time.h>

#include <QImage>
#include <chrono>
#include <map>
#include <filesystem>
#include <vector>

#include "common/BenchProjectStore.h"
#include "common/PhotoThumbnail.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectQueries.h"
#include "foundation/Guid.h"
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

// A project of `count` images, made once per count: the first stored by the application as
// an import stores it (thumbnail and proxy), the others copies of its row under their own
// ids and names, written in one transaction.
ProjectPtr LargeProject(int count, const ProjectPtr& otherThan) {
  static std::map<int, ProjectPtr> made;
  if (auto found = made.find(count); found != made.end()) return found->second;
  auto manager = ProjectManager::Instance();
  manager->AddProject("Large " + std::to_string(count));
  auto image = Image::FromPicture(plat::Picture::FromImage(benchsupport::PhotoThumbnail(0)),
                                  "IMG_10000.JPG", "/nowhere", Date(2024, 1, 1));
  image->SetProxy(
      plat::Picture::FromImage(benchsupport::PhotoThumbnail(1).scaled(1024, 768)));
  image->Save();
  const ProjectPtr project = manager->CurrentProject();
  manager->LoadProject(otherThan);
  auto db = SqlConnection::Make(project->ProjectDbFile(), DatabaseKeys::ProjectKey());
  db->Connect();
  db->Begin();
  for (int i = 1; i < count; ++i)
    db->Execute(
        "INSERT INTO Images (Id, FileName, FolderPath, Width, Height, CaptureDate, LastModified, "
        "Thumb, Proxy) SELECT ?, ?, FolderPath, Width, Height, CaptureDate, LastModified, Thumb, "
        "Proxy FROM Images WHERE rowid = 1",
        {SqlValue(Guid().GuidString()), SqlValue("IMG_" + std::to_string(10000 + i) + ".JPG")});
  db->Commit();
  db->Close();
  made[count] = project;
  return project;
}

void BM_OpenLargeProjectPerRead(benchmark::State& state) {
  Setup& s = setup();
  auto manager = ProjectManager::Instance();
  const ProjectPtr large = LargeProject(static_cast<int>(state.range(0)), s.other);
  double reads = 0, listing = 0, reading = 0;
  auto since = [](std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  };
  for (auto _ : state) {
    state.PauseTiming();
    manager->LoadProject(s.other);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    manager->LoadProject(large);
    listing += since(start);
    start = std::chrono::steady_clock::now();
    while (manager->ThumbLoadTimer().IsRunning())
      s.clock->Advance(ProjectManager::kThumbLoadPeriodMs);
    reading += since(start);
    for (const ImagePtr& image : manager->Images) reads += image->HasThumb();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["reads"] = reads / n;
  state.counters["open_ms"] = listing * 1000 / n;
  state.counters["ms_per_read"] = reads > 0 ? reading * 1000 / reads : 0;
}
BENCHMARK(BM_OpenLargeProjectPerRead)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_ReadOneStoredThumbnail(benchmark::State& state) {
  Setup& s = setup();
  auto manager = ProjectManager::Instance();
  const ProjectPtr large = LargeProject(2000, s.other);
  manager->LoadProject(large);
  const ImagePtr image = manager->Images.at(0);
  sqlite3* raw = nullptr;
  sqlite3_open_v2(large->ProjectDbFile().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const std::string key = DatabaseKeys::ProjectKey();
  sqlite3_key(raw, key.data(), static_cast<int>(key.size()));
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(raw, "SELECT Thumb FROM Images WHERE Id = ?", -1, &select, nullptr);
  const std::string id = image->Id->GuidString();
  double read = 0, reference = 0, bytes = 0;
  for (auto _ : state) {
    double start = ThreadCpuMs();
    const PicturePtr thumb = ProjectQueries::GetThumbImage(*image);
    read += ThreadCpuMs() - start;
    benchmark::DoNotOptimize(thumb);
    start = ThreadCpuMs();
    sqlite3_bind_text(select, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW) {
      const QByteArray png(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                           sqlite3_column_bytes(select, 0));
      bytes = static_cast<double>(png.size());
      benchmark::DoNotOptimize(png);
    }
    sqlite3_reset(select);
    reference += ThreadCpuMs() - start;
  }
  sqlite3_finalize(select);
  sqlite3_close(raw);
  const auto n = static_cast<double>(state.iterations());
  state.counters["read_us"] = read * 1000 / n;
  state.counters["raw_us"] = reference * 1000 / n;
  state.counters["x_raw"] = reference > 0 ? read / reference : 0;
  state.counters["stored_kb"] = bytes / 1024;
}
BENCHMARK(BM_ReadOneStoredThumbnail)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
