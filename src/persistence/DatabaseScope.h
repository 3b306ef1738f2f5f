#pragma once
// Small helpers of the persistence manager and its queries: a lock held for one scope, a
// connection closed at the end of one, and connection objects of a call's own.

#include <filesystem>
#include <string>

#include "foundation/SimpleLock.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/SqlConnection.h"

namespace DatabaseScope {

inline constexpr const char* kSender = "PersistenceManager";

// Holds a lock for one scope, released on every exit.
class Held {
 public:
  explicit Held(SimpleLock& lock) : mLock(lock) { mLock.Enter(); }
  ~Held() { mLock.Leave(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  SimpleLock& mLock;  // the lock entered
};

// Closes a connection this scope opened (none for null), on every exit.
class Opened {
 public:
  explicit Opened(SqlConnectionPtr db) : mDb(std::move(db)) {}
  ~Opened() {
    if (mDb) mDb->Close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;

 private:
  SqlConnectionPtr mDb;  // closed at the end
};

inline std::string FileName(const std::filesystem::path& file) { return file.filename().string(); }

// A connection object of this call's own: the provider may hand the same object to every
// caller, and a transaction on one thread must never share its state with a query on another.
inline SqlConnectionPtr Own(const SqlConnectionPtr& db) { return db ? db->NewConnection() : nullptr; }

// ProjDbLock guards every project database file, AppDbLock the application database.
inline SimpleLock& LockFor(DatabaseProvider& provider, bool projectDb) {
  return projectDb ? provider.ProjDbLock() : provider.AppDbLock();
}

inline SqlConnectionPtr DatabaseFor(DatabaseProvider& provider, bool projectDb) {
  return Own(projectDb ? provider.ProjectDb() : provider.AppDataDb());
}

}  // namespace DatabaseScope
