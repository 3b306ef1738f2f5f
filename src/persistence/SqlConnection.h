#pragma once
// A connection to one SQLCipher database file: the only way the application talks SQL.
//
// Life of a connection object: made with a file and a key (nothing is opened), Connect()
// (or Create() for a new file), any number of statements, Close(). Connect/Close may be
// repeated on the same object. Objects are held by shared_ptr (SqlConnectionPtr).
//
// Keys: a new file is encrypted with the key as SQLCipher derives it; an existing one is
// opened with the raw key that this run derived once for its salt (see DerivedKeys.h),
// which reads and writes the same file format without paying the derivation again.
//
// Handles are cached: opening an encrypted file costs a key derivation (tens of ms), so
// Close() does not close the SQLite handle; it goes back to a per-thread cache and the
// next Connect() on the same thread, file and key takes it again at no cost. A handle is
// never shared between threads. A cached handle is dropped when its file has been deleted
// or replaced by another file (checked on every Connect); code that copies over a database
// file in place, or wants it closed, calls ReleaseCachedHandles(file) first.
// Close() rolls back a transaction left open, so the next user never inherits one.
//
// Statements and values: every value is a bound parameter ("?" placeholders, in order).
// Table and column names come only from code and mappings; Quote() checks a name against
// [A-Za-z_][A-Za-z0-9_]* and double-quotes it, and the table-level helpers here (Insert,
// UpdateRow, TableExists, ColumnNames) quote every name they are given. SQL is never built
// from file contents or typed text.
//
// Errors: every statement sets the error state: Error() is true when the most recent
// statement failed, with ErrorCode() (SQLite's result code) and ErrorMessage(); a
// statement that succeeds clears it. Nothing here throws, except Quote() on an invalid
// name (an FException, since that is a programming error), which the helpers that take
// names pass on. The key is never logged.
//
// Threads: one object is used by one thread at a time (callers hold the database's lock).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/DatabaseRecord.h"
#include "persistence/RecordSet.h"
#include "persistence/SqlValue.h"

struct sqlite3;
class SqlHandle;
class SqlConnection;
using SqlConnectionPtr = std::shared_ptr<SqlConnection>;

class SqlConnection {
 public:
  // An empty key opens the file without encryption (used only by tools and tests).
  SqlConnection(std::filesystem::path file, std::string key);
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  static SqlConnectionPtr Make(std::filesystem::path file, std::string key) {
    return std::make_shared<SqlConnection>(std::move(file), std::move(key));
  }

  const std::filesystem::path& DatabaseFile() const { return mFile; }
  // A new, unconnected connection object on the same file with the same key, for a user
  // that must not share this object's state (another thread, another transaction).
  SqlConnectionPtr NewConnection() const { return Make(mFile, mKey); }

  // --- opening and closing
  // Opens an existing file with the key and checks that the key reads it. False (with the
  // error set) for a missing file, a file that is not a database or a wrong key.
  bool Connect();
  // As Connect, creating the file (and nothing else) when it does not exist.
  bool Create();
  bool IsConnected() const { return mHandle != nullptr; }
  // The canonical path of the file while connected (as record sets name their source).
  std::string OpenFile() const;
  // Rolls back an open transaction and hands the handle back to the cache.
  void Close();

  // --- statements
  // Runs one statement (no rows expected). False on failure.
  bool Execute(std::string_view sql, const std::vector<SqlValue>& params = {});
  // Runs one or more ";"-separated statements of code-owned SQL without parameters
  // (schemas, upgrade steps). Stops at the first failure and returns false.
  bool ExecuteScript(std::string_view sql);
  // Runs a query and returns all of its rows; null on failure.
  RecordSetPtr Select(std::string_view sql, const std::vector<SqlValue>& params = {});
  // INSERT INTO "table" ("c1", ...) VALUES (?, ...). False on failure or an empty record.
  bool Insert(std::string_view table, const DatabaseRecord& record);
  // UPDATE "table" SET "c1" = ?, ... WHERE "keyColumn" = ?. An empty record writes
  // nothing and succeeds. Returns false on failure.
  bool UpdateRow(std::string_view table, std::string_view keyColumn, const SqlValue& key,
                 const DatabaseRecord& changes);
  // Rows changed by the most recent INSERT, UPDATE or DELETE.
  int Changes() const;

