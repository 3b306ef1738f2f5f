// A catalogue sync of one lab with 1,000 products and their 1,000 size records from the
// local HTTPS server (requests, reading the records, pairing them, one transaction per row
// under the database's lock, the user-row check) beside the least any sync must do with
// the same replies: parse them, pair them by a map of lower-cased ids and insert each row
// with a plain statement of its own. "ratio" below is sync over reference; the target is
// under 2. Every timed run starts from a catalogue without sizes, so both insert.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "TestHttpsServer.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/AppSchema.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "foundation/AppSettings.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/NoCase.h"
#include "webservice/DataSyncManager.h"

namespace {

constexpr int kProducts = 1000;

// The server, its replies and the application database, made once per run.
struct Lab {
  testnet::TestHttpsServer server;
  std::string lab = Guid().GuidString();
  std::string products;  // the reply bodies
  std::string sizes;

  Lab() {
    QJsonArray productList, sizeList;
    for (int i = 0; i < kProducts; ++i) {
      const std::string id = Guid().GuidString();
      productList.append(QJsonObject{{"id", QString::fromStdString(id)},
                                     {"vendorId", QString::fromStdString(lab)},
                                     {"name", QString("Size %1").arg(i)},
                                     {"Active", true},
                                     {"direct", false},
                                     {"thumbUrl", "https://cdn.example.com/t.png"},
                                     {"fileUrl", "https://cdn.example.com/f.zip"},
                                     {"lastModified", 1710006312000.0}});
      // The service need not answer in the same order, nor in the same letter case.
      sizeList.insert(0, QJsonObject{{"productId", QString::fromStdString(plat::LowerAscii(id))},
                                     {"width", 10.0 + i},
                                     {"height", 8.0},
                                     {"dpi", 300},
                                     {"units", "Inches"},
                                     {"colorSpace", "sRGB"},
                                     {"printType", 1},
                                     {"minPages", 10},
                                     {"maxPages", 80}});
    }
    products = QJsonDocument(productList).toJson(QJsonDocument::Compact).toStdString();
    sizes = QJsonDocument(sizeList).toJson(QJsonDocument::Compact).toStdString();
    const QJsonArray labs{QJsonObject{{"id", QString::fromStdString(lab)},
                                      {"companyName", "Bench lab"},
                                      {"active", true},
                                      {"lastModified", 1710006312000.0}}};
    const std::string labsText = QJsonDocument(labs).toJson(QJsonDocument::Compact).toStdString();
    server.Script("/users/query", {200, {}, labsText});
    server.Script("/product/query", {200, {}, products});
    server.Script("/productSize/query", {200, {}, sizes});
    server.PointClientHere();
    AppSettings::Override(RestConnector::kApiTokenSetting, std::string(128, 'a'));

    const auto file = AppData::Folder() / AppConfig::AppDbFIleName();
    AppSchema::WriteVersion1(file, DatabaseKeys::AppKey());
    AppDatabaseUpgrade::Driver({}).Run(file, DatabaseKeys::AppKey(), 1, AppSchema::kCurrentVersion);
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    RestConnector::RegisterRecords();
    Execute("DELETE FROM Company");
  }

  static void Execute(const std::string& sql) {
    auto db = DatabaseManager::Instance()->AppDataDb()->NewConnection();
    db->Connect();
    db->Execute(sql);
    db->Close();
  }
  // Every size gone and no stored times: the next run asks for and inserts everything.
  static void Reset() {
    Execute("DELETE FROM PrintSizes");
    Execute("DELETE FROM Preferences WHERE Key LIKE '%LastUpdated'");
  }
};

// Never destroyed: the server's thread must not be stopped after the Qt application is
// gone, which a static's destructor would do.
Lab& lab() {
  static Lab* instance = new Lab;
  return *instance;
}

void sync(DataSyncManager& manager) { manager.Event_Run(); }

// Parse both replies, pair by a map of lower-cased ids, one plain insert per row.
void reference(SqlConnection& db) {
  const QJsonArray products =
      QJsonDocument::fromJson(QByteArray::fromStdString(lab().products)).array();
  const QJsonArray sizes = QJsonDocument::fromJson(QByteArray::fromStdString(lab().sizes)).array();
  std::unordered_map<std::string, QJsonObject> byId;
  for (const QJsonValue& size : sizes)
    byId.try_emplace(plat::LowerAscii(size["productId"].toString().toStdString()), size.toObject());
  for (const QJsonValue& product : products) {
    const std::string id = product["id"].toString().toStdString();
    const auto found = byId.find(plat::LowerAscii(id));
    if (found == byId.end()) continue;
    const QJsonObject& size = found->second;
    db.Execute(
        "INSERT INTO PrintSizes (Id, CompanyId, Name, Width, Height, Dpi, Units, ColorSpace, "
        "PrintType, MinPages, MaxPages, ThumbUrl, FIleUrl, Active, Direct, LastModified) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {SqlValue(id), SqlValue(product["vendorId"].toString().toStdString()),
         SqlValue(product["name"].toString().toStdString()), SqlValue(size["width"].toDouble()),
         SqlValue(size["height"].toDouble()), SqlValue(size["dpi"].toInt()),
         SqlValue(size["units"].toString().toStdString()),
         SqlValue(size["colorSpace"].toString().toStdString()), SqlValue(size["printType"].toInt()),
         SqlValue(size["minPages"].toInt()), SqlValue(size["maxPages"].toInt()),
         SqlValue(product["thumbUrl"].toString().toStdString()),
         SqlValue(product["fileUrl"].toString().toStdString()), SqlValue(true), SqlValue(false),
         SqlValue(std::string("2024-03-09 17:45:12"))});
  }
}

SqlConnectionPtr referenceConnection() {
  auto db = DatabaseManager::Instance()->AppDataDb()->NewConnection();
  db->Connect();
  return db;
}

void BM_Sync(benchmark::State& state) {
  lab();
  DataSyncManager manager;
  for (auto _ : state) {
    state.PauseTiming();
    Lab::Reset();
    state.ResumeTiming();
    sync(manager);
  }
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_Sync)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ParseAndRawInserts(benchmark::State& state) {
  lab();
  SqlConnectionPtr db = referenceConnection();
  for (auto _ : state) {
    state.PauseTiming();
    Lab::Reset();
    state.ResumeTiming();
    reference(*db);
  }
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_ParseAndRawInserts)->Unit(benchmark::kMillisecond)->Iterations(5);

// Both timed in turn within each iteration, so they share the machine's state.
void BM_SyncOverReference(benchmark::State& state) {
  lab();
  DataSyncManager manager;
  SqlConnectionPtr db = referenceConnection();
  double syncSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    Lab::Reset();
    auto start = std::chrono::steady_clock::now();
    sync(manager);
    auto middle = std::chrono::steady_clock::now();
    Lab::Reset();
    auto again = std::chrono::steady_clock::now();
    reference(*db);
    auto end = std::chrono::steady_clock::now();
    syncSeconds += std::chrono::duration<double>(middle - start).count();
    referenceSeconds += std::chrono::duration<double>(end - again).count();
  }
  state.counters["ratio"] = referenceSeconds > 0 ? syncSeconds / referenceSeconds : 0;
}
BENCHMARK(BM_SyncOverReference)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
