/*
 * Runs SQL on an SQLite file through a handle that several connection objects may share. Open
 * takes a handle from SqlHandleCache or opens and keys a new one, and Close gives it back instead
 * of closing the file. Statements go through Execute or Select, which record their outcome with
 * Succeed or Fail; the row and transaction methods build on these two. The handle notes which
 * connection began a transaction, so that closing another connection on it does not end that
 * transaction. Files named to KeepUnwritten are switched to query-only on each connect.
 */
#include "persistence/SqlConnection.h"

#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "foundation/FException.h"
#include "persistence/DerivedKeys.h"
#include "persistence/PageCipher.h"
#include "persistence/SqlHandle.h"

namespace {

// Milliseconds that SQLite keeps retrying on a locked file before it reports SQLITE_BUSY: 5
// seconds.
constexpr int kBusyTimeoutMs = 5000;

// The handle cache and the set of unwritten files compare paths as text, so "a/../b.db" and "b.db"
// must give the same string. The weak form also accepts a file that does not exist yet, which
// Create needs. If it fails, the absolute path is used.
std::string CanonicalPath(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(file, ec);
  return (ec ? std::filesystem::absolute(file, ec) : p).string();
}

void Bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, but result columns from 0.
    const int at = static_cast<int>(i) + 1;
    const SqlValue& v = params[i];
    switch (v.GetKind()) {
      case SqlValue::Kind::Null: sqlite3_bind_null(stmt, at); break;
      case SqlValue::Kind::Integer: sqlite3_bind_int64(stmt, at, v.AsInt64()); break;
      case SqlValue::Kind::Double: sqlite3_bind_double(stmt, at, v.AsDouble()); break;
      case SqlValue::Kind::Text: {
        // The params outlive the statement's run, so neither text nor blob is copied.
        const std::string& t = *v.Text();
        sqlite3_bind_text(stmt, at, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        break;
      }
      case SqlValue::Kind::Blob: {
        const SqlBlob& b = *v.Blob();
        // An empty vector may have a null data pointer, and SQLite binds NULL for that. The
        // pointer to "" keeps an empty blob an empty blob.
        sqlite3_bind_blob(stmt, at, b.empty() ? "" : static_cast<const void*>(b.data()),
                          static_cast<int>(b.size()), SQLITE_STATIC);
        break;
      }
    }
  }
}

// Copies the value out, because SQLite's text and blob pointers are valid only until the next step
// or reset. SQL NULL becomes a default SqlValue.
SqlValue ReadColumn(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return SqlValue(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return SqlValue(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return SqlValue(std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
    }
    case SQLITE_BLOB: {
      const auto* b = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
      // For a blob of length zero SQLite returns a null pointer and 0 bytes, which gives an empty
      // range here.
      return SqlValue(SqlBlob(b, b + sqlite3_column_bytes(stmt, i)));
    }
    default: return SqlValue();
  }
}

// Opens the file without a key yet, ready for other threads' handles on the same file.
int OpenUnkeyed(const std::string& path, bool create, sqlite3*& db) {
  SqlConnection::StartLibrary();
  // Serialized mode: a handle is meant for one thread, but a connection object handed to
  // another thread by mistake must not corrupt memory.
  const int flags =
      SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // Before the first read: another thread's handle may be committing to the same file.
  return rc == SQLITE_OK ? sqlite3_busy_timeout(db, kBusyTimeoutMs) : rc;
}

// Gives the handle its key (none for an empty one) and reads the schema: the key is only
// tried when a page is read, so this proves it right.
int KeyAndCheck(sqlite3* db, const std::string& key) {
  int rc = key.empty() ? SQLITE_OK : sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  return rc;
}

// The canonical paths of the files kept unwritten (KeepUnwritten). Never destroyed: handles
// may still be opened by other threads while the statics go.
struct UnwrittenFiles {
  std::mutex mutex;
  std::set<std::string> paths;
};
UnwrittenFiles& unwrittenFiles() {
  static auto* const files = new UnwrittenFiles;
  return *files;
}

// Expects a path from CanonicalPath, the form in which the set stores its entries.
bool keptUnwritten(const std::string& path) {
  UnwrittenFiles& files = unwrittenFiles();
  std::lock_guard<std::mutex> lock(files.mutex);
  return files.paths.count(path) > 0;
}

// Builds both column lists: for Id and Name the suffix "" gives "Id", "Name" and the suffix " = ?"
// gives "Id" = ?, "Name" = ?, in the order in which the parameters are bound.
std::string JoinQuoted(const std::vector<std::pair<std::string, SqlValue>>& values,
                       std::string_view suffix) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += SqlConnection::Quote(values[i].first);
    out += suffix;
  }
  return out;
}

}  // namespace

