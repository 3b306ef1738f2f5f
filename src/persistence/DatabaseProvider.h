#pragma once
// What the persistence needs of the databases: connection objects and the two locks. A
// higher layer fills it at start-up (PersistenceManager::SetDatabaseProvider); tests
// install their own.
//
// Connection objects handed out are not connected; users connect and close them, under
// the database's lock (DatabaseSession.h). Since handles are cached per file and thread
// (SqlConnection.h), a new object per call costs nothing, and it is the safe choice: one
// object is used by one thread at a time.

#include <memory>

#include "persistence/DatabaseKind.h"
#include "persistence/SqlConnection.h"

class SimpleLock;

class DatabaseProvider {
 public:
  virtual ~DatabaseProvider() = default;

  // The application database.
  virtual SqlConnectionPtr AppDataDb() = 0;
  // The current project's database file. Null when that file is missing (the provider has
  // logged it); an FException when no project file has been set at all.
  virtual SqlConnectionPtr ProjectDb() = 0;

  // AppDb0 guards the application database, ProjectDb1 every project database file.
  virtual SimpleLock& AppDbLock() = 0;
  virtual SimpleLock& ProjDbLock() = 0;

  // The connection object and the lock of one kind.
  SqlConnectionPtr Connection(DatabaseKind kind) {
    return kind == DatabaseKind::Project ? ProjectDb() : AppDataDb();
  }
  SimpleLock& Lock(DatabaseKind kind) {
    return kind == DatabaseKind::Project ? ProjDbLock() : AppDbLock();
  }
};
