#pragma once
// A project database at the current schema in a fresh folder, installed as the persistence's
// databases for one test, with the page model's classes registered. Pages are saved into it
// and read back into fresh objects; rows can also be written by hand, as a damaged or foreign
// file would hold them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SimpleLock.h"
#include "pages/CanvasContent.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/SqlConnection.h"

class PageTestDb : public DatabaseProvider {
 public:
  static constexpr const char* kKey = "pages-test-key";

  PageTestDb();

  SqlConnectionPtr AppDataDb() override;
  SqlConnectionPtr ProjectDb() override;
  SimpleLock& AppDbLock() override { return mAppLock; }
  SimpleLock& ProjDbLock() override { return mProjectLock; }

  const std::filesystem::path& File() const { return mFile; }

 private:
  std::filesystem::path mFolder;
  std::filesystem::path mFile;
  SimpleLock mAppLock{"AppDb"};
  SimpleLock mProjectLock{"ProjectDb"};
};

class PageDbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs SQL of the test on the project file, outside the persistence.
  void Exec(const std::string& sql, const std::vector<SqlValue>& params = {});
  // The first column of the first row as the database holds it.
  SqlValue Single(const std::string& sql, const std::vector<SqlValue>& params = {});
  // A fresh page object read back from the file with its zones, frames and texts.
  CanvasContentPtr LoadPage(const GuidPtr& id);

  std::shared_ptr<PageTestDb> mDb;
};