// The library's memory statistics, which nothing here reads, put one global lock around every
// allocation of every handle: threads reading project files at once waited on each other
// there. The page functions are set before any file is keyed.
void SqlConnection::StartLibrary() {
  // A function static is initialised once and other threads wait for it, so no handle is opened
  // here before both settings are made.
  static const bool started = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);  // refused, harmlessly, once the library runs
    PageCipher::Install();
    return true;
  }();
  (void)started;
}

SqlConnection::SqlConnection(std::filesystem::path file, std::string key)
    : mFile(std::move(file)), mKey(std::move(key)) {}

SqlConnection::~SqlConnection() { Close(); }

// Returns false in all cases, so callers can record an error and leave in one statement. Code 0
// means success in mErrorCode and is therefore replaced by SQLITE_ERROR.
bool SqlConnection::Fail(int code, std::string message) {
  mErrorCode = code == 0 ? SQLITE_ERROR : code;
  mErrorMessage = std::move(message);
  if (mHandle && mHandle->mTransactionOwner == this) {
    // The first error within a transaction is kept, since later ones are often just its
    // consequences. Begin clears it.
    if (!mFailedInTransaction) mTransactionErrorCode = mErrorCode;
    mFailedInTransaction = true;
  }
  return false;
}

bool SqlConnection::Succeed() {
  mErrorCode = 0;
  mErrorMessage.clear();
  return true;
}

bool SqlConnection::NeedsHandle() {
  return mHandle ? true : Fail(SQLITE_MISUSE, "The database is not connected");
}

bool SqlConnection::Connect() { return Open(false); }
bool SqlConnection::Create() { return Open(true); }

void SqlConnection::KeepUnwritten(const std::filesystem::path& file) {
  UnwrittenFiles& files = unwrittenFiles();
  std::lock_guard<std::mutex> lock(files.mutex);
  files.paths.insert(CanonicalPath(file));
}

void SqlConnection::AllowWrites(const std::filesystem::path& file) {
  {
    UnwrittenFiles& files = unwrittenFiles();
    std::lock_guard<std::mutex> lock(files.mutex);
    files.paths.erase(CanonicalPath(file));
  }
  // Idle handles may still have query_only switched on, so they are dropped and the next connect
  // opens a new one. The path is removed from the set first, otherwise that connect would switch
  // it on again.
  ReleaseCachedHandles(file);
}

