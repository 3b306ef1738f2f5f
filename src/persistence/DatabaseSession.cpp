#include "persistence/DatabaseSession.h"

#include "foundation/SimpleLock.h"

namespace {

SqlConnectionPtr Own(const SqlConnectionPtr& db) { return db ? db->NewConnection() : nullptr; }

}  // namespace

DatabaseSession::DatabaseSession(SimpleLock& lock, const SqlConnectionPtr& db) : mDb(Own(db)) {
  lock.Enter();
  mLock = &lock;
}

DatabaseSession::DatabaseSession(SimpleLock& lock,
                                 const std::function<SqlConnectionPtr()>& database) {
  lock.Enter();
  try {
    mDb = Own(database());
  } catch (...) {
    lock.Leave();
    throw;
  }
  mLock = &lock;
}

DatabaseSession::DatabaseSession(SqlConnectionPtr db) : mDb(std::move(db)) {}

DatabaseSession::DatabaseSession(SimpleLock& lock, const SqlConnectionPtr& own, Entered)
    : mLock(&lock), mDb(own) {}

std::unique_ptr<DatabaseSession> DatabaseSession::TryEnter(SimpleLock& lock,
                                                           const SqlConnectionPtr& db) {
  SqlConnectionPtr own = Own(db);
  if (!lock.TryEnter()) return nullptr;
  return std::unique_ptr<DatabaseSession>(new DatabaseSession(lock, own, Entered{}));
}

DatabaseSession::~DatabaseSession() {
  if (mOpened) mDb->Close();
  if (mLock) mLock->Leave();
}

bool DatabaseSession::Connect() {
  if (!mDb) return false;
  if (mDb->IsConnected()) return true;
  mOpened = mDb->Connect();
  return mOpened;
}
