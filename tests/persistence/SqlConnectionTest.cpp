// The SQLCipher access layer: keys, bound values, record sets, transactions, the handle cache.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "common/TestSupport.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"

namespace {

constexpr const char* kKey = "test-key-1";

// Returns the path of a closed database with the empty table T; a test must connect with the same
// key. Closing leaves the handle in this thread's cache, so a test that needs a real open calls
// ReleaseCachedHandles first. The checks are EXPECT because ASSERT cannot be used in a function
// that returns a value.
std::filesystem::path NewDatabase(const std::string& key = kKey) {
  auto file = testsupport::FreshFolder("sql") / "test.db";
  SqlConnection c(file, key);
  EXPECT_TRUE(c.Create()) << c.ErrorMessage();
  EXPECT_TRUE(c.Execute(
      "CREATE TABLE T (Id TEXT PRIMARY KEY, Name TEXT, Num INTEGER, Val REAL, Data BLOB)"));
  c.Close();
  return file;
}

}  // namespace

TEST(SqlConnectionTest, ConnectFailsForMissingFileWithoutCreatingIt) {
  auto file = testsupport::FreshFolder("sql") / "missing.db";
  SqlConnection c(file, kKey);
  EXPECT_FALSE(c.Connect());
  EXPECT_TRUE(c.Error());
  EXPECT_FALSE(c.IsConnected());
  // SQLite's default open mode creates a missing file, so a failed Connect must also leave no
  // empty file behind.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SqlConnectionTest, EncryptedFileNeedsItsKey) {
  auto file = NewDatabase();
  {
    SqlConnection c(file, kKey);
    ASSERT_TRUE(c.Connect());
    ASSERT_TRUE(c.Execute("INSERT INTO T (Id, Name) VALUES (?, ?)", {"a", "secret row"}));
  }
  SqlConnection::ReleaseCachedHandles();
  // The plain text must not be on disk.
  std::string raw = testsupport::ReadFile(file);
  EXPECT_EQ(raw.find("secret row"), std::string::npos);
  // A plain SQLite file starts with this text; SQLCipher encrypts the first page too, so even the
  // header must be gone.
  EXPECT_EQ(raw.find("SQLite format 3"), std::string::npos);

  struct Case {
    const char* key;
    bool opens;
  };
  for (Case k : {Case{"wrong-key", false}, Case{"", false}, Case{kKey, true}}) {
    SqlConnection c(file, k.key);
    EXPECT_EQ(c.Connect(), k.opens) << k.key;
    if (!k.opens) {
      EXPECT_TRUE(c.Error());
      EXPECT_FALSE(c.ErrorMessage().empty());
    } else {
      auto rs = c.Select("SELECT Name FROM T WHERE Id = ?", {"a"});
      ASSERT_TRUE(rs);
      // The column is declared as Name, so this lookup also shows that column names match
      // regardless of case.
      EXPECT_EQ(rs->StringValue("name"), "secret row");
    }
  }
}

TEST(SqlConnectionTest, CachedHandleIsNotReusedForAnotherKey) {
  auto file = NewDatabase();
  SqlConnection good(file, kKey);
  ASSERT_TRUE(good.Connect());
  good.Close();  // the handle stays cached
  // A cache looked up by path alone would hand out the open, already keyed handle here and accept
  // the wrong key.
  SqlConnection bad(file, "wrong-key");
  EXPECT_FALSE(bad.Connect());
}

TEST(SqlConnectionTest, FileThatIsNotADatabaseFailsToConnect) {
  auto file = testsupport::FreshFolder("sql") / "junk.db";
  {
    std::ofstream out(file, std::ios::binary);
    out << std::string(4096, 'x');
  }
  SqlConnection c(file, kKey);
  EXPECT_FALSE(c.Connect());
  EXPECT_TRUE(c.Error());
}