bool SqlConnection::Open(bool create) {
  // Connecting twice is harmless and does not count this connection twice in mUsers.
  if (mHandle) return Succeed();
  const std::string path = CanonicalPath(mFile);
  auto cached = SqlHandleCache::Take(path, mKey);
  // The hook may have put handles into the cache, so a second look can spare opening and keying
  // the file.
  if (!cached && SqlHandleCache::RunBeforeFirstOpen()) cached = SqlHandleCache::Take(path, mKey);
  if (cached) {
    mHandle = cached;
    // mUsers counts the connections on this handle. Close uses it to decide whether a transaction
    // without an owner can be its own.
    ++mHandle->mUsers;
    return KeepReadingOnly();
  }
  std::error_code ec;
  // Connect never creates a file and refuses a directory as well. Create skips the test and also
  // opens a file that is already there.
  if (!create && !std::filesystem::is_regular_file(path, ec))
    return Fail(SQLITE_CANTOPEN, "unable to open database file");

  sqlite3* db = nullptr;
  const int rc = OpenHandle(path, create, db);
  if (rc != SQLITE_OK) {
    // The text belongs to the handle and must be copied before the handle is closed. Without a
    // handle the general text for the code is used.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return Fail(rc, message);
  }
  // Errors are reported as primary codes: a busy snapshot gives SQLITE_BUSY, 5, and not the
  // extended 517.
  sqlite3_extended_result_codes(db, 0);
  struct stat st {};
  // Read after the open, when a file just created exists too. Device and inode identify the file
  // itself, even if another one is later put at the same path.
  stat(path.c_str(), &st);
  mHandle = std::make_shared<SqlHandle>(db, path, mKey, st.st_dev, st.st_ino);
  ++mHandle->mUsers;
  SqlHandleCache::Put(mHandle);
  return KeepReadingOnly();
}

// Set on every connect: a handle cached or adopted before the file was kept unwritten
// reads only from then on too.
bool SqlConnection::KeepReadingOnly() {
  if (keptUnwritten(mHandle->Path()) && !Execute("PRAGMA query_only = 1")) {
    const int code = mErrorCode;
    std::string message = mErrorMessage;
    Close();
    return Fail(code, std::move(message));
  }
  return Succeed();
}

// Tries a raw key derived with the file's salt first and falls back to the passphrase. On failure
// db may still hold a handle, which the caller has to close.
int SqlConnection::OpenHandle(const std::string& path, bool create, sqlite3*& db) {
  int rc = OpenUnkeyed(path, create, db);
  if (rc != SQLITE_OK) return rc;
  const std::optional<DerivedKeys::Salt> salt =
      mKey.empty() ? std::nullopt : DerivedKeys::ReadSalt(path);
  std::string raw = salt ? DerivedKeys::RawKeyText(db, mKey, *salt) : std::string();
  // Covers an empty key, a file without a readable salt and a derivation that gave nothing.
  if (raw.empty()) return KeyAndCheck(db, mKey);
  rc = KeyAndCheck(db, raw);
  DerivedKeys::Wipe(raw);
  // SQLITE_NOTADB is how a wrong key shows. Other errors, such as a locked file, say nothing about
  // the key and go back as they are.
  if (rc != SQLITE_NOTADB) return rc;
  // The raw key did not read the file: it may have been replaced since its salt was read.
  // The passphrase decides, with the library's own derivation.
  sqlite3_close_v2(std::exchange(db, nullptr));
  rc = OpenUnkeyed(path, create, db);
  if (rc == SQLITE_OK) rc = KeyAndCheck(db, mKey);
  // Passes on whether the passphrase reads the file although the raw key did not.
  DerivedKeys::Refuse(mKey, *salt, rc == SQLITE_OK);
  return rc;
}

void SqlConnection::Close() {
  if (!mHandle) return;
  // If A and B share a handle and A called Begin, closing B leaves the transaction alone and
  // closing A rolls it back. A BEGIN run through Execute sets no owner; it counts as this
  // connection's own when there is no other user.
  const bool mine = mHandle->mTransactionOwner == this ||
                    (mHandle->mTransactionOwner == nullptr && mHandle->mUsers == 1);
  if (mine) {
    // Autocommit is off exactly while a transaction is open, so without one no ROLLBACK is sent.
    if (!sqlite3_get_autocommit(mHandle->Db()))
      sqlite3_exec(mHandle->Db(), "ROLLBACK", nullptr, nullptr, nullptr);
    mHandle->mTransactionOwner = nullptr;
  }
  --mHandle->mUsers;
  SqlHandleCache::Put(mHandle);
  mHandle.reset();
}

