// A session gives its lock and its connection back on every exit, and never closes a
// connection that it did not open.

#include <gtest/gtest.h>

#include "TestDatabases.h"
#include "foundation/FException.h"
#include "persistence/DatabaseSession.h"

namespace {

class DatabaseSessionTest : public PersistenceTest {
 protected:
  SimpleLock& Lock() { return mDb->ProjDbLock(); }
  SqlConnectionPtr Shared() { return mDb->ProjectDb(); }
};

TEST_F(DatabaseSessionTest, ALockedSessionWorksOnAConnectionOfItsOwnAndGivesBothBack) {
  SqlConnectionPtr shared = Shared();
  // Declared outside the block so that the connection outlives the session. While this pointer
  // holds it, the disconnected state checked at the end must come from the session closing it, not
  // from the last reference going away.
  SqlConnectionPtr seen;
  {
    DatabaseSession session(Lock(), shared);
    EXPECT_TRUE(Lock().Locked());
    ASSERT_TRUE(session.Connect());
    seen = session.Db();
    EXPECT_NE(seen, shared);  // another thread's use of the shared object is left alone
    EXPECT_FALSE(shared->IsConnected());
  }
  EXPECT_FALSE(Lock().Locked());
  EXPECT_FALSE(seen->IsConnected());
}

TEST_F(DatabaseSessionTest, TheLockIsFreeAfterEveryWayOut) {
  struct Case {
    const char* how;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"making the connection raises",
       [&] {
         // This form takes a callable that makes the connection. When a constructor throws, the
         // object's own destructor does not run, so the lock must be given back some other way.
         DatabaseSession session(Lock(),
                                 [&]() -> SqlConnectionPtr { throw FException("no file"); });
       }},
      {"the work raises",
       [&] {
         DatabaseSession session(Lock(), Shared());
         session.Connect();
         throw FException("work failed");
       }},
      {"there is no database",
       [&] {
         // With a null connection Connect() returns false and raises nothing, and the lock is
         // still released.
         DatabaseSession session(Lock(), SqlConnectionPtr());
         EXPECT_FALSE(session.Connect());
       }},
  };
  for (const Case& c : cases) {
    // The first two cases end in an FException, which is swallowed here so that the lock can be
    // checked after every case.
    try {
      c.run();
    } catch (const FException&) {
    }
    EXPECT_FALSE(Lock().Locked()) << c.how;
  }
}

TEST_F(DatabaseSessionTest, TheTryFormNeverTakesAHeldLock) {
  // The same thread holds the lock, and TryEnter still returns null: it neither waits nor enters a
  // second time.
  Lock().Enter();
  EXPECT_EQ(DatabaseSession::TryEnter(Lock(), Shared()), nullptr);
  EXPECT_TRUE(Lock().Locked());  // still the other holder's
  Lock().Leave();
  {
    auto session = DatabaseSession::TryEnter(Lock(), Shared());
    ASSERT_TRUE(session);
    EXPECT_TRUE(Lock().Locked());
  }
  EXPECT_FALSE(Lock().Locked());
}

TEST_F(DatabaseSessionTest, AnUnlockedSessionClosesOnlyWhatItOpened) {
  // This connection is already open when the session gets it, so Connect() succeeds without
  // opening anything and the session must leave it open.
  SqlConnectionPtr open = TestDatabases::Open(ProjectFile());
  {
    DatabaseSession session(open);
    EXPECT_TRUE(session.Connect());
  }
  EXPECT_TRUE(open->IsConnected());  // the caller's, still in use

  // Shared() hands over a connection that is not yet open, so here the session opens it and has to
  // close it.
  SqlConnectionPtr closed = Shared();
  {
    DatabaseSession session(closed);
    EXPECT_TRUE(session.Connect());
  }
  EXPECT_FALSE(closed->IsConnected());
  EXPECT_FALSE(Lock().Locked());
}

}  // namespace