TEST(SqlConnectionTest, ValuesRoundTripAsBoundParameters) {
  auto file = NewDatabase();
  SqlConnection c(file, kKey);
  ASSERT_TRUE(c.Connect());
  const std::string tricky = "x'); DROP TABLE T; --";
  SqlBlob blob{0, 1, 2, 255};
  // These values would expose a lossy path: a default SqlValue must arrive as NULL, 1 << 40 is
  // 1099511627776 and would become 0 if cut to 32 bits, and the blob starts with a zero byte, so
  // its length must travel with it. 0.1 can be compared exactly because REAL stores the same
  // 8-byte double.
  ASSERT_TRUE(c.Execute("INSERT INTO T (Id, Name, Num, Val, Data) VALUES (?, ?, ?, ?, ?)",
                        {tricky, SqlValue(), std::int64_t(1) << 40, 0.1, blob}));
  auto rs = c.Select("SELECT * FROM T WHERE Id = ?", {tricky});
  ASSERT_TRUE(rs);
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->StringValue("ID"), tricky);
  EXPECT_TRUE(rs->IsNull("Name"));
  EXPECT_EQ(rs->Int64Value("Num"), std::int64_t(1) << 40);
  EXPECT_EQ(rs->DoubleValue("Val"), 0.1);
  EXPECT_EQ(rs->BlobValue("Data"), blob);
  EXPECT_FALSE(rs->HasColumn("Missing"));
  // An unknown column reads as null instead of throwing, so HasColumn is needed to tell it apart
  // from a stored NULL.
  EXPECT_TRUE(rs->Value("Missing").IsNull());
  EXPECT_TRUE(c.TableExists("t"));
}

TEST(SqlConnectionTest, RecordSetWalksRowsInOrder) {
  auto file = NewDatabase();
  SqlConnection c(file, kKey);
  ASSERT_TRUE(c.Connect());
  for (int i = 0; i < 3; ++i) {
    DatabaseRecord r;
    r.StringColumn("Id", "id" + std::to_string(i));
    r.IntegerColumn("Num", 10 - i);
    ASSERT_TRUE(c.Insert("T", r)) << c.ErrorMessage();
  }
  auto rs = c.Select("SELECT Num FROM T ORDER BY Num");
  ASSERT_TRUE(rs);
  std::vector<int> seen;
  // A new record set already stands on its first row; calling MoveNext before reading would skip
  // the 8.
  for (; !rs->AtEnd(); rs->MoveNext()) seen.push_back(rs->IntegerValue("Num"));
  EXPECT_EQ(seen, (std::vector<int>{8, 9, 10}));
  EXPECT_TRUE(rs->Value(0).IsNull());  // past the end
  auto none = c.Select("SELECT * FROM T WHERE Id = ?", {"nobody"});
  // No match still gives a record set, already at its end; a null pointer means that the statement
  // failed.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->AtEnd());
  EXPECT_EQ(none->RecordCount(), 0);
}

TEST(SqlConnectionTest, UpdateRowWritesOnlyTheGivenColumns) {
  auto file = NewDatabase();
  SqlConnection c(file, kKey);
  ASSERT_TRUE(c.Connect());
  ASSERT_TRUE(c.Execute("INSERT INTO T (Id, Name, Num) VALUES ('a', 'old', 5)"));
  DatabaseRecord changes;
  changes.StringColumn("Name", "new");
  ASSERT_TRUE(c.UpdateRow("T", "Id", "a", changes));
  EXPECT_EQ(c.Changes(), 1);
  auto rs = c.Select("SELECT Name, Num FROM T");
  EXPECT_EQ(rs->StringValue("Name"), "new");
  EXPECT_EQ(rs->IntegerValue("Num"), 5);
  EXPECT_TRUE(c.UpdateRow("T", "Id", "a", DatabaseRecord()));
}

TEST(SqlConnectionTest, ErrorStateFollowsTheLastStatement) {
  auto file = NewDatabase();
  SqlConnection c(file, kKey);
  ASSERT_TRUE(c.Connect());
  EXPECT_FALSE(c.Execute("INSERT INTO Nowhere (Id) VALUES (?)", {"a"}));
  EXPECT_TRUE(c.Error());
  EXPECT_NE(c.ErrorMessage().find("Nowhere"), std::string::npos);
  EXPECT_EQ(c.Select("SELECT * FROM Nowhere"), nullptr);
  // A success must clear the earlier failure, so that Error and ErrorMessage describe the latest
  // statement and not an older one.
  EXPECT_TRUE(c.Execute("INSERT INTO T (Id) VALUES (?)", {"a"}));
  EXPECT_FALSE(c.Error());
  EXPECT_TRUE(c.ErrorMessage().empty());
  EXPECT_FALSE(c.Execute("INSERT INTO T (Id) VALUES (?)", {"a"}));  // duplicate key
  EXPECT_TRUE(c.Error());
}

