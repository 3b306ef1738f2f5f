#pragma once
// A project database at the current schema in a fresh folder, behind a database provider
// of the tests' own, with the project store's classes registered. Files can be switched
// to stand for opening another project.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/SimpleLock.h"
#include "persistence/DatabaseProvider.h"

class ProjectTestDb : public DatabaseProvider {
 public:
  static constexpr const char* kKey = "projects-test-key";

  ProjectTestDb();

  SqlConnectionPtr AppDataDb() override;
  SqlConnectionPtr ProjectDb() override;
  SimpleLock& AppDbLock() override { return mAppLock; }
  SimpleLock& ProjDbLock() override { return mProjectLock; }

  // A new project file at the current schema; becomes the loaded one.
  std::filesystem::path NewProject(const std::string& name);
  void SetCurrent(const std::filesystem::path& file);
  std::filesystem::path Current() const;

  // The first column of every row as text.
  static std::vector<std::string> Column(const std::filesystem::path& file, const std::string& sql);

 private:
  std::filesystem::path mFolder;
  // The loaded file: a background save asks for it from its own thread while a test opens
  // another project.
  mutable std::mutex mCurrentMutex;
  std::filesystem::path mCurrent;
  SimpleLock mAppLock{"AppDb"};
  SimpleLock mProjectLock{"ProjectDb"};
};

// Installs a fresh ProjectTestDb as the persistence's databases for each test.
class ProjectDbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::shared_ptr<ProjectTestDb> mDb;
};
