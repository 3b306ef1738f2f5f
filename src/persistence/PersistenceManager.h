#pragma once
// The single gateway between persistent objects and their databases: transactions under
// the databases' locks, the row writes, and the queries the mapping is built on.
//
// Databases and locks come from the DatabaseProvider installed at start-up. An object's
// ProjectDb flag chooses the open project's database (ProjDbLock) or the application
// database (AppDbLock). Neither lock is re-entrant: code that holds one never calls an
// operation that takes the same one (the locked queries below, or a begin).
//
// Transactions: BeginTransaction / TryBeginTransaction hand out a connection with an open
// transaction and the lock held; EndTransaction commits it (or rolls it back when a
// statement of it failed), closes the connection and releases the lock; AbortTransaction
// rolls back instead. Exactly one of the two ends every transaction that was begun.
//
// Names: tables and columns come from the mapping and from code; they are checked and
// double-quoted, and every value is a bound parameter. A name that is not a plain
// identifier fails the query like a database error.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/DatabaseKind.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/DatabaseSession.h"
#include "persistence/FirstSaveHook.h"
#include "persistence/PersistentObject.h"
#include "persistence/RecordSet.h"
#include "persistence/SqlConnection.h"
#include "persistence/Variant.h"

class PersistenceManager {
 public:
  static PersistenceManager& Instance();
  virtual ~PersistenceManager() = default;

  // The databases and locks; SetDatabaseProvider(nullptr) removes them (tests).
  static void SetDatabaseProvider(std::shared_ptr<DatabaseProvider> provider);
  // The installed provider; an FException when none is.
  static std::shared_ptr<DatabaseProvider> Databases();
  // What a first save prepares (a new project's file); null removes it.
  static void SetFirstSaveHook(std::shared_ptr<FirstSaveHook> hook);

  // --- transactions
  // Waits for the object's lock. An object the first-save hook must prepare (a project
  // saved for the first time) is prepared first, before any lock (an FException, and no
  // file left behind, when that fails). Raises an FException (lock released) when the
  // database cannot be opened or the transaction cannot begin.
  virtual SqlConnectionPtr BeginTransaction(PersistentObject& object);
  // As BeginTransaction, but null at once when the lock is held. Never prepares: an
  // object that needs preparing gets null too (logged), since writing it into the
  // current database would put it into another project's file.
  virtual SqlConnectionPtr TryBeginTransaction(PersistentObject& object);
  // Commits, or rolls back when a statement of the transaction failed; closes the
  // connection and releases the lock taken by the begin. False when nothing was committed
  // (logged). A null connection raises an FException.
  virtual bool EndTransaction(PersistentObject& object, const SqlConnectionPtr& db);
  // Rolls back, closes and releases; never raises. For the error paths.
  virtual void AbortTransaction(PersistentObject& object, const SqlConnectionPtr& db);
  // Runs the work in db's transaction (begun for the object) and ends it: aborted when the
  // work raises (the error goes on), and a WriteFailure with the failure text and the
  // database's cause when nothing could be committed.
  void RunInTransaction(PersistentObject& object, const SqlConnectionPtr& db,
                        const std::string& failure, const std::function<void()>& work);

  // --- row writes (inside a transaction)
  // Whether the object has a row to write: its class names a table and its id is a valid
  // id. The row writes below skip (and log) an object that has none.
  static bool CanWrite(const PersistentObject& object);
  // Updates the changed columns of the object's row, or inserts it when there is none.
  // A failure is logged with the table and the database's message and raises a
  // WriteFailure (Delete too).
  virtual void Upsert(PersistentObject& object, const SqlConnectionPtr& db);
  // Deletes the object's row and clears its cached copy; a failure raises.
  virtual void Delete(PersistentObject& object, const SqlConnectionPtr& db);
  // Deletes one row by id outside any transaction, under the database's lock.
  // False (logged) when it could not be deleted.
  virtual bool Delete(const std::string& table, const Guid& id, DatabaseKind database);

  // --- generic queries
  // Rows of the table whose column equals the value's text; the database's lock is held.
  // None (logged) when the count could not be made: the database does not open, the names
  // are not identifiers or the statement fails. A caller that deletes on a count of 0 must
  // not read a failure as that answer.
  virtual std::optional<std::int32_t> Count(const std::string& table, const std::string& column,
                                            const Variant& value, DatabaseKind database);
  // Rows of resultTable that the owner row (by id) points at through its ownerColumn.
  virtual RecordSetPtr JoinWhere(const std::string& resultTable, const std::string& joinColumn,
                                 const std::string& ownerTable, const std::string& ownerColumn,
                                 const Guid& ownerId, const SqlConnectionPtr& db);
  // Fills the object from its own row (found by Id), on the given connection or the
  // object's database; does not take a cached copy. Raises when the row cannot be read
  // (the database does not open, or the query fails); no row leaves the object as it is.
  virtual void Retrieve(PersistentObject& object, bool includeLazy, const SqlConnectionPtr& db);
  // Rows of a table whose column equals the value, ordered by sortColumn unless it is
  // empty. On a caller's connection (raises on a database error), or on one of the two
  // databases (null, logged, when it cannot be opened; raises on a database error).
  virtual RecordSetPtr Retrieve(const std::string& table, const std::string& column,
                                const std::string& value, const SqlConnectionPtr& db,
                                const std::string& sortColumn = {});
  virtual RecordSetPtr Retrieve(const std::string& table, const std::string& column,
                                const std::string& value, DatabaseKind database,
                                const std::string& sortColumn = {});

  // A connected connection on the object's database (by its ProjectDb flag); raises when
  // there is none or it does not open (logged).
  SqlConnectionPtr OpenDatabaseOf(const PersistentObject& object);

 protected:
  PersistenceManager() = default;

 private:
  struct Transaction {
    std::unique_ptr<DatabaseSession> mSession;     // the lock and connection the begin took
    std::vector<std::function<void()>> mOnCommit;  // memos to keep only if it commits
  };
  enum class LockWait { Wait, Try };

  SqlConnectionPtr Begin(PersistentObject& object, LockWait wait);
  void Insert(PersistentObject& object, const SqlConnectionPtr& db);
  void Update(PersistentObject& object, const SqlConnectionPtr& db, const RecordSet& row);
  // After a commit, the object knows these pictures to be what its row holds.
  void RememberPicturesOnCommit(PersistentObject& object, const SqlConnectionPtr& db,
                                std::vector<StoredPicture> pictures);
  // Runs fn after a commit of db's transaction, or at once when db is in none begun here.
  void OnCommit(const SqlConnectionPtr& db, std::function<void()> fn);
  Transaction Finish(const SqlConnectionPtr& db);

  std::mutex mTransactionsMutex;                                        // guards mTransactions
  std::unordered_map<const SqlConnection*, Transaction> mTransactions;  // open transactions
};
