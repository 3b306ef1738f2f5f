#include "persistence/PersistenceManager.h"

#include <algorithm>
#include <optional>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "persistence/ClassInfo.h"
#include "persistence/ColumnConversion.h"
#include "persistence/IdStatement.h"
#include "persistence/TypeInfo.h"
#include "persistence/WriteFailure.h"
#include "platform/NoCase.h"

using GlobalDefs::EnumSqlDataType;

namespace {

constexpr const char* kNoTableOrId = "No TableName Attribute or Object Id Data on PersistentObject";
constexpr const char* kRetrieveError = "Error Retrieving Object from ProjectDB ";
constexpr const char* kRetrieveFailed = "Could not Retrieve Record from ProjectDB";
constexpr const char* kNoConnect = "GetWhere: Could not connect to ProjectDB";

constexpr const char* kSender = "PersistenceManager";

std::mutex gProviderMutex;  // guards gProvider and gFirstSaveHook
std::shared_ptr<DatabaseProvider> gProvider;
std::shared_ptr<FirstSaveHook> gFirstSaveHook;

std::shared_ptr<FirstSaveHook> InstalledFirstSaveHook() {
  std::lock_guard<std::mutex> guard(gProviderMutex);
  return gFirstSaveHook;
}

std::string FileName(const std::filesystem::path& file) { return file.filename().string(); }

// A connection object of this call's own: the provider may hand the same object to every
// caller, and a query on one thread must never share its state with a transaction on another.
SqlConnectionPtr Own(const SqlConnectionPtr& db) { return db ? db->NewConnection() : nullptr; }

std::string IdText(const GuidPtr& id) { return id ? id->GuidString() : std::string(); }

// The table-and-id test of every row write: an object whose id is missing, empty or not a
// valid id (five empty parts) is never written.
bool Writable(const std::string& table, const GuidPtr& id) {
  return !table.empty() && id && !id->IsEmpty() && !id->GuidString().empty() &&
         Guid::ValidGuid(id->GuidString());
}

// "SELECT * FROM "t" WHERE "c" = ?1" (an id, matched without case) with an optional
// order, or the given quoted columns in place of "*"; false for a name that is not an
// identifier.
bool SelectWhere(const std::string& table, const std::string& column, const std::string& sortColumn,
                 const std::string& id, IdStatement& statement,
                 const std::string& columns = "*") {
  if (!SqlConnection::IsValidIdentifier(table) || !SqlConnection::IsValidIdentifier(column))
    return false;
  if (!sortColumn.empty() && !SqlConnection::IsValidIdentifier(sortColumn)) return false;
  statement = MatchingId(
      "SELECT " + columns + " FROM " + SqlConnection::Quote(table) + " WHERE ",
      SqlConnection::Quote(column),
      sortColumn.empty() ? std::string() : " ORDER BY " + SqlConnection::Quote(sortColumn), id);
  return true;
}

// What a read of an object's own row asks for: "*", or, when its lazy columns are left out,
// the table's other columns by name. SQLite reads every column a query names from the file,
// however large, so leaving a lazy picture out of the list is what spares reading it. The
// table's own columns are listed, not the mapping's, since an older file may lack one.
std::string ReadColumns(const ClassMapping& mapping, bool includeLazy, SqlConnection& db) {
  std::vector<std::string> lazy;
  for (const auto& c : mapping.mColumns)
    if (c.mLazy) lazy.push_back(c.mColumn);
  if (includeLazy || lazy.empty() || !SqlConnection::IsValidIdentifier(mapping.mTable)) return "*";
  std::string columns;
  for (const std::string& name : db.ColumnNames(mapping.mTable)) {
    const bool leftOut = std::any_of(lazy.begin(), lazy.end(), [&](const std::string& column) {
      return plat::SameNoCase(column, name);
    });
    if (leftOut || !SqlConnection::IsValidIdentifier(name)) continue;
    columns += (columns.empty() ? "" : ", ") + SqlConnection::Quote(name);
  }
  return columns.empty() ? "*" : columns;
}

// Whether a stored column value already equals what a write would store.
bool SameStored(EnumSqlDataType kind, const SqlValue& stored, const SqlValue& next) {
  if (stored.IsNull() || next.IsNull()) return stored.IsNull() && next.IsNull();
  const bool numeric =
      stored.GetKind() == SqlValue::Kind::Integer || stored.GetKind() == SqlValue::Kind::Double;
  switch (kind) {
    case EnumSqlDataType::Boolean:
    case EnumSqlDataType::Integer:
    case EnumSqlDataType::Int64:
    case EnumSqlDataType::Currency:
      if (stored.GetKind() == SqlValue::Kind::Integer) return stored.AsInt64() == next.AsInt64();
      return numeric && stored.AsDouble() == static_cast<double>(next.AsInt64());
    case EnumSqlDataType::Double: return numeric && stored.AsDouble() == next.AsDouble();
    case EnumSqlDataType::Date: {
      if (stored.GetKind() != SqlValue::Kind::Text) return false;
      auto a = Date::FromSqlText(*stored.Text()), b = Date::FromSqlText(*next.Text());
      return a && b && *a == *b;
    }
    case EnumSqlDataType::Text:
      return stored.GetKind() == SqlValue::Kind::Text && *stored.Text() == *next.Text();
    case EnumSqlDataType::Variant:
      return (stored.GetKind() == SqlValue::Kind::Blob ||
              stored.GetKind() == SqlValue::Kind::Text) &&
             stored.AsText() == next.AsText();
    case EnumSqlDataType::Picture: return false;
  }
  return false;
}

// An id column holding the same id in other letter cases keeps the spelling it has.
bool SameId(const TypeInfo& type, const SqlValue& stored, const SqlValue& next) {
  return type.FullName() == "Guid" && stored.Text() && next.Text() &&
         plat::SameNoCase(*stored.Text(), *next.Text());
}

// The row as an update compares it: every mapped column, pictures only as the size of
// their data (NULL for none), so that large pictures are read only when they may be the
// ones the object holds. Most rows are stored under the very spelling of the object's id,
// so the key is looked up as it is first (one index probe) and in its other spellings
// only when that finds nothing.
RecordSetPtr SelectForUpdate(SqlConnection& db, const ClassMapping& m, const std::string& id) {
  std::string sql = "SELECT \"Id\"";
  for (const auto& c : m.mColumns) {
    const std::string q = SqlConnection::Quote(c.mColumn);
    if (ColumnConversion::GetSqlType(c.mProperty->Type()) == EnumSqlDataType::Picture)
      sql += ", length(" + q + ") AS " + q;
    else
      sql += ", " + q;
  }
  sql += " FROM " + SqlConnection::Quote(m.mTable) + " WHERE ";
  RecordSetPtr row = db.Select(sql + "\"Id\" = ?", {SqlValue(id)});
  if (!row || !row->AtEnd()) return row;
  const IdStatement matching = MatchingId(sql, "\"Id\"", "", id);
  return db.Select(matching.sql, matching.params);
}

// Opens the session's connection on the object's database; raises when there is none or
// it does not open (logged): an object that cannot be read must not pass for one that was.
void OpenOrRaise(const PersistentObject& object, DatabaseSession& session) {
  if (!session.Db())
    throw FException("There is no database to read the " + object.ClassName() + " from");
  if (!session.Connect()) {
    Debug::Error(kSender, std::string(kNoConnect) + ": " + session.Db()->ErrorMessage());
    throw FException(kRetrieveFailed);
  }
}

const ClassMapping::ColumnProperty* MappedColumn(const ClassMapping& m, const std::string& column) {
  for (const auto& c : m.mColumns)
    if (c.mColumn == column) return &c;
  return nullptr;
}

// Whether a property still holds the value it held when a read left its column out.
bool Unchanged(EnumSqlDataType kind, const Variant& now, const Variant& then) {
  if (kind == EnumSqlDataType::Picture) return now.ToPicture() == then.ToPicture();
  return ColumnConversion::ToColumnValue(kind, now) == ColumnConversion::ToColumnValue(kind, then);
}

// Whether the picture column of the row (found by its stored key) holds the very data
// the object's picture was read from or written as.
bool RowHoldsPicture(SqlConnection& db, const std::string& table, const SqlValue& key,
                     const std::string& column, const StoredPicture& memory,
                     const SqlValue& storedSize) {
  if (storedSize.IsNull() || storedSize.AsInt64() != memory.mSize) return false;
  RecordSetPtr rs = db.Select("SELECT " + SqlConnection::Quote(column) + " FROM " +
                                  SqlConnection::Quote(table) + " WHERE \"Id\" = ?",
                              {key});
  return rs && !rs->AtEnd() && ColumnConversion::Digest(rs->Value(0)) == memory.mDigest;
}

}  // namespace

