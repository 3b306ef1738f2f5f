// Import of 2,000 distinct camera-sized photographs (12 MP, a card's worth made once and kept
// in the temporary folder, bench/common/CardPhotographs.h) through the import window into a
// fresh project, as the application imports a card: the files are read ahead on worker tasks
// (decoded at about the proxy's size, colour converted, thumbnail made, both PNGs written),
// the records are stored by the window's save thread in groups, one transaction each, and
// the project manager takes each stored record when its event is delivered. Timed from the
// window's first tick to the last event delivered; the timers run on a manual clock, so the
// 15 ms pause between files, a pause for the main loop and not work, is not counted.
//
// The reference is raw_store: the very PNG bytes the window stored, read back from its
// project and inserted into an encrypted file of the same table in transactions of the
// window's largest group, without records or events: what the encryption of every 1 KB page
// and the writes cost alone, a floor no saving of the records goes below. window_over_store
// is the ratio (at most 1.25).
//
// Memory, whatever the disk's speed: peak_mb is the peak resident memory of the run (under
// 600), and BM_ImportWindowSlowStore runs the same import with every insert slowed (a
// trigger that counts to a few ten thousands), where only the back-pressure keeps the
// photographs waiting for the store few. max_lag is the most photographs shown as imported
// and not yet stored at any tick (the window's bound, kMaxUnstoredImages, and the group
// being filled); held_thumb_mb is what the thumbnail cache counts as held at the end (at
// most its bound). syncs_per_photograph counts the calls that force the project's file to
// disk (fdatasync, fsync) during the window's run (at most 3).
//
// Each benchmark starts on a project manager of its own with no project open and closes the
// project it made, whatever ran before it; a question the import or the project's creation
// would ask (a failed save, say) is answered by the message boxes' fake and fails the
// benchmark with its text, since nobody is there to answer it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/CardPhotographs.h"
#include "common/ResidentMemory.h"
#include "common/SyncCounter.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "database/ProjectSchema.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "foundation/AppServices.h"
#include "foundation/EventCode.h"
#include "foundation/EventManager.h"
#include "images/ThumbCache.h"
#include "library/ImportProgressView.h"
#include "library/ImportWindow.h"
#include "persistence/PersistenceManager.h"
#include "persistence/RecordSet.h"
#include "persistence/SqlConnection.h"
#include "platform/MessageBoxFake.h"
#include "platform/ModalDialogFake.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotographs = 2000;
constexpr int kOriginalWidth = 4000;
constexpr int kOriginalHeight = 3000;
// A slowed insert: the trigger counts this far first (some tens of milliseconds).
constexpr int kSlowInsertCount = 30000;

// Images the window stores in one transaction at most: one photograph a tick for a group's
// period.
constexpr int kGroupSize = ImportWindow::kGroupPeriodMs / ImportWindow::kWorkPeriodMs + 1;

