// Import of 200 photographs (the test set's real JPEG files, repeated under new names) through
// the import window into a fresh project, as the application imports a folder: the files are
// read ahead on worker tasks (decoded at about the proxy's size, colour converted, thumbnail
// made, both PNGs written), the records are stored by the window's save thread in groups of
// about half a second, one transaction each, and the project manager takes each stored record
// when its event is delivered. Timed from the window's first tick to the last event delivered.
//
// The reference is the image pipeline alone on the same 200 files, one after the other
// (ImportPictureToImageMBS, which reads and decodes each JPEG as the import does, without the
// PNGs): window_over_pipeline is the ratio. Two more figures say where the rest goes:
// stored_png, the two PNGs of every photograph by the stored form's writer (as the workers
// make them; fastest_png is Qt's writer at zlib's fastest level, for comparison), and
// raw_store, the same PNG bytes inserted into an encrypted project file of the same table in
// transactions of the window's group size, without records or events: what the encryption of
// every 1 KB page and the writes cost alone, a floor no saving of the records goes below.
// The timers run on a manual clock, so the 15 ms pause between files, which is a pause for
// the main loop and not work, is not counted. syncs_per_photograph counts the calls that
// force the project's file to disk (fdatasync, fsync) during the window's run.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/SyncCounter.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectSchema.h"
#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "foundation/EventManager.h"
#include "images/ImageHelper.h"
#include "library/ImportWindow.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/ModalDialogFake.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotographs = 200;
// Qt's PNG writer turns quality 90 and above into zlib level 0 (no compression); 89 is level 1.
constexpr int kFastestPngQuality = 89;

// Images the window stores in one transaction: one photograph a tick for a group's period.
constexpr int kGroupSize = ImportWindow::kGroupPeriodMs / ImportWindow::kWorkPeriodMs + 1;

using PngPair = std::pair<QByteArray, QByteArray>;  // thumbnail, proxy

SqlValue blobOf(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  return SqlValue(SqlBlob(data, data + bytes.size()));
}

// The PNG bytes inserted into a new encrypted file with the project's key and Images table,
// kGroupSize rows a transaction; the rows carry the two pictures and an id alone.
void rawStore(const fs::path& file, const std::vector<PngPair>& pngs) {
  fs::remove(file);
  auto db = SqlConnection::Make(file, DatabaseKeys::ProjectKey());
  if (!db->Create() || !db->Execute(ProjectSchema::ImagesTable())) return;
  for (size_t i = 0; i < pngs.size(); i += kGroupSize) {
    db->Begin();
    for (size_t j = i; j < std::min(pngs.size(), i + kGroupSize); ++j)
      db->Execute("INSERT INTO Images (Id, Thumb, Proxy) VALUES (?, ?, ?)",
                  {SqlValue("raw-" + std::to_string(j)), blobOf(pngs[j].first),
                   blobOf(pngs[j].second)});
    db->Commit();
  }
  db->Close();
  SqlConnection::ReleaseCachedHandles(file);
}

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Setup {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  fs::path folder;  // the 200 photographs
  int run = 0;      // projects made so far
};

Setup& setup() {
  static Setup s = [] {
    Setup made;
    const auto appDb = AppData::Folder() / AppConfig::AppDbFIleName();
    if (!fs::exists(appDb)) {
      AppSchema::WriteVersion1(appDb, DatabaseKeys::AppKey());
      AppDatabaseUpgrade::Driver({}).Run(appDb, DatabaseKeys::AppKey(), 1,
                                         AppSchema::kCurrentVersion);
    }
    const auto projects = AppData::Folder() / "projects";
    fs::create_directories(projects);
    DatabaseManager::Instance()->SetProjectDataFolder(projects);
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
    ProjectRecords::Register();
    plat::TimerService::SetInstance(made.clock);
    auto clock = made.clock;
    plat::ModalDialogFake::Install([clock](plat::ModalDialogFake& dialog) {
      while (dialog.IsVisible()) clock->Advance(ImportWindow::kWorkPeriodMs);
    });

    // The decodable test photographs, repeated until there are 200.
    std::vector<fs::path> photos;
    for (const auto& entry : fs::directory_iterator(fs::path(KORVO_TESTDATA_DIR) / "photos"))
      if (entry.path().extension() == ".jpg" && entry.path().filename() != "corrupted.jpg")
        photos.push_back(entry.path());
    std::sort(photos.begin(), photos.end());
    made.folder = AppData::Folder() / "photographs";
    fs::create_directories(made.folder);
    for (int i = 0; i < kPhotographs && !photos.empty(); ++i)
      fs::copy_file(photos[i % photos.size()],
                    made.folder / ("p" + std::to_string(1000 + i) + "_" +
                                   photos[i % photos.size()].filename().string()),
                    fs::copy_options::overwrite_existing);
    return made;
  }();
  return s;
}

