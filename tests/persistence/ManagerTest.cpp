// Transactions under the databases' locks, row writes by table, and the generic queries.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "TestDatabases.h"
#include "foundation/FException.h"

using namespace model;

namespace {

// Rows and Exec go straight to the project file, past the manager, so they can prepare and check
// what a transaction left there.
class ManagerTest : public PersistenceTest {
 protected:
  // Counts the rows that the query returns, so it wants a SELECT of the rows themselves; a
  // count(*) would come back as one row whatever the count.
  int Rows(const std::string& sql) { return TestDatabases::Rows(ProjectFile(), sql); }
  void Exec(const std::string& sql) { TestDatabases::Exec(ProjectFile(), sql); }
};

}  // namespace

TEST_F(ManagerTest, TheManagerIsOne) {
  EXPECT_EQ(&PersistenceManager::Instance(), &PersistenceManager::Instance());
}

TEST_F(ManagerTest, ATransactionHoldsItsDatabasesLockToTheEnd) {
  auto page = PersistentObject::New<Page>();
  // The connection returned stands for the open transaction: the same one goes to Upsert and then
  // to EndTransaction, and the lock stays taken in between.
  auto db = pm().BeginTransaction(*page);
  ASSERT_TRUE(db);
  EXPECT_TRUE(mDb->ProjDbLock().Locked());
  EXPECT_FALSE(mDb->AppDbLock().Locked());
  // Null even on the thread that holds the lock, so a try can't nest inside an open transaction.
  EXPECT_EQ(pm().TryBeginTransaction(*page), nullptr);  // never waits
  pm().Upsert(*page, db);
  EXPECT_TRUE(pm().EndTransaction(*page, db));
  EXPECT_FALSE(mDb->ProjDbLock().Locked());
  EXPECT_EQ(Rows("SELECT * FROM Page"), 1);

  // The lock taken at the begin is the one released, whatever the flag says by then.
  auto record = PersistentObject::New<Everything>();
  auto appDb = pm().BeginTransaction(*record);
  EXPECT_TRUE(mDb->AppDbLock().Locked());
  // The record began as one of the application database. If the end went by this flag, it would
  // leave the application's lock taken and release the project's, which nobody took here.
  record->ProjectDb = true;
  EXPECT_TRUE(pm().EndTransaction(*record, appDb));
  EXPECT_FALSE(mDb->AppDbLock().Locked());
  EXPECT_FALSE(mDb->ProjDbLock().Locked());
}

TEST_F(ManagerTest, AQueryOnAnotherThreadLeavesAnOpenTransactionAlone) {
  mDb->ShareAppDb();
  auto record = PersistentObject::New<Everything>();
  record->Text = "kept";
  auto db = pm().BeginTransaction(*record);
  pm().Upsert(*record, db);
  // The join comes before EndTransaction, while the application's lock is still held. A query that
  // waited for that lock would hang the test here.
  std::thread([&] {
    pm().Retrieve("Everything", "Text", "kept", DatabaseKind::Application);
  }).join();
  // The commit still finds its transaction open, so the other thread's query neither ended it nor
  // rolled it back.
  EXPECT_TRUE(pm().EndTransaction(*record, db));
  EXPECT_EQ(TestDatabases::Rows(mDb->AppFile(), "SELECT * FROM Everything WHERE Text = 'kept'"), 1);
}