// ---------------------------------------------------------------- singleton and databases

PersistenceManager& PersistenceManager::Instance() {
  static PersistenceManager manager;
  return manager;
}

void PersistenceManager::SetDatabaseProvider(std::shared_ptr<DatabaseProvider> provider) {
  std::lock_guard<std::mutex> guard(gProviderMutex);
  gProvider = std::move(provider);
}

std::shared_ptr<DatabaseProvider> PersistenceManager::Databases() {
  std::lock_guard<std::mutex> guard(gProviderMutex);
  if (!gProvider) throw FException("No databases have been set up");
  return gProvider;
}

void PersistenceManager::SetFirstSaveHook(std::shared_ptr<FirstSaveHook> hook) {
  std::lock_guard<std::mutex> guard(gProviderMutex);
  gFirstSaveHook = std::move(hook);
}

// ---------------------------------------------------------------- transactions

SqlConnectionPtr PersistenceManager::BeginTransaction(PersistentObject& object) {
  return Begin(object, LockWait::Wait);
}

SqlConnectionPtr PersistenceManager::TryBeginTransaction(PersistentObject& object) {
  return Begin(object, LockWait::Try);
}

SqlConnectionPtr PersistenceManager::Begin(PersistentObject& object, LockWait wait) {
  if (std::shared_ptr<FirstSaveHook> hook = InstalledFirstSaveHook();
      hook && hook->NeedsPreparing(object)) {
    if (wait == LockWait::Try) {
      // The current database belongs to another project: the object would land in it.
      Debug::Error(kSender, "The " + object.ClassName() +
                                " is not saved yet: it has no database file of its own");
      return nullptr;
    }
    // Before any lock: making the project's database current takes the project lock itself.
    hook->Prepare(object);
  }
  std::shared_ptr<DatabaseProvider> provider = Databases();
  const DatabaseKind kind = DatabaseKindOf(object.ProjectDb);
  SqlConnectionPtr shared = provider->Connection(kind);
  std::unique_ptr<DatabaseSession> session =
      wait == LockWait::Wait ? std::make_unique<DatabaseSession>(provider->Lock(kind), shared)
                             : DatabaseSession::TryEnter(provider->Lock(kind), shared);
  if (!session) return nullptr;

  // Each failure below gives the lock back before it raises.
  if (!session->Db()) {
    session.reset();
    throw FException("There is no database to store the " + object.ClassName() + " in");
  }
  const std::string file = FileName(session->Db()->DatabaseFile());
  if (!session->Connect()) {
    const std::string message = session->Db()->ErrorMessage();
    session.reset();
    Debug::Error(kSender, "Could not open the database " + file + ": " + message);
    throw FException("Could not open the database " + file);
  }
  SqlConnectionPtr db = session->Db();
  if (!db->Begin()) {
    const std::string message = db->ErrorMessage();
    session.reset();
    throw FException("Could not begin a transaction on " + file + ": " + message);
  }
  std::lock_guard<std::mutex> guard(mTransactionsMutex);
  mTransactions[db.get()] = Transaction{std::move(session), {}};
  return db;
}