// The bus as the application's, counting the stored photographs the window announces.
class CountingEvents final : public EventManager {
 public:
  void FireAsync(const EventObjectPtr& event) override {
    if (event->EventType.Code() == static_cast<int>(EventCode::ImageImported)) ++Announced;
    EventManager::FireAsync(event);
  }
  int Announced = 0;
};

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The window's PNG bytes, read back from its project group by group, inserted into a new
// encrypted file with the project's key and Images table; the rows carry the two pictures
// and an id alone. Only the inserts are timed.
double rawStore(const fs::path& project, const fs::path& file) {
  fs::remove(file);
  auto source = SqlConnection::Make(project, DatabaseKeys::ProjectKey());
  auto db = SqlConnection::Make(file, DatabaseKeys::ProjectKey());
  if (!source->Connect() || !db->Create() || !db->Execute(ProjectSchema::ImagesTable())) return 0;
  double timed = 0;
  for (int offset = 0;; offset += kGroupSize) {
    RecordSetPtr rows =
        source->Select("SELECT Thumb, Proxy FROM Images ORDER BY rowid LIMIT ? OFFSET ?",
                       {SqlValue(std::int64_t{kGroupSize}), SqlValue(std::int64_t{offset})});
    if (!rows || rows->RecordCount() == 0) break;
    std::vector<std::vector<SqlValue>> values;
    for (rows->MoveFirst(); !rows->AtEnd(); rows->MoveNext())
      values.push_back({SqlValue("raw-" + std::to_string(offset + values.size())),
                        rows->Value("Thumb"), rows->Value("Proxy")});
    rows.reset();
    timed += seconds([&] {
      db->Begin();
      for (const auto& row : values)
        db->Execute("INSERT INTO Images (Id, Thumb, Proxy) VALUES (?, ?, ?)", row);
      db->Commit();
    });
  }
  source->Close();
  db->Close();
  SqlConnection::ReleaseCachedHandles(project);
  SqlConnection::ReleaseCachedHandles(file);
  fs::remove(file);
  return timed;
}

struct Setup {
  std::shared_ptr<plat::ManualTimerService> clock = std::make_shared<plat::ManualTimerService>();
  std::shared_ptr<CountingEvents> events;  // made once the manual clock is in place
  fs::path folder;    // the 2,000 photographs
  fs::path projects;  // where the projects are made
  int run = 0;        // projects made so far
  std::function<void()> onTick;  // called at every tick of the window's run
  std::shared_ptr<plat::MessageBoxFake> boxes;  // answers every question, and tells of it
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
    made.projects = AppData::Folder() / "projects";
    fs::create_directories(made.projects);
    DatabaseManager::Instance()->SetProjectDataFolder(made.projects);
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
    ProjectRecords::Register();
    plat::TimerService::SetInstance(made.clock);
    // The project manager listens on the bus the window queues on.
    made.events = std::make_shared<CountingEvents>();
    AppServices::SetEventManager(made.events);
    ProjectManager::ResetInstance();
    plat::ModalDialogFake::Install([](plat::ModalDialogFake& dialog) {
      Setup& s = setup();
      while (dialog.IsVisible()) {
        if (s.onTick) s.onTick();
        s.clock->Advance(ImportWindow::kWorkPeriodMs);
      }
    });

    made.boxes = std::make_shared<plat::MessageBoxFake>();
    plat::MessageBox::SetInstance(made.boxes);
    made.folder = CardPhotographs::Make(kPhotographs, kOriginalWidth, kOriginalHeight);
    return made;
  }();
  return s;
}

struct Figures {
  double window = 0, store = 0, peakMb = 0, heldMb = 0;
  int maxLag = 0;
  std::uint64_t syncs = 0;
};

// The project `manager` has open closed, unsaved, and its file gone: gigabytes each, which
// the disk gets back before the next project is made.
void closeProject(ProjectManager& manager, const fs::path& project) {
  manager.CloseAtExit();
  SqlConnection::ReleaseCachedHandles(project);
  fs::remove(project);
}

// The benchmark failed with `why`, unless it already failed (it takes one reason).
void fail(benchmark::State& state, const std::string& why) {
  if (!state.error_occurred()) state.SkipWithError(why.c_str());
}

// True, the benchmark failed with its text, when a box was shown since `before` boxes.
bool askedAQuestion(benchmark::State& state, size_t before) {
  const auto texts = setup().boxes->Texts();
  if (texts.size() == before) return false;
  fail(state, "a question nobody answers: " + texts.back());
  return true;
}

