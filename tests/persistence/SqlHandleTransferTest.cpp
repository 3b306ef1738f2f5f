/*
 * Checks that an open handle can move from the thread that opened it to another one. A worker
 * connects, closes and detaches its idle handles, and the main thread adopts them, either directly
 * or from the hook that runs before the first open. A mark in a temporary table shows which handle
 * a connection was given. Cache and hook are static state, so the fixture clears them after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "common/TestSupport.h"
#include "persistence/SqlConnection.h"

namespace fs = std::filesystem;

namespace {

// A temporary table lives in one handle only: reading it proves which handle a
// connection got.
void markHandle(SqlConnection& db) {
  ASSERT_TRUE(db.Execute("CREATE TEMP TABLE Mark (x INTEGER)"));
}
bool sameHandleAsMarked(SqlConnection& db) { return db.Select("SELECT x FROM Mark") != nullptr; }

class HandleTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = testsupport::FreshFolder("transfer") / "shared.db";
    SqlConnection db(file, "");
    ASSERT_TRUE(db.Create());
    db.Close();
    SqlConnection::ReleaseCachedHandles();
  }
  void TearDown() override {
    // The hook captures locals of a test, so it must not outlive that test.
    SqlConnection::SetBeforeFirstOpen(nullptr);
    SqlConnection::ReleaseCachedHandles();
  }

  // Opens the file on a worker, marks the handle and detaches the worker's handles.
  SqlConnection::HandleList openOnWorker() {
    SqlConnection::HandleList handles;
    std::thread worker([&] {
      SqlConnection db(file, "");
      ASSERT_TRUE(db.Connect());
      markHandle(db);
      // Close comes first, because a handle still in use is not detached.
      db.Close();
      handles = SqlConnection::DetachIdleHandles();
      EXPECT_EQ(SqlConnection::CachedHandleCount(), 0);
    });
    worker.join();
    return handles;
  }

  fs::path file;
};

}  // namespace

TEST_F(HandleTransferTest, AdoptedHandleServesTheNextConnectOfItsFile) {
  SqlConnection::AdoptHandles(openOnWorker());
  EXPECT_EQ(SqlConnection::CachedHandleCount(), 1);
  SqlConnection db(file, "");
  ASSERT_TRUE(db.Connect());
  EXPECT_TRUE(sameHandleAsMarked(db));
  db.Close();
}

TEST_F(HandleTransferTest, HookRunsOnceBeforeTheFirstOpenAndItsAdoptedHandleIsTaken) {
  int runs = 0;
  SqlConnection::SetBeforeFirstOpen([&] {
    ++runs;
    // openOnWorker connects as well while the hook runs, and the count of 1 below shows that this
    // does not start the hook again.
    SqlConnection::AdoptHandles(openOnWorker());
  });
  SqlConnection first(file, "");
  ASSERT_TRUE(first.Connect());
  EXPECT_TRUE(sameHandleAsMarked(first));  // no second open of the file
  first.Close();
  // Another file opens normally, without the hook.
  SqlConnection other(testsupport::FreshFolder("transfer-other") / "other.db", "");
  ASSERT_TRUE(other.Create());
  other.Close();
  EXPECT_EQ(runs, 1);
}

TEST_F(HandleTransferTest, HandleInUseStaysWithItsThread) {
  std::thread worker([&] {
    SqlConnection busy(file, "");
    ASSERT_TRUE(busy.Connect());
    EXPECT_TRUE(SqlConnection::DetachIdleHandles().empty());
    EXPECT_EQ(SqlConnection::CachedHandleCount(), 1);
    busy.Close();
  });
  worker.join();
}
