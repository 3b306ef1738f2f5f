/*
 * Runs the catalogue sync step by step against scripted replies and lets a case read back the
 * rows, settings and events it leaves. A case scripts the labs, products and sizes, then runs the
 * sync, which fires the start timer and waits for the worker thread. Events are still queued at
 * that point and reach the journal only when the clock moves by one queue period. The clock, event
 * manager and database are process-wide services, so they are installed before each case and taken
 * down after it in a fixed order.
 */
#pragma once
// A catalogue sync against the tests' HTTPS server and a fresh application database whose
// catalogue starts empty. Time is the manual timer service's, so the sync's start timer
// and the event bus's delivery tick move only when a case says so; every delivered
// DataSyncEvent is journaled.

#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RestFixture.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/SettingsManager.h"
#include "foundation/AppData.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/Timer.h"
#include "webservice/DataSyncEvent.h"
#include "webservice/DataSyncManager.h"

namespace synctest {

inline const std::string kLab = "7306B69F-5308-4479-985A-D6A89950E013";
inline const std::string kOtherLab = "3B854CEF-961A-4C2C-9C5B-F8F214081EA6";
// Mixes upper and lower case, so an id whose case was changed on the way no longer equals it as
// text.
inline const std::string kProductA = "aB3dE5fG-hI7j-K9lM-n0Pq-R1sT2uV3wX4y";
inline const std::string kProductB = "F69EA232-61B2-462D-9642-59F0871B1AE3";
// 2024-03-09 17:45:12 UTC in milliseconds.
constexpr std::int64_t kModifiedMs = 1710006312000;

// The creation time lies one day (86,400,000 ms) before the modification time, so swapping the two
// fields shows. JSON numbers are doubles here, which hold millisecond values of this size exactly.
inline QJsonObject Lab(const std::string& id, const std::string& name, bool active = true) {
  return {{"id", QString::fromStdString(id)},
          {"companyName", QString::fromStdString(name)},
          {"createdDate", static_cast<double>(kModifiedMs - 86'400'000)},
          {"lastModified", static_cast<double>(kModifiedMs)},
          {"active", active},
          {"direct", true},
          {"userType", "PARTNER"}};
}

// Belongs to a lab through vendorId, kLab unless told otherwise. The flag's key is spelled
// "Active" here but "active" in Lab().
inline QJsonObject Product(const std::string& id, const std::string& name,
                           const std::string& vendor = kLab) {
  return {{"id", QString::fromStdString(id)},
          {"vendorId", QString::fromStdString(vendor)},
          {"name", QString::fromStdString(name)},
          {"Active", true},
          {"direct", false},
          {"thumbUrl", "https://cdn.example.com/t.png"},
          {"fileUrl", "https://cdn.example.com/f.zip"},
          {"lastModified", static_cast<double>(kModifiedMs)}};
}

// Has no id of its own, only the product's. The single page is half as wide at the same height: a
// width of 12 gives a singleWidth of 6.
inline QJsonObject SizeRecord(const std::string& productId, double width) {
  return {{"productId", QString::fromStdString(productId)},
          {"width", width},
          {"height", 8.0},
          {"dpi", 254},
          {"units", "Inches"},
          {"innerBleed", 0.125},
          {"outerBleed", 0.25},
          {"colorSpace", "sRGB"},
          {"printType", 1},
          {"singleFirstLast", true},
          {"singleWidth", width / 2},
          {"singleHeight", 8.0},
          {"minPages", 10},
          {"maxPages", 80}};
}

inline testnet::ScriptedReply Json(const QJsonArray& array) {
  return {200,
          {{"Content-Type", "application/json"}},
          QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString()};
}

class DataSyncFixture : public RestFixture {
 protected:
  void SetUp() override {
    RestFixture::SetUp();
    // Comes before the event manager and the sync are created, as both are driven by this clock in
    // the cases.
    plat::TimerService::SetInstance(mClock);
    AppServices::SetEventManager(std::make_shared<EventManager>());
    RestConnector::RegisterRecords();
    FreshAppDatabase();
    mJournal = std::make_shared<std::vector<DataSyncEvent::DataTypeEnum>>();
    // The listener captures this copy of the pointer and not the fixture, so the journal lives as
    // long as the listener does.
    auto journal = mJournal;
    AppServices::GetEventManager()->AddEventListener(
        EventListener::Create(EventCode::DataSync,
                              EventDelegate(
                                  [journal](const EventObjectPtr& event) {
                                    // The cast result is used unchecked: every event sent under
                                    // the DataSync code has to be a DataSyncEvent.
                                    journal->push_back(
                                        EventObject::As<DataSyncEvent>(event)->SyncType);
                                  },
                                  nullptr),
                              journal),
        false);
    mSync = std::make_unique<DataSyncManager>();
  }
  void TearDown() override {
    // The sync goes first, while the event manager, timers and database it works with are still
    // there. Cached connections are released before the database manager is reset, and the base
    // class cleans up last.
    mSync.reset();
    AppServices::SetEventManager(nullptr);
    plat::TimerService::SetInstance(nullptr);
    PersistenceManager::SetDatabaseProvider(nullptr);
    SettingsManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    DatabaseManager::SetTemplateFile({});
    RestFixture::TearDown();
  }

