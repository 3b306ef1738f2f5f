#include "database/SettingsManager.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "database/DatabaseClasses.h"
#include "database/DatabaseManager.h"
#include "foundation/Debug.h"
#include "persistence/ColumnConversion.h"
#include "persistence/DatabaseSession.h"

namespace {

constexpr const char* kSender = "SettingsManager";

// Neither lock is held while the class registry's lock is taken: the page classes hand
// over their look records from inside a registration, under the registry's lock.
std::mutex gInstanceMutex;
SettingsManagerPtr gInstance;
std::mutex gLookRecordsMutex;
std::shared_ptr<ILookRecords> gLookRecords;  // guarded by gLookRecordsMutex

std::shared_ptr<ILookRecords> lookRecords() {
  std::lock_guard<std::mutex> lock(gLookRecordsMutex);
  return gLookRecords;
}

void logError(const std::string& message) { Debug::Error(kSender, message); }

// Set once an unreachable application database has been logged; cleared by the next
// connection that works. Settings are read on every paint, so an outage is logged once
// rather than on every read.
std::atomic<bool> gUnreachableLogged{false};

// Behind PreferenceWrites.
std::atomic<std::uint64_t> gPreferenceWrites{0};

// Counts a write when it ends, whichever way it ends.
class CountedWrite {
 public:
  CountedWrite() = default;
  CountedWrite(const CountedWrite&) = delete;
  CountedWrite& operator=(const CountedWrite&) = delete;
  ~CountedWrite() { ++gPreferenceWrites; }
};

// One use of the application database: a DatabaseSession (AppDbLock held, a connection
// of its own) with the manager kept beside it, so the lock outlives a reset of the
// singleton. The connection object is not the manager's shared one, so a query here can
// never close or roll back another thread's use.
class AppDbSession {
 public:
  AppDbSession() {
    // A manager that cannot be built (no template to make the database from, a damaged or
    // foreign application database) is a database that cannot be reached: callers, paint
    // code among them, get no value and nothing is raised.
    SqlConnectionPtr shared;
    mManager = DatabaseManager::Available();
    try {
      if (mManager) shared = mManager->AppDataDb();
    } catch (const std::exception&) {
      mManager = nullptr;
    }
    if (mManager) mSession.emplace(mManager->AppDbLock(), shared);
    const bool connected = mSession && mSession->Connect();
    if (connected)
      gUnreachableLogged = false;
    else if (!gUnreachableLogged.exchange(true))
      logError("Could Not Connect to Application Database");
  }

  // Null when the database could not be connected.
  SqlConnection* Db() const {
    if (!mSession || !mSession->Db()) return nullptr;
    return mSession->Db()->IsConnected() ? mSession->Db().get() : nullptr;
  }

  // The rows of a query, or null (logged with the prefix) when it fails.
  RecordSetPtr Select(const std::string& prefix, std::string_view sql,
                      const std::vector<SqlValue>& params = {}) {
    SqlConnection* db = Db();
    if (!db) return nullptr;
    RecordSetPtr rows = db->Select(sql, params);
    if (!rows) logError(prefix + db->ErrorMessage());
    return rows;
  }

 private:
  // Declared first, so it outlives the session; null when there is no manager.
  DatabaseManagerPtr mManager;
  std::optional<DatabaseSession> mSession;  // the lock and the connection; none without a manager
};

// Every row of a query as a record made by `make`.
template <class T, class Make>
std::vector<std::shared_ptr<T>> readAll(const std::string& prefix, std::string_view sql,
                                        const std::vector<SqlValue>& params, Make make) {
  std::vector<std::shared_ptr<T>> out;
  AppDbSession session;
  RecordSetPtr rows = session.Select(prefix, sql, params);
  for (; rows && !rows->AtEnd(); rows->MoveNext()) {
    std::shared_ptr<T> record = make();
    record->FromRecord(*rows, true, false);
    out.push_back(std::move(record));
  }
  return out;
}

// The first row of a query as a record (its defaults when there is no row); null when the
// database cannot be read.
template <class T, class Make>
std::shared_ptr<T> readFirst(const std::string& prefix, std::string_view sql,
                             const std::vector<SqlValue>& params, Make make) {
  AppDbSession session;
  RecordSetPtr rows = session.Select(prefix, sql, params);
  if (!rows) return nullptr;
  std::shared_ptr<T> record = make();
  record->FromRecord(*rows, true, false);
  return record;
}

bool hasStoredRow(const RecordSet& rows) { return !rows.AtEnd() && !rows.IsNull("Id"); }

PreferencePtr readPreference(const RecordSet& rows) {
  // The row's id replaces the record's, so it needs no random one of its own (settings are
  // read for every frame a page draws).
  PreferencePtr preference = Preference::Create(std::make_shared<Guid>(true));
  preference->FromRecord(rows, true, false);
  return preference;
}

}  // namespace

SettingsManagerPtr SettingsManager::Instance() {
  {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (gInstance) return gInstance;
  }
  // Outside the manager's lock: the registry's lock comes first everywhere.
  DatabaseClasses::Register();
  std::lock_guard<std::mutex> lock(gInstanceMutex);
  if (!gInstance) gInstance.reset(new SettingsManager());
  return gInstance;
}

void SettingsManager::ResetInstance() {
  std::lock_guard<std::mutex> lock(gInstanceMutex);
  gInstance.reset();
  gUnreachableLogged = false;
  ++gPreferenceWrites;
}

std::uint64_t SettingsManager::PreferenceWrites() { return gPreferenceWrites.load(); }

