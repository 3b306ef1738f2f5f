#include "shell/DatabaseStart.h"

#include "database/DatabaseClasses.h"
#include "database/DatabaseManager.h"
#include "platform/Threads.h"

DatabaseStart::~DatabaseStart() {
  Join();
  SqlConnection::SetBeforeFirstOpen(nullptr);
  DatabaseManager::SetStartWait(nullptr);
}

void DatabaseStart::Begin() {
  Join();
  mFailure = nullptr;
  // The class registry is not guarded for writes: the database classes are registered
  // here, so that the worker and the main thread only read it.
  DatabaseClasses::Register();
  mWorker = std::thread([this] {
    plat::Threads::SetCurrentName("DatabaseStart");
    try {
      DatabaseManager::Instance();
    } catch (...) {
      mFailure = std::current_exception();
    }
    // Its cache ends with the thread: the handles go to the main thread instead.
    mHandles = SqlConnection::DetachIdleHandles();
  });
  SqlConnection::SetBeforeFirstOpen([this] { Join(); });
  DatabaseManager::SetStartWait([this] { Join(); });
}

void DatabaseStart::Finish() {
  Join();
  SqlConnection::SetBeforeFirstOpen(nullptr);
  DatabaseManager::SetStartWait(nullptr);
  if (mFailure) std::rethrow_exception(std::exchange(mFailure, nullptr));
}

void DatabaseStart::Join() {
  if (!mWorker.joinable()) return;
  mWorker.join();
  SqlConnection::AdoptHandles(std::exchange(mHandles, {}));
}