  // --- transactions (results checked: false means the database refused)
  bool Begin();
  bool Commit();
  bool Rollback();
  bool InTransaction() const;

  // --- schema
  // PRAGMA user_version; -1 (with the error set) when it cannot be read.
  int UserVersion();
  bool SetUserVersion(int version);
  bool TableExists(std::string_view table);
  // True when the connected database was opened for reading only (its file cannot be
  // written, or it is kept unwritten), so every write to it fails.
  bool IsReadOnly() const;
  // Column names of a table in their declared order; empty when the table does not exist.
  std::vector<std::string> ColumnNames(std::string_view table);

  // --- error state of the most recent statement
  bool Error() const { return mErrorCode != 0; }
  // Some statement failed since this connection's Begin(), even if later ones succeeded:
  // such a transaction must not be committed.
  bool FailedInTransaction() const { return mFailedInTransaction; }
  // The result code of the first statement that failed since Begin() (the commit too),
  // kept after the rollback that follows, so a caller can say why nothing was stored;
  // 0 when none failed.
  int TransactionErrorCode() const { return mTransactionErrorCode; }
  int ErrorCode() const { return mErrorCode; }
  const std::string& ErrorMessage() const { return mErrorMessage; }

  // --- names
  static bool IsValidIdentifier(std::string_view name);
  // "name" for a valid identifier; an FException for anything else.
  static std::string Quote(std::string_view name);

  // --- files kept from every write
  // From now on, for the rest of the run, every connection to the file, on any thread and
  // through any cached handle, reads only: each write fails as on a file that cannot be
  // written, and the file keeps its bytes. For a file made by a newer version.
  static void KeepUnwritten(const std::filesystem::path& file);
  // Ends KeepUnwritten for the file (tests that make the databases' managers afresh): the
  // calling thread's idle handles on it are closed, so its next connection may write.
  static void AllowWrites(const std::filesystem::path& file);

  // --- the library
  // Sets the library up once, before its first handle: every open does it, and code that
  // opens a handle of its own calls it first. Later calls do nothing.
  static void StartLibrary();

  // --- the handle cache of the calling thread
  // Closes every idle cached handle of this thread (all files, or one file).
  static void ReleaseCachedHandles();
  static void ReleaseCachedHandles(const std::filesystem::path& file);
  // Cached handles of this thread, in use or idle (for tests and benchmarks).
  static int CachedHandleCount();

  // --- handing open handles to another thread
  // A start-up may pay a file's key derivation on a worker while its main thread goes on.
  // The worker, done with its connections, detaches its idle handles from its cache; the
  // receiving thread adopts them into its own, after which only it uses them. The hook,
  // when set, runs once on the calling thread just before that thread would open a file
  // itself (no cached handle fits), so the receiver waits for the worker and adopts its
  // handles before its first read; the open then takes the adopted handle if it fits.
  using HandleList = std::vector<std::shared_ptr<SqlHandle>>;
  static HandleList DetachIdleHandles();
  static void AdoptHandles(const HandleList& handles);
  static void SetBeforeFirstOpen(std::function<void()> hook);

 private:
  bool Open(bool create);
  // A new handle on the file that its key reads; SQLite's result code, with the handle
  // (to read its message from) left in `db` on failure. An existing encrypted file is
  // opened with its key as derived once in this run (DerivedKeys), else with the key.
  int OpenHandle(const std::string& path, bool create, sqlite3*& db);
  bool Fail(int code, std::string message);
  bool Succeed();
  bool NeedsHandle();
  // Switches the connected handle to reading only when its file is kept unwritten.
  bool KeepReadingOnly();

  std::filesystem::path mFile;         // the database file
  std::string mKey;                    // the encryption key; never logged
  std::shared_ptr<SqlHandle> mHandle;  // open handle while connected, else null
  int mErrorCode = 0;                 // SQLite result of the last failed statement, 0 after success
  std::string mErrorMessage;          // the database's message for mErrorCode
  bool mFailedInTransaction = false;  // a statement failed since Begin()
  int mTransactionErrorCode = 0;      // the first failure since Begin(), see TransactionErrorCode
};