TEST(SqlConnectionTest, StatementsWithoutConnectionFailCleanly) {
  SqlConnection c(testsupport::FreshFolder("sql") / "x.db", kKey);
  EXPECT_FALSE(c.Execute("SELECT 1"));
  EXPECT_EQ(c.Select("SELECT 1"), nullptr);
  EXPECT_FALSE(c.Begin());
  EXPECT_TRUE(c.Error());
}

TEST(SqlConnectionTest, IdentifiersAreCheckedAndQuoted) {
  struct Case {
    const char* name;
    bool valid;
  };
  // Names cannot be bound like values, so they need a check before they go into SQL text. A
  // leading digit, a space, a quote, a semicolon, a non-ASCII letter and an empty name are
  // refused, and Quote throws for them instead of escaping.
  for (Case k :
       {Case{"Page", true}, Case{"_x9", true}, Case{"9x", false}, Case{"", false},
        Case{"a b", false}, Case{"a\"b", false}, Case{"Page;DROP", false}, Case{"é", false}}) {
    EXPECT_EQ(SqlConnection::IsValidIdentifier(k.name), k.valid) << k.name;
    if (k.valid)
      EXPECT_EQ(SqlConnection::Quote(k.name), std::string("\"") + k.name + "\"");
    else
      EXPECT_THROW(SqlConnection::Quote(k.name), FException) << k.name;
  }
}

TEST(SqlConnectionTest, RollbackUndoesAndCommitKeeps) {
  auto file = NewDatabase();
  SqlConnection c(file, kKey);
  ASSERT_TRUE(c.Connect());
  ASSERT_TRUE(c.Begin());
  EXPECT_TRUE(c.InTransaction());
  EXPECT_FALSE(c.Begin());  // no nested transactions
  ASSERT_TRUE(c.Execute("INSERT INTO T (Id) VALUES ('rolled')"));
  // Rolls back the first Begin: the refused second one must not have closed or replaced that
  // transaction.
  ASSERT_TRUE(c.Rollback());
  ASSERT_TRUE(c.Begin());
  ASSERT_TRUE(c.Execute("INSERT INTO T (Id) VALUES ('kept')"));
  ASSERT_TRUE(c.Commit());
  EXPECT_FALSE(c.Commit());  // nothing open
  auto rs = c.Select("SELECT Id FROM T");
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->StringValue("Id"), "kept");
}

TEST(SqlConnectionTest, CloseRollsBackAnOpenTransaction) {
  auto file = NewDatabase();
  {
    SqlConnection c(file, kKey);
    ASSERT_TRUE(c.Connect());
    ASSERT_TRUE(c.Begin());
    ASSERT_TRUE(c.Execute("INSERT INTO T (Id) VALUES ('lost')"));
    // The handle outlives this connection in the cache, so a transaction left open would pass to
    // the next connection that gets it.
    c.Close();
  }
  SqlConnection c(file, kKey);
  ASSERT_TRUE(c.Connect());  // the cached handle
  EXPECT_FALSE(c.InTransaction());
  EXPECT_EQ(c.Select("SELECT * FROM T")->RecordCount(), 0);
}

TEST(SqlConnectionTest, UserVersionReadsAndWrites) {
  auto file = NewDatabase();
  SqlConnection c(file, kKey);
  ASSERT_TRUE(c.Connect());
  EXPECT_EQ(c.UserVersion(), 0);
  ASSERT_TRUE(c.SetUserVersion(8));
  c.Close();
  // Forces a fresh open, so that 8 is read back from the file and not from the handle that set it.
  SqlConnection::ReleaseCachedHandles();
  SqlConnection d(file, kKey);
  ASSERT_TRUE(d.Connect());
  EXPECT_EQ(d.UserVersion(), 8);
  EXPECT_EQ(d.ColumnNames("T"), (std::vector<std::string>{"Id", "Name", "Num", "Val", "Data"}));
  EXPECT_TRUE(d.ColumnNames("Nope").empty());
}

