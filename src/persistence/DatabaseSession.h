#pragma once
// One use of a database: its lock held and a connection object of the session's own, both
// given back on every exit, also when the work raises: the connection is closed first,
// then the lock is left.
//
// The locked forms work on a new connection object on the given one's file, so a query
// here never shares state (a transaction, an error flag) with another thread's use of a
// shared object. The unlocked form uses the object it is given and closes it only when it
// opened it itself.

#include <functional>
#include <memory>

#include "persistence/SqlConnection.h"

class SimpleLock;

class DatabaseSession {
 public:
  // Waits for the lock. `db` (null when there is no database) is taken before the lock,
  // so whatever making it raised cannot have left the lock held.
  DatabaseSession(SimpleLock& lock, const SqlConnectionPtr& db);
  // Waits for the lock, then asks for the connection object while holding it; the lock is
  // left again when that raises.
  DatabaseSession(SimpleLock& lock, const std::function<SqlConnectionPtr()>& database);
  // No lock: a connection a caller's lock (or a load) already covers.
  explicit DatabaseSession(SqlConnectionPtr db);
  // Takes the lock only when it is free at once; null when another holds it.
  static std::unique_ptr<DatabaseSession> TryEnter(SimpleLock& lock, const SqlConnectionPtr& db);

  ~DatabaseSession();
  DatabaseSession(const DatabaseSession&) = delete;
  DatabaseSession& operator=(const DatabaseSession&) = delete;

  // True when the connection is open (already, or now). False when there is none or it
  // does not open; the connection keeps the database's message.
  bool Connect();
  // Null when there was no database.
  const SqlConnectionPtr& Db() const { return mDb; }
  SqlConnection* operator->() const { return mDb.get(); }

 private:
  struct Entered {};
  // The lock already taken; `own` is the session's own connection object.
  DatabaseSession(SimpleLock& lock, const SqlConnectionPtr& own, Entered);

  SimpleLock* mLock = nullptr;  // held for the session's life; none for the unlocked form
  SqlConnectionPtr mDb;         // the session's connection, or null
  bool mOpened = false;         // this session connected it, so it closes it
};
