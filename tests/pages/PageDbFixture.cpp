/*
 * Creates a project file in a folder of its own and makes it the persistence's database for one
 * test. SetUp registers the classes and installs the provider before objects are loaded or saved,
 * and TearDown removes it again. Exec and Single open separate connections to the same file and
 * bypass the class mapping, while LoadPage goes through it.
 */
#include "PageDbFixture.h"

#include "common/TestSupport.h"
#include "database/ProjectSchema.h"
#include "foundation/FException.h"
#include "pages/PageClasses.h"
#include "persistence/PersistenceManager.h"
#include "persistence/RecordSet.h"

PageTestDb::PageTestDb() : mFolder(testsupport::FreshFolder("pages")) {
  mFile = mFolder / "pages.ksd";
  ProjectSchema::Create(mFile, kKey,
                        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", "pages", "", std::nullopt});
}

SqlConnectionPtr PageTestDb::AppDataDb() { return SqlConnection::Make(mFolder / "app.db", kKey); }

SqlConnectionPtr PageTestDb::ProjectDb() { return SqlConnection::Make(mFile, kKey); }

void PageDbTest::SetUp() {
  PageClasses::Register();
  mDb = std::make_shared<PageTestDb>();
  PersistenceManager::SetDatabaseProvider(mDb);
}

void PageDbTest::TearDown() { PersistenceManager::SetDatabaseProvider(nullptr); }

void PageDbTest::Exec(const std::string& sql, const std::vector<SqlValue>& params) {
  auto db = SqlConnection::Make(mDb->File(), PageTestDb::kKey);
  // A failed ASSERT leaves only Exec; the calling test is marked as failed but runs on.
  ASSERT_TRUE(db->Connect());
  ASSERT_TRUE(db->Execute(sql, params)) << sql << ": " << db->ErrorMessage();
}

SqlValue PageDbTest::Single(const std::string& sql, const std::vector<SqlValue>& params) {
  auto db = SqlConnection::Make(mDb->File(), PageTestDb::kKey);
  db->Connect();
  auto rs = db->Select(sql, params);
  // Throwing ends the test at once, which ASSERT cannot do from a function that returns a value.
  if (!rs) throw FException("test query failed: " + db->ErrorMessage());
  if (rs->AtEnd()) throw FException("no row: " + sql);
  return rs->Value(0);
}

CanvasContentPtr PageDbTest::LoadPage(const GuidPtr& id) {
  // The id is copied by its text, so the loaded page shares no id object with the saved one.
  auto page = PersistentObject::New<CanvasContent>(std::make_shared<Guid>(id->GuidString()));
  page->Load(false);
  return page;
}