PersistenceManager::Transaction PersistenceManager::Finish(const SqlConnectionPtr& db) {
  std::lock_guard<std::mutex> guard(mTransactionsMutex);
  Transaction t;
  auto it = mTransactions.find(db.get());
  if (it != mTransactions.end()) {
    t = std::move(it->second);
    mTransactions.erase(it);
  }
  return t;
}

void PersistenceManager::OnCommit(const SqlConnectionPtr& db, std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> guard(mTransactionsMutex);
    auto it = mTransactions.find(db.get());
    if (it != mTransactions.end()) {
      it->second.mOnCommit.push_back(std::move(fn));
      return;
    }
  }
  // Not a transaction begun here: the caller decides; remember nothing rather than
  // something a rollback could make untrue.
}

bool PersistenceManager::EndTransaction(PersistentObject& object, const SqlConnectionPtr& db) {
  if (!db) throw FException("EndTransaction called without a database connection");
  bool committed = false;
  if (db->Error() || db->FailedInTransaction()) {
    db->Rollback();
    Debug::Error(kSender, "A statement failed; the changes to " + FileName(db->DatabaseFile()) +
                              " were rolled back");
  } else if (!(committed = db->Commit())) {
    Debug::Error(kSender, "Could not commit the changes to " + FileName(db->DatabaseFile()) + ": " +
                              db->ErrorMessage());
    db->Rollback();
  }
  Transaction t = Finish(db);
  if (t.mSession) {
    t.mSession.reset();
  } else {
    // Not begun here: the object's lock is the one to give back.
    db->Close();
    Databases()->Lock(DatabaseKindOf(object.ProjectDb)).Leave();
  }
  if (committed)
    for (auto& fn : t.mOnCommit) fn();
  return committed;
}

