// A setting read through the settings manager (lock, shared connection, select, record,
// close) beside the same select on a connection kept open. Drop zones read a setting for
// every frame they draw, so the manager's cost per call matters; the cached handle keeps
// it within a small factor of the raw select ("ratio" below; the target is under 3).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/SideBySide.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "persistence/SqlConnection.h"

namespace {

constexpr int kCalls = 1000;
constexpr const char* kKey = "ImgPreviewWidth";

// The application database, made once per run in the benchmark's temporary home.
DatabaseManagerPtr manager() {
  static DatabaseManagerPtr instance = [] {
    const auto file = AppData::Folder() / AppConfig::AppDbFIleName();
    if (!std::filesystem::exists(file)) {
      AppSchema::WriteVersion1(file, DatabaseKeys::AppKey());
      AppDatabaseUpgrade::Driver({}).Run(file, DatabaseKeys::AppKey(), 1,
                                         AppSchema::kCurrentVersion);
    }
    auto m = DatabaseManager::Instance();
    SettingsManager::Instance()->SetPreference(kKey, Variant(std::int32_t(300)));
    return m;
  }();
  return instance;
}

int settingsLoop() {
  auto settings = SettingsManager::Instance();
  int sum = 0;
  for (int i = 0; i < kCalls; ++i) sum += settings->GetPreference(kKey).ToInt32();
  return sum;
}

int rawLoop(SqlConnection& db) {
  int sum = 0;
  for (int i = 0; i < kCalls; ++i) {
    auto rows = db.Select("SELECT * FROM Preferences WHERE Key = ?", {kKey});
    sum += Variant(rows->Value("Value").AsText()).ToInt32();
  }
  return sum;
}

void BM_GetPreference(benchmark::State& state) {
  manager();
  for (auto _ : state) benchmark::DoNotOptimize(settingsLoop());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_GetPreference)->Unit(benchmark::kMillisecond);

void BM_RawSelect(benchmark::State& state) {
  SqlConnection db(manager()->AppDataDb()->DatabaseFile(), DatabaseKeys::AppKey());
  db.Connect();
  for (auto _ : state) benchmark::DoNotOptimize(rawLoop(db));
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RawSelect)->Unit(benchmark::kMillisecond);

// Both loops timed in turn within each iteration, so they share the machine's state.
void BM_GetPreferenceOverRawSelect(benchmark::State& state) {
  SqlConnection db(manager()->AppDataDb()->DatabaseFile(), DatabaseKeys::AppKey());
  db.Connect();
  TimeSideBySide(
      state, [&] { benchmark::DoNotOptimize(settingsLoop()); },
      [&] { benchmark::DoNotOptimize(rawLoop(db)); });
}
BENCHMARK(BM_GetPreferenceOverRawSelect)->Unit(benchmark::kMillisecond);

}  // namespace
