#include "ProjectTestDb.h"

#include "album/Album.h"
#include "branding/Stampra.h"
#include "collage/Collage.h"
#include "common/SqlTestSupport.h"
#include "common/TestSupport.h"
#include "database/ProjectSchema.h"
#include "foundation/FException.h"
#include "persistence/PersistenceManager.h"
#include "persistence/RecordSet.h"
#include "projects/ProjectClasses.h"

ProjectTestDb::ProjectTestDb() : mFolder(testsupport::FreshFolder("projects")) {}

SqlConnectionPtr ProjectTestDb::AppDataDb() {
  return SqlConnection::Make(mFolder / "app.db", kKey);
}

SqlConnectionPtr ProjectTestDb::ProjectDb() {
  const std::filesystem::path current = Current();
  if (current.empty()) throw FException("no project file");
  return SqlConnection::Make(current, kKey);
}

void ProjectTestDb::SetCurrent(const std::filesystem::path& file) {
  const std::lock_guard lock(mCurrentMutex);
  mCurrent = file;
}

std::filesystem::path ProjectTestDb::Current() const {
  const std::lock_guard lock(mCurrentMutex);
  return mCurrent;
}

std::filesystem::path ProjectTestDb::NewProject(const std::string& name) {
  const auto file = mFolder / (name + ".ksd");
  ProjectSchema::Create(file, kKey,
                        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", name, "", std::nullopt});
  SetCurrent(file);
  return file;
}

std::vector<std::string> ProjectTestDb::Column(const std::filesystem::path& file,
                                               const std::string& sql) {
  return testsupport::ColumnOf(file, kKey, sql);
}

void ProjectDbTest::SetUp() {
  Album::Register();
  Collage::Register();
  Stampra::Register();
  mDb = std::make_shared<ProjectTestDb>();
  PersistenceManager::SetDatabaseProvider(mDb);
}

void ProjectDbTest::TearDown() { PersistenceManager::SetDatabaseProvider(nullptr); }
