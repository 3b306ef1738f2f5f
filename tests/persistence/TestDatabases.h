#pragma once
// Databases for the persistence tests: an application database and project databases in
// a fresh folder, encrypted with a test key, behind a DatabaseProvider of the tests' own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestModel.h"
#include "foundation/SimpleLock.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/PersistenceManager.h"

class TestDatabases : public DatabaseProvider {
 public:
  static constexpr const char* kKey = "persistence-test-key";

  explicit TestDatabases(std::filesystem::path folder);

  SqlConnectionPtr AppDataDb() override;
  SqlConnectionPtr ProjectDb() override;
  SimpleLock& AppDbLock() override { return mAppLock; }
  SimpleLock& ProjDbLock() override { return mProjectLock; }

  std::filesystem::path ProjectDataFolder() const { return mProjects; }
  std::filesystem::path ProjectDataFile() const { return mCurrent; }

  // A new project database file with the test schema; becomes current when asked.
  std::filesystem::path NewProjectFile(const std::string& name, bool makeCurrent = true);
  void SetCurrent(const std::filesystem::path& file) { mCurrent = file; }
  // Hands out one application-database object to every caller, as a provider may.
  void ShareAppDb() { mSharedApp = SqlConnection::Make(mAppFile, kKey); }
  const std::filesystem::path& AppFile() const { return mAppFile; }

  // A separate connection on a file (a fresh handle, as another program would open it).
  static SqlConnectionPtr Open(const std::filesystem::path& file);
  // Runs SQL of the test on a file, outside the persistence.
  static void Exec(const std::filesystem::path& file, const std::string& sql);
  static int Rows(const std::filesystem::path& file, const std::string& sql);
  static std::vector<std::string> Column(const std::filesystem::path& file, const std::string& sql);

  // Records every insert, update and delete of the project tables in a table "Writes"
  // (operation, table, id) in the order the database saw them.
  static void TraceWrites(const std::filesystem::path& file);
  static std::vector<std::string> Writes(const std::filesystem::path& file);

 private:
  std::filesystem::path mFolder;    // everything of one test
  std::filesystem::path mProjects;  // the projects folder
  std::filesystem::path mAppFile;   // the application database
  std::filesystem::path mCurrent;   // the current project database, or empty
  SqlConnectionPtr mSharedApp;      // the one application-database object, when shared
  SimpleLock mAppLock{"AppDb"};
  SimpleLock mProjectLock{"ProjectDb"};
};

// Installs fresh test databases for each test and removes them after it.
class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  PersistenceManager& pm() { return PersistenceManager::Instance(); }
  const std::filesystem::path& ProjectFile() const { return mProjectFile; }
  // The lines the application log holds now.
  static std::vector<std::string> LogLines();
  static bool LogHas(const std::string& text);

  std::shared_ptr<TestDatabases> mDb;
  std::filesystem::path mProjectFile;  // the current project database
};