TEST(SqlConnectionTest, OneCachedHandlePerFileAndThread) {
  auto file = NewDatabase();
  SqlConnection::ReleaseCachedHandles();
  for (int i = 0; i < 3; ++i) {
    SqlConnection c(file, kKey);
    // Each connection gives its handle back at the end of the loop body, even without Close, and
    // the next one takes it, so three connects leave one handle.
    ASSERT_TRUE(c.Connect());
  }
  EXPECT_EQ(SqlConnection::CachedHandleCount(), 1);
  int otherThreadCount = -1;
  // The cache belongs to the thread: the worker opens a handle of its own and counts 1, while this
  // thread's count stays 1. The join comes first so that otherThreadCount is written before it is
  // read.
  std::thread([&] {
    SqlConnection c(file, kKey);
    c.Connect();
    otherThreadCount = SqlConnection::CachedHandleCount();
  }).join();
  EXPECT_EQ(otherThreadCount, 1);
  EXPECT_EQ(SqlConnection::CachedHandleCount(), 1);
  SqlConnection::ReleaseCachedHandles(file);
  EXPECT_EQ(SqlConnection::CachedHandleCount(), 0);
}

TEST(SqlConnectionTest, ReplacedFileIsOpenedAfresh) {
  auto file = NewDatabase();
  {
    SqlConnection c(file, kKey);
    ASSERT_TRUE(c.Connect());
    ASSERT_TRUE(c.Execute("INSERT INTO T (Id) VALUES ('old file')"));
  }
  std::filesystem::remove(file);
  {
    SqlConnection c(file, kKey);
    EXPECT_FALSE(c.Connect());  // gone: the cached handle does not pretend otherwise
    ASSERT_TRUE(c.Create());
    EXPECT_FALSE(c.TableExists("T"));
  }
}

TEST(SqlConnectionTest, TwoConnectionsOnOneThreadShareTheTransactionOfItsOwner) {
  auto file = NewDatabase();
  SqlConnection writer(file, kKey);
  ASSERT_TRUE(writer.Connect());
  ASSERT_TRUE(writer.Begin());
  ASSERT_TRUE(writer.Execute("INSERT INTO T (Id) VALUES ('w')"));
  {
    SqlConnection reader(file, kKey);
    ASSERT_TRUE(reader.Connect());
    // The row is not committed yet; it is visible because both connections use this thread's one
    // handle.
    EXPECT_EQ(reader.Select("SELECT * FROM T")->RecordCount(), 1);
    reader.Close();  // not the owner: the writer's transaction stays open
  }
  EXPECT_TRUE(writer.InTransaction());
  EXPECT_TRUE(writer.Commit());
}

TEST(SqlConnectionTest, OpeningWaitsWhileAnotherThreadHoldsTheFile) {
  auto file = NewDatabase();
  SqlConnection::ReleaseCachedHandles();
  std::promise<void> locked;
  std::thread holder([&] {
    SqlConnection c(file, kKey);
    // The checks here are EXPECT: an ASSERT would leave the lambda before set_value, and the main
    // thread would wait forever.
    EXPECT_TRUE(c.Connect());
    EXPECT_TRUE(c.Execute("BEGIN EXCLUSIVE"));
    EXPECT_TRUE(c.Execute("INSERT INTO T (Id) VALUES ('written')"));
    // Signalled only once the lock is held; otherwise the main thread could connect first and
    // never have to wait.
    locked.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(c.Execute("COMMIT"));
  });
  locked.get_future().wait();
  // A fresh handle on this thread: its key check is the first read and meets the lock.
  SqlConnection c(file, kKey);
  EXPECT_TRUE(c.Connect()) << c.ErrorMessage();
  holder.join();
  auto rs = c.Select("SELECT * FROM T");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->RecordCount(), 1);
}

TEST(SqlConnectionTest, AConnectionClosedOnAnotherThreadLeavesItsHandleToItsOwnThread) {
  auto file = NewDatabase();
  auto opened = SqlConnection::Make(file, kKey);
  ASSERT_TRUE(opened->Connect());
  std::promise<void> begun, checked;
  std::thread other([&] {
    // The handle must not move into this thread's cache, or the writer below could run on the
    // handle of the main thread.
    opened->Close();  // by mistake on a thread that did not open it
    SqlConnection writer(file, kKey);
    EXPECT_TRUE(writer.Connect());
    EXPECT_TRUE(writer.Begin());
    EXPECT_TRUE(writer.Execute("INSERT INTO T (Id) VALUES ('other thread')"));
    begun.set_value();
    checked.get_future().wait();
    writer.Rollback();
  });
  begun.get_future().wait();
  // This thread's handle is not the one the other thread's transaction runs on.
  SqlConnection reader(file, kKey);
  EXPECT_TRUE(reader.Connect());
  EXPECT_FALSE(reader.InTransaction());
  // Must come before join, because the worker waits for it before it rolls back and ends.
  checked.set_value();
  other.join();
}