void BM_ImportWindow200(benchmark::State& state) {
  Setup& s = setup();
  auto manager = ProjectManager::Instance();
  double window = 0, pipeline = 0, storedPng = 0, fastestPng = 0, store = 0;
  std::uint64_t syncs = 0;
  double pngBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    manager->AddProject("Bench " + std::to_string(++s.run));
    // The manual clock skips the window's pauses, so 600-900 s pass on it in one import of a
    // few seconds: the project's five-minute autosave would save the project two or three
    // times during every run, where the application does so at most once in five minutes.
    manager->AutosaveTimer().Stop();
    state.ResumeTiming();
    const std::uint64_t syncsBefore = benchsupport::SyncCalls();
    const double run = seconds([&] {
      ImportWindow importer(plat::FolderItem(s.folder),
                            GlobalDefs::EnumImportBehaviorType::AddNewOnly);
      importer.ShowModalWithin(nullptr);
      importer.Close();
      // The bus delivers the queued events; the project manager takes each new record.
      s.clock->Advance(EventManager::kQueuePeriodMs);
    });
    syncs += benchsupport::SyncCalls() - syncsBefore;
    window += run;
    state.SetIterationTime(run);
    state.PauseTiming();
    if (manager->Images.size() != kPhotographs) state.SkipWithError("not every photograph came in");
    state.ResumeTiming();
    std::vector<ImportedImage> imported;
    pipeline += seconds([&] {
      for (const auto& entry : fs::directory_iterator(s.folder)) {
        auto image =
            ImageHelper::ImportPictureToImageMBS(plat::FolderItem(entry.path()), true, {}, true);
        if (image) imported.push_back(std::move(*image));
      }
    });
    // What storing the pictures costs: every record stores its proxy and thumbnail as PNG
    // blobs, written by the stored form's writer (on the import's background tasks, ahead
    // of the save) and, for reference, by Qt's writer at zlib's fastest level.
    std::vector<PngPair> pngs;
    storedPng += seconds([&] {
      for (const auto& image : imported) pngs.emplace_back(image.Thumb->ToPng(), image.Proxy->ToPng());
    });
    for (const auto& [thumb, proxy] : pngs) pngBytes += double(thumb.size() + proxy.size());
    store += seconds([&] { rawStore(AppData::Folder() / "raw-store.ksd", pngs); });
    fastestPng += seconds([&] {
      for (const auto& image : imported)
        for (const auto& picture : {image.Proxy, image.Thumb}) {
          QByteArray bytes;
          QBuffer buffer(&bytes);
          buffer.open(QIODevice::WriteOnly);
          picture->Image().save(&buffer, "PNG", kFastestPngQuality);
          benchmark::DoNotOptimize(bytes);
        }
    });
  }
  const double n = double(state.iterations());
  state.counters["window_ms"] = window / n * 1000;
  // What every photograph's row carries: the encryption and the writes go by these pages.
  state.counters["png_kb_per_photograph"] = pngBytes / n / kPhotographs / 1024;
  state.counters["pipeline_x200_ms"] = pipeline / n * 1000;
  state.counters["stored_png_x200_ms"] = storedPng / n * 1000;
  state.counters["fastest_png_x200_ms"] = fastestPng / n * 1000;
  state.counters["raw_store_x200_ms"] = store / n * 1000;
  state.counters["raw_store_over_pipeline"] = store / pipeline;
  // At most 1.5: the window, its writes and events add at most half to the pipeline.
  state.counters["window_over_pipeline"] = window / pipeline;
  // At most 3.
  state.counters["syncs_per_photograph"] = double(syncs) / n / kPhotographs;
}
BENCHMARK(BM_ImportWindow200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