// One import into a new project, the store slowed or not; the project goes afterwards.
void importOnce(benchmark::State& state, bool slowStore, Figures& figures) {
  Setup& s = setup();
  if (s.folder.empty()) {
    fail(state, "the card's photographs could not be made");
    return;
  }
  // A manager of its own, with nothing open that its new project would save first.
  ProjectManager::ResetInstance();
  auto manager = ProjectManager::Instance();
  const std::string name = "Bench " + std::to_string(++s.run);
  const fs::path project = s.projects / (name + ".ksd");
  const size_t boxesBefore = s.boxes->Texts().size();
  if (!manager->AddProject(name) || askedAQuestion(state, boxesBefore)) {
    fail(state, "no project " + name + " made");
    closeProject(*manager, project);
    return;
  }
  // The manual clock skips the window's pauses, so many minutes pass on it in one import:
  // the project's five-minute autosave would save the project again and again, where the
  // application does so at most once in five minutes.
  manager->AutosaveTimer().Stop();
  if (slowStore) {
    auto db = SqlConnection::Make(project, DatabaseKeys::ProjectKey());
    db->Connect();
    db->Execute("CREATE TRIGGER slow BEFORE INSERT ON Images BEGIN SELECT count(*) FROM (WITH "
                "RECURSIVE c(x) AS (VALUES(1) UNION ALL SELECT x + 1 FROM c WHERE x < " +
                std::to_string(kSlowInsertCount) + ") SELECT x FROM c); END;");
    db->Close();
    SqlConnection::ReleaseCachedHandles(project);
  }
  const int announcedBefore = s.events->Announced;
  const std::uint64_t syncsBefore = benchsupport::SyncCalls();
  ResidentMemory::ResetPeak();
  double run = 0;
  {
    ImportWindow importer(plat::FolderItem(s.folder),
                          GlobalDefs::EnumImportBehaviorType::AddNewOnly);
    s.onTick = [&] {
      if (!importer.View()) return;
      const int lag = importer.View()->ProgressValue() - (s.events->Announced - announcedBefore);
      figures.maxLag = std::max(figures.maxLag, lag);
    };
    run = seconds([&] {
      importer.ShowModalWithin(nullptr);
      importer.Close();
      // The bus delivers the queued events; the project manager takes each new record.
      s.clock->Advance(EventManager::kQueuePeriodMs);
    });
    s.onTick = nullptr;
  }
  figures.peakMb = std::max(figures.peakMb, ResidentMemory::Peak());
  figures.syncs += benchsupport::SyncCalls() - syncsBefore;
  figures.heldMb = double(ThumbCache::HeldBytes()) / (1024.0 * 1024.0);
  figures.window += run;
  state.SetIterationTime(run);
  if (manager->Images.size() != kPhotographs)
    fail(state, "not every photograph came in: " + std::to_string(manager->Images.size()) +
                    " of " + std::to_string(kPhotographs) + ", " +
                    std::to_string(s.events->Announced - announcedBefore) + " announced");
  askedAQuestion(state, boxesBefore);
  if (!slowStore) figures.store += rawStore(project, AppData::Folder() / "raw-store.ksd");
  closeProject(*manager, project);
}

void report(benchmark::State& state, const Figures& figures, bool withStore) {
  const double n = double(state.iterations());
  state.counters["window_ms"] = figures.window / n * 1000;
  state.counters["peak_mb"] = figures.peakMb;  // under 600
  state.counters["max_lag"] = figures.maxLag;
  state.counters["held_thumb_mb"] = figures.heldMb;
  state.counters["syncs_per_photograph"] = double(figures.syncs) / n / kPhotographs;
  if (!withStore) return;
  state.counters["raw_store_ms"] = figures.store / n * 1000;
  state.counters["window_over_store"] = figures.window / figures.store;  // at most 1.25
}

void BM_ImportWindow2000(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) {
    importOnce(state, false, figures);
    if (state.error_occurred()) break;
  }
  report(state, figures, true);
}
BENCHMARK(BM_ImportWindow2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportWindowSlowStore(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) {
    importOnce(state, true, figures);
    if (state.error_occurred()) break;
  }
  report(state, figures, false);
}
BENCHMARK(BM_ImportWindowSlowStore)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