  // The template's database with its catalogue removed, so a case sees only its own rows.
  void FreshAppDatabase() {
    // Handles and singletons must let go of the old file before it is removed; otherwise a cached
    // connection could go on using the previous case's data.
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    SettingsManager::ResetInstance();
    AppData::Reset();
    std::filesystem::remove(AppData::Folder() / AppConfig::AppDbFIleName());
    DatabaseManager::SetTemplateFile(std::filesystem::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    Sql("DELETE FROM PrintSizes");
    Sql("DELETE FROM Company");
  }

  // A failed ASSERT leaves only this helper, so the case carries on after the failure has been
  // recorded.
  void Sql(const std::string& statement, const std::vector<SqlValue>& params = {}) {
    auto db = DatabaseManager::Instance()->AppDataDb()->NewConnection();
    ASSERT_TRUE(db->Connect());
    ASSERT_TRUE(db->Execute(statement, params)) << db->ErrorMessage();
    db->Close();
  }
  // The first column of every row, as text.
  std::vector<std::string> Column(const std::string& query) {
    // A failed connection or query gives an empty list, which looks the same as a table without
    // rows.
    auto db = DatabaseManager::Instance()->AppDataDb()->NewConnection();
    std::vector<std::string> out;
    if (!db->Connect()) return out;
    auto rows = db->Select(query);
    for (; rows && !rows->AtEnd(); rows->MoveNext()) out.push_back(rows->Value(0).AsText());
    db->Close();
    return out;
  }

  // A whole run the way the application starts one: the start timer, then the thread.
  void RunSync() {
    mSync->StartSync();
    // Fires the start timer; Join() then waits for the thread, so the rows can be read as soon as
    // this returns. Events need DeliverEvents() as well.
    mClock->Advance(DataSyncManager::kStartDelayMs);
    mSync->Join();
  }
  // One tick of the event bus's queue.
  void DeliverEvents() { mClock->Advance(EventManager::kQueuePeriodMs); }

  void ScriptCatalogue(const QJsonArray& labs, const QJsonArray& products,
                       const QJsonArray& sizes) {
    // Labs are read from /users/query, the path that also serves log-ins.
    mServer.Script("/users/query", Json(labs));
    mServer.Script("/product/query", Json(products));
    mServer.Script("/productSize/query", Json(sizes));
  }

  // Gives nullopt for a setting that holds no value, so a case can tell a date never written from
  // a stored one.
  static std::optional<Date> Setting(const char* key) {
    const Variant value = SettingsManager::Instance()->GetPreference(key);
    if (value.IsNull()) return std::nullopt;
    return value.ToDate();
  }

  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  std::shared_ptr<std::vector<DataSyncEvent::DataTypeEnum>> mJournal;  // delivered events
  std::unique_ptr<DataSyncManager> mSync;
};

}  // namespace synctest
