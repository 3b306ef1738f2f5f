// Saving a look as a personal style among 100 saved ones (every style read with its texts,
// compared, the equal one refreshed in one transaction) beside one plain select of the
// styles' rows on a connection kept open. The styles are read with two queries however many
// there are, not with a load of each, which keeps the save within a small factor of the raw
// select ("ratio" below; the target is under 3).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/SideBySide.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/SettingsManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "pages/PageClasses.h"
#include "pages/StampraLook.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"

namespace {

constexpr int kStyles = 100;

// A style of its own (the bar offset tells them apart) with two texts and a logo of the
// sample logo's size.
StampraLookPtr style(int i) {
  auto look = PersistentObject::New<StampraLook>();
  look->Name = "Style " + std::to_string(i);
  look->ShowBar = true;
  look->ShowLogo = true;
  look->BarY = 0.001 * i;
  for (const char* words : {"(FILENAME)", "by Studio"}) {
    auto text = PersistentObject::New<StampraText>();
    text->LookId = look->Id;
    text->SetRawText(words);
    text->SetFont("Open Sans");
    text->SetLineHeightPercent(0.1);
    look->Text.push_back(text);
  }
  auto logo = plat::Picture::Create(300, 120);
  logo->Fill(plat::Color(0x2000A0FFu + static_cast<std::uint32_t>(i)));
  look->SetLogo(logo);
  return look;
}

// The application database with the styles, made once per run in the benchmark's home.
DatabaseManagerPtr manager() {
  static DatabaseManagerPtr instance = [] {
    const auto file = AppData::Folder() / AppConfig::AppDbFIleName();
    if (!std::filesystem::exists(file)) {
      AppSchema::WriteVersion1(file, DatabaseKeys::AppKey());
      AppDatabaseUpgrade::Driver({}).Run(file, DatabaseKeys::AppKey(), 1,
                                         AppSchema::kCurrentVersion);
    }
    auto m = DatabaseManager::Instance();
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    PageClasses::Register();
    auto settings = SettingsManager::Instance();
    if (settings->GetCustomLooks().size() < kStyles)
      for (int i = 0; i < kStyles; ++i) settings->SaveCustomLook(*style(i), false);
    return m;
  }();
  return instance;
}

// The look the user saves again: equal to the style in the middle of the list.
const StampraLook& again() {
  static StampraLookPtr look = style(kStyles / 2);
  return *look;
}

void saveOnce() { SettingsManager::Instance()->SaveCustomLook(again(), false); }

std::int64_t rawSelect(SqlConnection& db) {
  auto rows = db.Select("SELECT * FROM StampraLook");
  std::int64_t bytes = 0;
  for (; rows && !rows->AtEnd(); rows->MoveNext())
    for (int c = 0; c < rows->ColumnCount(); ++c) bytes += rows->Value(c).AsText().size();
  return bytes;
}

void BM_SaveCustomLook(benchmark::State& state) {
  manager();
  for (auto _ : state) saveOnce();
}
BENCHMARK(BM_SaveCustomLook)->Unit(benchmark::kMillisecond);

void BM_RawSelectOfTheStyles(benchmark::State& state) {
  SqlConnection db(manager()->AppDataDb()->DatabaseFile(), DatabaseKeys::AppKey());
  db.Connect();
  for (auto _ : state) benchmark::DoNotOptimize(rawSelect(db));
}
BENCHMARK(BM_RawSelectOfTheStyles)->Unit(benchmark::kMillisecond);

// Both timed in turn within each iteration, so they share the machine's state.
void BM_SaveCustomLookOverRawSelect(benchmark::State& state) {
  SqlConnection db(manager()->AppDataDb()->DatabaseFile(), DatabaseKeys::AppKey());
  db.Connect();
  TimeSideBySide(
      state, [&] { saveOnce(); }, [&] { benchmark::DoNotOptimize(rawSelect(db)); });
}
BENCHMARK(BM_SaveCustomLookOverRawSelect)->Unit(benchmark::kMillisecond);

}  // namespace