void PersistenceManager::RunInTransaction(PersistentObject& object, const SqlConnectionPtr& db,
                                          const std::string& failure,
                                          const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    AbortTransaction(object, db);
    throw;
  }
  if (!EndTransaction(object, db))
    throw WriteFailure(failure, WriteFailure::FromCode(db->TransactionErrorCode()));
}

void PersistenceManager::AbortTransaction(PersistentObject& object, const SqlConnectionPtr& db) {
  if (!db) return;
  if (db->InTransaction()) db->Rollback();
  Transaction t = Finish(db);
  if (t.mSession) return;  // closed and released as it goes
  db->Close();
  try {
    Databases()->Lock(DatabaseKindOf(object.ProjectDb)).Leave();
  } catch (const FException&) {
    // No provider: there is no lock to leave.
  }
}

// ---------------------------------------------------------------- row writes

bool PersistenceManager::CanWrite(const PersistentObject& object) {
  return Writable(object.ClassDescription().Mapping().mTable, object.Id);
}

void PersistenceManager::Upsert(PersistentObject& object, const SqlConnectionPtr& db) {
  if (!db) throw FException("Upsert called with nil db parameter");
  const ClassMapping& m = object.ClassDescription().Mapping();
  if (!Writable(m.mTable, object.Id)) {
    Debug::Error(object.ClassName(), kNoTableOrId);
    return;
  }
  RecordSetPtr row = SelectForUpdate(*db, m, object.Id->GuidString());
  if (!row) {
    Debug::Error(object.ClassName(),
                 kRetrieveError + db->ErrorMessage() + " (table " + m.mTable + ")");
    throw FException(kRetrieveFailed);
  }
  if (!row->AtEnd() && !row->StringValue("Id").empty())
    Update(object, db, *row);
  else
    Insert(object, db);
}

void PersistenceManager::Insert(PersistentObject& object, const SqlConnectionPtr& db) {
  const std::string& table = object.ClassDescription().Mapping().mTable;
  DatabaseRecord row;
  object.ToRecord(row);
  if (!db->Insert(table, row)) {
    const std::string message = db->ErrorMessage();
    Debug::Error(object.ClassName(),
                 "Error inserting record: " + message + " (table " + table + ")");
    throw WriteFailure("Error inserting record: " + message,
                       WriteFailure::FromCode(db->ErrorCode()));
  }
  object.CachedCopy = object.Clone();
  object.NoteRowWritten();  // the new row holds what the object holds
  std::vector<StoredPicture> pictures;
  for (const auto& [column, bytes] : row.Values()) {
    if (bytes.GetKind() != SqlValue::Kind::Blob) continue;
    const ClassMapping::ColumnProperty* c =
        MappedColumn(object.ClassDescription().Mapping(), column);
    if (!c || ColumnConversion::GetSqlType(c->mProperty->Type()) != EnumSqlDataType::Picture)
      continue;
    pictures.push_back(PersistentObject::PictureAsStored(
        column, c->mProperty->GetValue(object).ToPicture(), bytes));
  }
  RememberPicturesOnCommit(object, db, std::move(pictures));
}