TEST_F(ManagerTest, AWaitingBeginWaitsForTheOtherThread) {
  auto page = PersistentObject::New<Page>();
  // Taken directly, without a transaction, so the other thread waits for the lock itself and not
  // for a busy database.
  mDb->ProjDbLock().Enter();
  std::atomic<bool> begun{false};
  std::thread other([&] {
    auto db = pm().BeginTransaction(*page);
    begun = true;
    pm().EndTransaction(*page, db);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // An EXPECT and not an ASSERT: returning here would leave the lock taken and destroy a thread
  // that is still joinable, which ends the process.
  EXPECT_FALSE(begun);
  // Has to come before the join, since the other thread can't finish until it gets the lock.
  mDb->ProjDbLock().Leave();
  other.join();
  EXPECT_TRUE(begun);
}

TEST_F(ManagerTest, AFailedStatementMeansRollbackEvenIfLaterOnesSucceeded) {
  auto page = PersistentObject::New<Page>();
  auto db = pm().BeginTransaction(*page);
  pm().Upsert(*page, db);
  EXPECT_FALSE(db->Execute("INSERT INTO Nowhere VALUES (1)"));
  // A later success must not cover the earlier failure, as it would if the end looked at the last
  // result alone.
  EXPECT_TRUE(db->Execute("SELECT 1"));
  // False means rolled back: the page's own insert had succeeded, yet its row is gone below. The
  // lock is released all the same.
  EXPECT_FALSE(pm().EndTransaction(*page, db));
  EXPECT_FALSE(mDb->ProjDbLock().Locked());
  EXPECT_EQ(Rows("SELECT * FROM Page"), 0);
  // Without a connection there is no transaction to end, which is thrown as an error and not
  // reported as false.
  EXPECT_THROW(pm().EndTransaction(*page, nullptr), FException);
}

TEST_F(ManagerTest, ABeginOrCommitTheDatabaseRefusesFailsTheSave) {
  auto page = PersistentObject::New<Page>();
  {
    // A transaction is already open on this thread's handle of the file: BEGIN is refused.
    auto other = SqlConnection::Make(ProjectFile(), TestDatabases::kKey);
    ASSERT_TRUE(other->Connect());
    ASSERT_TRUE(other->Execute("BEGIN"));
    EXPECT_THROW(page->Save(), FException);
    EXPECT_FALSE(mDb->ProjDbLock().Locked());
    EXPECT_TRUE(other->InTransaction());  // the refused begin rolled back nothing of another's
    // Later statements of this test run on the same handle, so the transaction has to be closed
    // first.
    ASSERT_TRUE(other->Execute("ROLLBACK"));
  }

  // A deferred constraint is only checked by COMMIT, which then fails.
  Exec(
      "CREATE TABLE Owner (Id TEXT PRIMARY KEY);"
      "CREATE TABLE Claim (OwnerId TEXT REFERENCES Owner (Id) DEFERRABLE INITIALLY DEFERRED);"
      "CREATE TRIGGER claim AFTER INSERT ON Page BEGIN INSERT INTO Claim VALUES ('nobody'); END;");
  Exec("PRAGMA foreign_keys = ON");  // on this thread's handle, which the save uses too
  // Each statement succeeds: the page goes in and the trigger adds a claim on 'nobody'. Only
  // COMMIT finds that no such owner exists.
  EXPECT_THROW(page->Save(), FException);
  EXPECT_TRUE(LogHas("Could not commit the changes to Current.ksd: FOREIGN KEY constraint failed"));
  EXPECT_FALSE(mDb->ProjDbLock().Locked());
  EXPECT_EQ(Rows("SELECT * FROM Page"), 0);
  // SQLite leaves the transaction open when a deferred constraint stops COMMIT, so both rows go
  // only because a rollback follows.
  EXPECT_EQ(Rows("SELECT * FROM Claim"), 0);

  Exec("INSERT INTO Owner VALUES ('nobody')");
  // The same object saves once the owner exists, so the failed attempt did not mark it as stored.
  EXPECT_TRUE(page->Save());
  EXPECT_EQ(Rows("SELECT * FROM Page"), 1);
}

TEST_F(ManagerTest, ADatabaseThatDoesNotOpenFailsTheBeginAndFreesTheLock) {
  mDb->SetCurrent(ProjectFile().parent_path() / "missing.ksd");
  auto page = PersistentObject::New<Page>();
  EXPECT_THROW(pm().BeginTransaction(*page), FException);
  EXPECT_FALSE(mDb->ProjDbLock().Locked());
  EXPECT_TRUE(LogHas("No Database file found for Project"));

  { std::ofstream(mDb->ProjectDataFolder() / "Broken.ksd") << "no database"; }
  // This file exists but holds plain text, so the failure comes later than for the missing one. A
  // lock kept by the first failure would make this begin wait forever.
  mDb->SetCurrent(mDb->ProjectDataFolder() / "Broken.ksd");
  EXPECT_THROW(pm().BeginTransaction(*page), FException);
  EXPECT_FALSE(mDb->ProjDbLock().Locked());
  EXPECT_TRUE(LogHas("Could not open the database Broken.ksd"));
}

TEST_F(ManagerTest, DeleteByTableNameTakesTheLockAndRemovesOneRow) {
  auto a = PersistentObject::New<Page>(), b = PersistentObject::New<Page>();
  ASSERT_TRUE(a->Save());
  ASSERT_TRUE(b->Save());
  EXPECT_TRUE(pm().Delete("Page", *a->Id, DatabaseKind::Project));
  EXPECT_EQ(Rows("SELECT * FROM Page"), 1);
  // A table name can't be bound as a value and becomes part of the SQL, so one that is no plain
  // name is refused before anything runs.
  EXPECT_FALSE(pm().Delete("Page; DROP TABLE Page", *b->Id, DatabaseKind::Project));
  // Guid(true) is the empty id, which names no object to delete.
  EXPECT_FALSE(pm().Delete("Page", Guid(true), DatabaseKind::Project));
  EXPECT_EQ(Rows("SELECT * FROM Page"), 1);

  mDb->ProjDbLock().Enter();
  std::atomic<bool> done{false};
  std::thread other([&] {
    pm().Delete("Page", *b->Id, DatabaseKind::Project);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The row is still wanted by whoever holds the lock, so a delete by table name waits like a
  // transaction does.
  EXPECT_FALSE(done);
  mDb->ProjDbLock().Leave();
  other.join();
  EXPECT_EQ(Rows("SELECT * FROM Page"), 0);
}

TEST_F(ManagerTest, CountCountsMatchingRows) {
  auto image = std::make_shared<Guid>();
  // Two frames use the image and the third another one, so the count below is 2 of 3 rows.
  Exec("INSERT INTO ImageFrame (Id, ImageId) VALUES ('f1', '" + image->GuidString() +
       "'), ('f2', '" + image->GuidString() + "'), ('f3', 'other')");
  EXPECT_EQ(pm().Count("ImageFrame", "ImageId", Variant(image), DatabaseKind::Project), 2);
  EXPECT_EQ(pm().Count("ImageFrame", "ImageId", Variant("nobody"), DatabaseKind::Project), 0);
  EXPECT_EQ(pm().Count("Everything", "Text", Variant("x"), DatabaseKind::Application), 0);
  // A count that could not be made is no answer, never a count of 0.
  EXPECT_EQ(pm().Count("Nowhere", "ImageId", Variant("x"), DatabaseKind::Project), std::nullopt);
  EXPECT_TRUE(LogHas("Could not retrieve count: no such table: Nowhere"));
  // A name with a space is refused and also gives no value, so a caller has to tell nullopt from 0
  // before it treats something as unused.
  EXPECT_EQ(pm().Count("Image Frame", "ImageId", Variant("x"), DatabaseKind::Project),
            std::nullopt);
  { std::ofstream(mDb->ProjectDataFolder() / "Broken.ksd") << "no database"; }
  mDb->SetCurrent(mDb->ProjectDataFolder() / "Broken.ksd");
  EXPECT_EQ(pm().Count("ImageFrame", "ImageId", Variant(image), DatabaseKind::Project),
            std::nullopt);
  EXPECT_TRUE(LogHas("Could Not Load Project Data From File Broken.ksd"));
  EXPECT_FALSE(mDb->ProjDbLock().Locked());
}

TEST_F(ManagerTest, RetrieveFormsTakeValueThenDatabaseThenSortColumn) {
  // Row 'b' is stored before 'a' but has the higher ItemIndex, so 'a' comes first only if the sort
  // column is applied; 'c' belongs to another page.
  Exec(
      "INSERT INTO Dropzones (Id, PageId, ItemIndex) VALUES ('b', 'p', 2), ('a', 'p', 1), ('c', "
      "'q', 0)");
  auto flag = pm().Retrieve("Dropzones", "PageId", "p", DatabaseKind::Project, "ItemIndex");
  ASSERT_TRUE(flag);
  ASSERT_EQ(flag->RecordCount(), 2);
  EXPECT_EQ(flag->StringValue("Id"), "a");
  auto db = TestDatabases::Open(ProjectFile());
  auto conn = pm().Retrieve("Dropzones", "PageId", "p", db, "ItemIndex");
  EXPECT_EQ(conn->StringValue("Id"), "a");
  EXPECT_EQ(pm().Retrieve("Dropzones", "PageId", "q", DatabaseKind::Project)->RecordCount(), 1);
  // On a connection handed in, a bad name or a missing table throws.
  EXPECT_THROW(pm().Retrieve("Dropzones", "Page Id", "p", db, ""), FException);
  EXPECT_THROW(pm().Retrieve("Nowhere", "PageId", "p", db, ""), FException);
  mDb->SetCurrent(ProjectFile().parent_path() / "Broken.ksd");
  { std::ofstream(ProjectFile().parent_path() / "Broken.ksd") << "no database"; }
  // When the manager has to open the database itself and can't, the result is null and nothing is
  // thrown, so callers of this form must check it before use.
  EXPECT_EQ(pm().Retrieve("Dropzones", "PageId", "p", DatabaseKind::Project), nullptr);
  EXPECT_TRUE(LogHas("GetWhere: Could not connect to ProjectDB"));
}

TEST_F(ManagerTest, RetrieveAnObjectByItsId) {
  // An empty id is logged but does not stop the query, which is why a row stored under that very
  // id is still read.
  auto empty = PersistentObject::New<Page>(std::make_shared<Guid>(true));
  Exec("INSERT INTO Page (Id, PageType) VALUES ('" + Guid::EmptyGuid() + "', 'zero')");
  pm().Retrieve(*empty, false, nullptr);
  EXPECT_TRUE(LogHas("No TableName Attribute or Object Id Data on PersistentObject"));
  EXPECT_EQ(empty->PageType, "zero");  // still read
  EXPECT_EQ(empty->CachedCopy, nullptr);

  auto noTable = PersistentObject::New<NoTable>();
  // Without a table there is nothing to query, so this throws where the empty id only left a log
  // line.
  EXPECT_THROW(pm().Retrieve(*noTable, false, nullptr), FException);
}

TEST_F(ManagerTest, JoinWhereFollowsTheOwnerRow) {
  Exec(
      "INSERT INTO ImageFrame (Id, ImageId) VALUES ('ffffffff-ffff-ffff-ffff-ffffffffffff', "
      "'img-1'),"
      " ('gggggggg-gggg-gggg-gggg-gggggggggggg', NULL);"
      "INSERT INTO Images (Id, FileName) VALUES ('img-1', 'one.jpg'), ('img-2', 'two.jpg')");
  auto db = TestDatabases::Open(ProjectFile());
  // The owner's id leads to its row, and that row's reference to the target: frame 'ffffffff-…'
  // holds 'img-1', which matches the image 'one.jpg'. The unrelated 'img-2' stays out.
  auto rs = pm().JoinWhere("Images", "Id", "ImageFrame", "ImageId",
                           Guid("ffffffff-ffff-ffff-ffff-ffffffffffff"), db);
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->StringValue("FileName"), "one.jpg");
  // A NULL reference matches no image, and the result is an empty record set, not a null one.
  EXPECT_EQ(pm().JoinWhere("Images", "Id", "ImageFrame", "ImageId",
                           Guid("gggggggg-gggg-gggg-gggg-gggggggggggg"), db)
                ->RecordCount(),
            0);
}