bool SqlConnection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
  if (!NeedsHandle()) return false;
  sqlite3_stmt* stmt = mHandle->Prepare(sql);
  if (!stmt) return Fail(sqlite3_errcode(mHandle->Db()), sqlite3_errmsg(mHandle->Db()));
  Bind(stmt, params);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  // An unfinished statement would keep its lock on the file. After a failed step the error can
  // still be read from the handle.
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) return Fail(rc, sqlite3_errmsg(mHandle->Db()));
  return Succeed();
}

// Runs several statements separated by semicolons, without parameters. It stops at the first
// failure, and what ran before stays done unless a transaction encloses it.
bool SqlConnection::ExecuteScript(std::string_view sql) {
  if (!NeedsHandle()) return false;
  char* message = nullptr;
  int rc = sqlite3_exec(mHandle->Db(), std::string(sql).c_str(), nullptr, nullptr, &message);
  std::string text = message ? message : "";
  sqlite3_free(message);
  if (rc != SQLITE_OK) return Fail(rc, text.empty() ? sqlite3_errmsg(mHandle->Db()) : text);
  return Succeed();
}

// Reads the whole result into memory, so the RecordSet does not depend on the statement or on the
// connection staying open. Null means failure; a query without hits gives a RecordSet without
// rows. If a later row fails, those already read are dropped.
RecordSetPtr SqlConnection::Select(std::string_view sql, const std::vector<SqlValue>& params) {
  if (!NeedsHandle()) return nullptr;
  sqlite3_stmt* stmt = mHandle->Prepare(sql);
  if (!stmt) {
    Fail(sqlite3_errcode(mHandle->Db()), sqlite3_errmsg(mHandle->Db()));
    return nullptr;
  }
  Bind(stmt, params);
  const int columns = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const char* n = sqlite3_column_name(stmt, i);
    names.emplace_back(n ? n : "");
  }
  std::vector<std::vector<SqlValue>> rows;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<SqlValue> row;
    row.reserve(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) row.push_back(ReadColumn(stmt, i));
    rows.push_back(std::move(row));
  }
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) {
    Fail(rc, sqlite3_errmsg(mHandle->Db()));
    return nullptr;
  }
  Succeed();
  return std::make_shared<RecordSet>(std::move(names), std::move(rows), mHandle->Path());
}

// Values are bound and names quoted: Id and Name in table T give INSERT INTO "T" ("Id", "Name")
// VALUES (?, ?). A name that Quote rejects throws instead of returning false.
bool SqlConnection::Insert(std::string_view table, const DatabaseRecord& record) {
  if (record.Empty()) return Fail(SQLITE_MISUSE, "No values to insert");
  std::string sql =
      "INSERT INTO " + Quote(table) + " (" + JoinQuoted(record.Values(), "") + ") VALUES (";
  std::vector<SqlValue> params;
  params.reserve(record.Size());
  for (size_t i = 0; i < record.Size(); ++i) {
    sql += i ? ", ?" : "?";
    params.push_back(record.Values()[i].second);
  }
  sql += ")";
  return Execute(sql, params);
}

bool SqlConnection::UpdateRow(std::string_view table, std::string_view keyColumn,
                              const SqlValue& key, const DatabaseRecord& changes) {
  // With nothing to change no SQL is run, but a missing connection is still an error.
  if (changes.Empty()) return NeedsHandle() && Succeed();
  std::string sql = "UPDATE " + Quote(table) + " SET " + JoinQuoted(changes.Values(), " = ?") +
                    " WHERE " + Quote(keyColumn) + " = ?";
  std::vector<SqlValue> params;
  params.reserve(changes.Size() + 1);
  for (const auto& [column, value] : changes.Values()) params.push_back(value);
  // The key comes last because its placeholder stands in the WHERE clause, behind those of the
  // changes. If no row has this key, the call still succeeds and Changes() gives 0.
  params.push_back(key);
  return Execute(sql, params);
}

std::string SqlConnection::OpenFile() const { return mHandle ? mHandle->Path() : std::string(); }

// The count belongs to the handle, so a statement of another connection sharing it can replace it;
// read it right after the own statement.
int SqlConnection::Changes() const { return mHandle ? sqlite3_changes(mHandle->Db()) : 0; }