void PersistenceManager::RememberPicturesOnCommit(PersistentObject& object,
                                                  const SqlConnectionPtr& db,
                                                  std::vector<StoredPicture> pictures) {
  if (pictures.empty()) return;
  OnCommit(db, [weak = object.weak_from_this(), pictures = std::move(pictures)] {
    if (auto o = std::static_pointer_cast<PersistentObject>(weak.lock()))
      for (const StoredPicture& picture : pictures) o->RememberStoredPicture(picture);
  });
}

void PersistenceManager::Update(PersistentObject& object, const SqlConnectionPtr& db,
                                const RecordSet& row) {
  if (!object.Id) throw FException("Update called with nil obj.Id property");
  const ClassMapping& m = object.ClassDescription().Mapping();
  const SqlValue key = row.Value("Id");
  const bool rowReadBefore = object.mRowKnown;
  DatabaseRecord changes;
  std::vector<StoredPicture> pictures;
  for (const auto& c : m.mColumns) {
    const TypeInfo& type = c.mProperty->Type();
    const EnumSqlDataType kind = ColumnConversion::GetSqlType(type);
    const Variant value = ColumnConversion::ConvertToSqlValue(type, c.mProperty->GetValue(object));
    // A column the object never read tells nothing of the row: it stays as stored until
    // the object's property is given another value.
    if (const UnreadColumn* unread = object.Unread(c.mColumn)) {
      if (Unchanged(kind, value, unread->mValue)) continue;
      object.ForgetUnread(c.mColumn);
    } else if (!rowReadBefore && c.mLazy && value.IsNull()) {
      object.AddUnread(c.mColumn, value);  // an object that never read its row has no lazy columns
      continue;
    }
    const SqlValue& stored = row.Value(c.mColumn);
    if (kind == EnumSqlDataType::Picture) {
      PicturePtr picture = value.ToPicture();
      // Data this object could not read is not replaced by nothing; a picture of its own replaces
      // it.
      if (picture) object.SetPictureUndecoded(c.mColumn, false);
      if (!picture) {
        if (!stored.IsNull() && !object.IsPictureUndecoded(c.mColumn))
          changes.NullColumn(c.mColumn);
        continue;
      }
      const StoredPicture* memory = object.StoredPictureFor(c.mColumn, picture);
      if (memory && RowHoldsPicture(*db, m.mTable, key, c.mColumn, *memory, stored)) continue;
      SqlValue bytes = ColumnConversion::ToColumnValue(kind, value);
      pictures.push_back(PersistentObject::PictureAsStored(c.mColumn, picture, bytes));
      changes.Column(c.mColumn, std::move(bytes));
      continue;
    }
    SqlValue next = ColumnConversion::ToColumnValue(kind, value);
    if (!SameStored(kind, stored, next) && !SameId(type, stored, next))
      changes.Column(c.mColumn, std::move(next));
  }
  object.mRowKnown = true;
  // The row found by the id, under the key as it is stored (the index finds it at once).
  if (!changes.Empty() && !db->UpdateRow(m.mTable, "Id", key, changes)) {
    const std::string message = db->ErrorMessage();
    Debug::Error(object.ClassName(),
                 "Error Updating Object: " + message + " (table " + m.mTable + ")");
    throw WriteFailure(message, WriteFailure::FromCode(db->ErrorCode()));
  }
  object.CachedCopy = object.Clone();
  RememberPicturesOnCommit(object, db, std::move(pictures));
}

