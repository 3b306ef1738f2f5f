#pragma once
// What the persistence needs of the database manager, a higher layer that fills it at
// start-up (PersistenceManager::SetDatabaseProvider). Tests install their own.
//
// Connection objects handed out are not connected; the persistence connects and closes
// them. Since handles are cached per file and thread (SqlConnection.h), a new object per
// call costs nothing, and it is the safe choice: one object is used by one thread at a time.

#include <filesystem>
#include <memory>

#include "persistence/SqlConnection.h"

class PersistentObject;
class SimpleLock;

class DatabaseProvider {
 public:
  virtual ~DatabaseProvider() = default;

  // The application database.
  virtual SqlConnectionPtr AppDataDb() = 0;
  // The current project's database file. Null when that file is missing (the provider has
  // logged it); an FException when no project file has been set at all.
  virtual SqlConnectionPtr ProjectDb() = 0;
  // Any project database file, with the project databases' key; never null.
  virtual SqlConnectionPtr GetProjectDatabase(const std::filesystem::path& file) = 0;
  // The folder in which project database files lie and are created.
  virtual std::filesystem::path ProjectDataFolder() = 0;
  // The current project's database file; empty while no project is loaded.
  virtual std::filesystem::path ProjectDataFile() = 0;

  // AppDb0 guards the application database, ProjectDb1 every project database file.
  virtual SimpleLock& AppDbLock() = 0;
  virtual SimpleLock& ProjDbLock() = 0;

  // A project saved for the first time: create its database file (ProjectRecord's
  // ProjectDbFile, already set) with every table and the project's own row; raise an
  // FException when that fails. Called without any lock held.
  virtual void CreateProjectDatabase(PersistentObject& project) = 0;
  // Makes the project's file the current project database (checking and upgrading it).
  // False when it did not become the current one.
  virtual bool LoadProjectDatabase(PersistentObject& project) = 0;
};