bool SqlConnection::Begin() {
  if (!Execute("BEGIN TRANSACTION")) return false;
  // Set after BEGIN has succeeded. SQLite refuses a BEGIN inside an open transaction, so a second
  // connection on the same handle cannot take over the ownership.
  mHandle->mTransactionOwner = this;
  mFailedInTransaction = false;
  mTransactionErrorCode = 0;
  return true;
}

bool SqlConnection::Commit() {
  // After a failed COMMIT, for instance on a busy file, the owner stays, so the caller can try
  // again or roll back.
  if (!Execute("COMMIT")) return false;
  mHandle->mTransactionOwner = nullptr;
  return true;
}

bool SqlConnection::Rollback() {
  if (!Execute("ROLLBACK")) return false;
  mHandle->mTransactionOwner = nullptr;
  return true;
}

bool SqlConnection::InTransaction() const {
  // Asks the handle, so the answer is also true when another connection sharing it began the
  // transaction.
  return mHandle && !sqlite3_get_autocommit(mHandle->Db());
}

int SqlConnection::UserVersion() {
  RecordSetPtr rs = Select("PRAGMA user_version");
  // -1 stands for a failed query; a file whose version was never set gives 0.
  if (!rs || rs->AtEnd()) return -1;
  return rs->Value(0).AsInt32();
}

bool SqlConnection::SetUserVersion(int version) {
  // PRAGMA takes no bound parameters; the number is formatted from an int, never from text.
  return Execute("PRAGMA user_version = " + std::to_string(version));
}

bool SqlConnection::IsReadOnly() const {
  return mHandle &&
         (sqlite3_db_readonly(mHandle->Db(), "main") == 1 || keptUnwritten(mHandle->Path()));
}

// An error also gives false, so a caller that must tell the two apart has to look at the recorded
// error.
bool SqlConnection::TableExists(std::string_view table) {
  RecordSetPtr rs =
      Select("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
             {SqlValue(table)});
  return rs && !rs->AtEnd();
}

std::vector<std::string> SqlConnection::ColumnNames(std::string_view table) {
  std::vector<std::string> names;
  // The table name is part of the SQL text here, so it has to pass Quote. An unknown table and a
  // failed query both give an empty list.
  RecordSetPtr rs = Select("PRAGMA table_info(" + Quote(table) + ")");
  for (; rs && !rs->AtEnd(); rs->MoveNext()) names.push_back(rs->StringValue("name"));
  return names;
}

bool SqlConnection::IsValidIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit is accepted from the second character on: "Page_2" passes, "2Page" does not.
    if (!letter && (i == 0 || c < '0' || c > '9')) return false;
  }
  return true;
}

// Names cannot be bound as parameters. As a valid one holds just letters, digits and underscores,
// there is no quote character to double.
std::string SqlConnection::Quote(std::string_view name) {
  if (!IsValidIdentifier(name))
    throw FException("Invalid SQL identifier: '" + std::string(name) + "'");
  return "\"" + std::string(name) + "\"";
}

void SqlConnection::ReleaseCachedHandles() { SqlHandleCache::ReleaseIdle(nullptr); }

void SqlConnection::ReleaseCachedHandles(const std::filesystem::path& file) {
  // Cached handles are filed under the canonical path, so the argument is brought to the same
  // form.
  const std::string path = CanonicalPath(file);
  SqlHandleCache::ReleaseIdle(&path);
}

int SqlConnection::CachedHandleCount() { return SqlHandleCache::Count(); }

SqlConnection::HandleList SqlConnection::DetachIdleHandles() {
  return SqlHandleCache::DetachIdle();
}

void SqlConnection::AdoptHandles(const HandleList& handles) { SqlHandleCache::Adopt(handles); }

void SqlConnection::SetBeforeFirstOpen(std::function<void()> hook) {
  SqlHandleCache::SetBeforeFirstOpen(std::move(hook));
}