void PersistenceManager::Delete(PersistentObject& object, const SqlConnectionPtr& db) {
  if (!db) throw FException("Delete called with nil db parameter");
  const std::string& table = object.ClassDescription().Mapping().mTable;
  if (!Writable(table, object.Id)) {
    Debug::Error(object.ClassName(), kNoTableOrId);
    return;
  }
  const IdStatement del = MatchingId("DELETE FROM " + SqlConnection::Quote(table) + " WHERE ",
                                     "\"Id\"", "", object.Id->GuidString());
  if (!db->Execute(del.sql, del.params)) {
    const std::string message = db->ErrorMessage();
    Debug::Error(object.ClassName(),
                 "Error Deleting Object from ProjectDB: " + message + " (table " + table + ")");
    throw WriteFailure("Error Deleting Object from ProjectDB: " + message,
                       WriteFailure::FromCode(db->ErrorCode()));
  }
  object.CachedCopy = nullptr;
}

bool PersistenceManager::Delete(const std::string& table, const Guid& id, DatabaseKind database) {
  if (table.empty() || id.GuidString().empty() || id.IsEmpty() ||
      !Guid::ValidGuid(id.GuidString()) || !SqlConnection::IsValidIdentifier(table)) {
    Debug::Error(kSender, kNoTableOrId);
    return false;
  }
  std::shared_ptr<DatabaseProvider> provider = Databases();
  DatabaseSession session(provider->Lock(database), provider->Connection(database));
  const SqlConnectionPtr& db = session.Db();
  if (!db) throw FException("There is no database to delete from");
  if (!session.Connect()) {
    Debug::Error(kSender, "Could not open the database " + FileName(db->DatabaseFile()) + ": " +
                              db->ErrorMessage());
    return false;
  }
  const IdStatement del = MatchingId("DELETE FROM " + SqlConnection::Quote(table) + " WHERE ",
                                     "\"Id\"", "", id.GuidString());
  if (!db->Execute(del.sql, del.params)) {
    Debug::Error(kSender, "Error Deleting Object from ProjectDB: " + db->ErrorMessage() +
                              " (table " + table + ")");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- generic queries

std::optional<std::int32_t> PersistenceManager::Count(const std::string& table,
                                                      const std::string& column,
                                                      const Variant& value, DatabaseKind database) {
  std::shared_ptr<DatabaseProvider> provider = Databases();
  DatabaseSession session(provider->Lock(database), provider->Connection(database));
  const SqlConnectionPtr& db = session.Db();
  if (!db) throw FException("There is no database to count in");
  if (!session.Connect()) {
    Debug::Error(kSender, "Could Not Load Project Data From File " + FileName(db->DatabaseFile()));
    return std::nullopt;
  }
  if (!SqlConnection::IsValidIdentifier(table) || !SqlConnection::IsValidIdentifier(column)) {
    Debug::Error(kSender,
                 "Could not retrieve count: not a table and column name: " + table + "." + column);
    return std::nullopt;
  }
  const IdStatement count =
      MatchingId("SELECT count(*) FROM " + SqlConnection::Quote(table) + " WHERE ",
                 SqlConnection::Quote(column), "", value.ToText());
  RecordSetPtr rs = db->Select(count.sql, count.params);
  if (!rs) {
    Debug::Error(kSender, "Could not retrieve count: " + db->ErrorMessage());
    return std::nullopt;
  }
  return rs->Value(0).AsInt32();
}

RecordSetPtr PersistenceManager::JoinWhere(const std::string& resultTable,
                                           const std::string& joinColumn,
                                           const std::string& ownerTable,
                                           const std::string& ownerColumn, const Guid& ownerId,
                                           const SqlConnectionPtr& db) {
  if (resultTable.empty() || joinColumn.empty() || ownerTable.empty() || ownerColumn.empty())
    Debug::Error(kSender, "Missing Query Parameters");
  DatabaseSession session(db ? db : Own(Databases()->ProjectDb()));
  const SqlConnectionPtr& conn = session.Db();
  if (!conn) throw FException("There is no project database to query");
  if (!session.Connect()) {
    Debug::Error(kSender, kNoConnect);
    return nullptr;
  }
  for (const std::string* name : {&resultTable, &joinColumn, &ownerTable, &ownerColumn}) {
    if (!SqlConnection::IsValidIdentifier(*name)) {
      Debug::Error(kSender, kRetrieveError + ("not a table or column name: '" + *name + "'"));
      throw FException(kRetrieveFailed);
    }
  }
  using Q = SqlConnection;
  const IdStatement join =
      MatchingId("SELECT r.* FROM " + Q::Quote(resultTable) + " AS r JOIN " + Q::Quote(ownerTable) +
                     " AS o ON o." + Q::Quote(ownerColumn) + " = r." + Q::Quote(joinColumn) +
                     " COLLATE NOCASE WHERE ",
                 "o.\"Id\"", "", ownerId.GuidString());
  RecordSetPtr rs = conn->Select(join.sql, join.params);
  if (!rs) {
    Debug::Error(kSender, kRetrieveError + conn->ErrorMessage());
    throw FException(kRetrieveFailed);
  }
  return rs;
}

void PersistenceManager::Retrieve(PersistentObject& object, bool includeLazy,
                                  const SqlConnectionPtr& db) {
  const std::string& table = object.ClassDescription().Mapping().mTable;
  if (table.empty() || !object.Id || object.Id->IsEmpty())
    Debug::Error(object.ClassName(), kNoTableOrId);
  // A connection opened here is closed at the end; a given one is the caller's.
  std::optional<DatabaseSession> own;
  if (!db)
    OpenOrRaise(object,
                own.emplace(Own(Databases()->Connection(DatabaseKindOf(object.ProjectDb)))));
  const SqlConnectionPtr& conn = db ? db : own->Db();
  IdStatement select;
  const std::string columns =
      ReadColumns(object.ClassDescription().Mapping(), includeLazy, *conn);
  RecordSetPtr rs = SelectWhere(table, "Id", "", IdText(object.Id), select, columns)
                        ? conn->Select(select.sql, select.params)
                        : nullptr;
  if (!rs) {
    const std::string reason =
        select.sql.empty() ? "the class declares no table" : conn->ErrorMessage();
    Debug::Error(object.ClassName(), kRetrieveError + reason);
    throw FException(kRetrieveFailed);
  }
  object.FromRecord(*rs, includeLazy, false);
}

SqlConnectionPtr PersistenceManager::OpenDatabaseOf(const PersistentObject& object) {
  // The caller keeps the connection open, so no session closes it here.
  SqlConnectionPtr db = Own(Databases()->Connection(DatabaseKindOf(object.ProjectDb)));
  if (!db) throw FException("There is no database to read the " + object.ClassName() + " from");
  if (!db->Connect()) {
    Debug::Error(kSender, std::string(kNoConnect) + ": " + db->ErrorMessage());
    throw FException(kRetrieveFailed);
  }
  return db;
}

RecordSetPtr PersistenceManager::Retrieve(const std::string& table, const std::string& column,
                                          const std::string& value, const SqlConnectionPtr& db,
                                          const std::string& sortColumn) {
  if (table.empty() || column.empty() || value.empty())
    Debug::Error(kSender, "Missing Query Parameters");
  if (!db) throw FException("Retrieve called with nil db parameter");
  IdStatement select;
  if (!SelectWhere(table, column, sortColumn, value, select)) {
    Debug::Error(kSender, kRetrieveError + ("not a table or column name: " + table + "." + column));
    throw FException(kRetrieveFailed);
  }
  RecordSetPtr rs = db->Select(select.sql, select.params);
  if (!rs) {
    Debug::Error(kSender, kRetrieveError + db->ErrorMessage() + " (table " + table + ")");
    throw FException(kRetrieveFailed);
  }
  return rs;
}

RecordSetPtr PersistenceManager::Retrieve(const std::string& table, const std::string& column,
                                          const std::string& value, DatabaseKind database,
                                          const std::string& sortColumn) {
  // The rows are read in full, so the connection can close at once.
  DatabaseSession session(Own(Databases()->Connection(database)));
  if (!session.Db()) throw FException("There is no database to read " + table + " from");
  if (!session.Connect()) {
    Debug::Error(kSender, kNoConnect);
    return nullptr;
  }
  return Retrieve(table, column, value, session.Db(), sortColumn);
}