void SettingsManager::SetLookRecords(std::shared_ptr<ILookRecords> records) {
  std::lock_guard<std::mutex> lock(gLookRecordsMutex);
  gLookRecords = std::move(records);
}

std::vector<BatchExportSizePtr> SettingsManager::GetBatchExportSizes() {
  return readAll<BatchExportSize>(
      "Batch Export Sizes: ", "SELECT * FROM BatchExportSize ORDER BY LastUsed", {},
      [] { return BatchExportSize::Create(); });
}

std::vector<std::shared_ptr<StampraLook>> SettingsManager::GetCustomLooks() {
  std::shared_ptr<ILookRecords> records = lookRecords();
  if (!records) return {};
  // Every look row and every text row at once, rather than a load of each look: listing
  // the styles (and every save of one) stays two queries however many there are.
  AppDbSession session;
  RecordSetPtr looks =
      session.Select("StampraLooks: ", "SELECT * FROM StampraLook ORDER BY Pinned, LastUsed");
  if (!looks) return {};
  RecordSetPtr texts =
      session.Select("StampraLooks: ", "SELECT * FROM StampraText ORDER BY ItemIndex");
  if (!texts) return {};
  return records->Looks(*looks, *texts);
}

std::vector<std::shared_ptr<StampraLogo>> SettingsManager::GetLogos() {
  std::vector<std::shared_ptr<StampraLogo>> out;
  std::shared_ptr<ILookRecords> records = lookRecords();
  if (!records) return out;
  AppDbSession session;
  RecordSetPtr rows = session.Select("Logos: ", "SELECT * FROM Logo ORDER BY LastUsed DESC");
  for (; rows && !rows->AtEnd(); rows->MoveNext()) out.push_back(records->Logo(*rows));
  return out;
}

void SettingsManager::SaveCustomLook(const StampraLook& look, bool pin) {
  std::shared_ptr<ILookRecords> records = lookRecords();
  if (!records) return;
  // The saved styles are read under the lock and the store takes it again for its own
  // transaction; between the two another thread may change the styles.
  std::shared_ptr<StampraLook> toStore = records->LookToStore(look, GetCustomLooks());
  records->Store(*toStore, Date::Now(), pin);
}

Variant SettingsManager::GetPreference(const std::string& key) {
  AppDbSession session;
  RecordSetPtr rows =
      session.Select("Preferences: ", "SELECT * FROM Preferences WHERE Key = ?", {key});
  if (!rows || !hasStoredRow(*rows)) return Variant();
  Variant value = readPreference(*rows)->Value;
  // Values are stored as binary data of their text form; as text they convert to any kind.
  if (value.GetKind() == Variant::Kind::Bytes) return Variant(value.ToText());
  return value;
}

std::map<std::string, PreferencePtr> SettingsManager::GetPreferences() {
  std::map<std::string, PreferencePtr> out;
  AppDbSession session;
  RecordSetPtr rows = session.Select("Preferences: ", "SELECT * FROM Preferences");
  if (!rows || !hasStoredRow(*rows)) return out;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    PreferencePtr preference = readPreference(*rows);
    out[preference->Key] = preference;
  }
  return out;
}

std::vector<CompanyPtr> SettingsManager::GetPrintCompanies() {
  return readAll<Company>(
      "Companies: ", "SELECT * FROM Company WHERE Active = 1 ORDER BY Name COLLATE NOCASE", {},
      [] { return Company::Create(); });
}

CompanyPtr SettingsManager::GetPrintCompany(const Guid& id) {
  return readFirst<Company>("Companies: ", "SELECT * FROM Company WHERE Id = ? COLLATE NOCASE",
                            {id.GuidString()}, [] { return Company::Create(); });
}

PrintSizePtr SettingsManager::GetPrintSize(const Guid& id) {
  return readFirst<PrintSize>(
      "Company Print Sizes: ", "SELECT * FROM PrintSizes WHERE Id = ? COLLATE NOCASE",
      {id.GuidString()}, [] { return PrintSize::Create(); });
}

std::vector<PrintSizePtr> SettingsManager::GetPrintSizes(const Guid& labId, bool direct) {
  return readAll<PrintSize>(
      "Company Print Sizes: ",
      "SELECT * FROM PrintSizes WHERE CompanyId = ? COLLATE NOCASE AND Active = 1 AND Direct = ? "
      "ORDER BY Name COLLATE NOCASE",
      {labId.GuidString(), direct ? 1 : 0}, [] { return PrintSize::Create(); });
}

UserInfoPtr SettingsManager::GetUserInfo() {
  return readFirst<UserInfo>("UserInfo: ", "SELECT * FROM UserInfo", {},
                             [] { return UserInfo::Create(); });
}

void SettingsManager::SetPreference(const std::string& key, const Variant& value) {
  // Declared first: counted once the session has committed and left the lock.
  const CountedWrite counted;
  AppDbSession session;
  SqlConnection* db = session.Db();
  if (!db) return;
  RecordSetPtr rows = db->Select("SELECT * FROM Preferences WHERE Key = ?", {key});
  bool ok = false;
  if (rows && hasStoredRow(*rows)) {
    DatabaseRecord change;
    change.Column("Value",
                  ColumnConversion::ToColumnValue(GlobalDefs::EnumSqlDataType::Variant, value));
    ok = db->UpdateRow("Preferences", "Id", rows->Value("Id"), change);
  } else if (rows) {
    PreferencePtr preference = Preference::Create();
    preference->Key = key;
    preference->Value = value;
    DatabaseRecord row;
    preference->ToRecord(row);
    ok = db->Insert("Preferences", row);
  }
  if (!ok) logError("Preferences: " + std::to_string(db->ErrorCode()) + " - " + db->ErrorMessage());
}
