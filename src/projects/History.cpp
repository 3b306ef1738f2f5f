#include "projects/History.h"

#include <chrono>
#include <limits>
#include <optional>
#include <thread>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "persistence/PersistenceManager.h"
#include "platform/NoCase.h"
#include "platform/Threads.h"

namespace {

// The save thread's name, which the lock's messages carry, and the sender of its own.
constexpr const char* kThreadName = "BackgroundSaveThread";

std::int64_t steadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The loaded project database's file for project objects; empty for the application
// database and when no project database is loaded.
std::filesystem::path loadedDatabaseFile(const PersistentObject& object) {
  if (!object.ProjectDb) return {};
  auto databases = PersistenceManager::Databases();
  if (!databases) return {};
  try {
    SqlConnectionPtr db = databases->ProjectDb();
    return db ? db->DatabaseFile() : std::filesystem::path();
  } catch (const FException&) {
    return {};
  }
}

}  // namespace

// One frozen copy on its way to its database. The thread and the main thread share only
// the flags and the copy's hand-over, under the mutex.
struct History::BackgroundSave {
  PersistentObjectPtr mCopy;  // frozen on the main thread; only the thread touches it while it runs
  std::filesystem::path mDatabaseFile;  // where the copy belongs
  bool mProjectObject = true;           // belongs to a project database
  History::DatabaseFileOf mDatabaseFileOf;
  std::chrono::milliseconds mRetryInterval{20};
  int mTries = 50;
  std::atomic<bool> mStop{false};
  std::atomic<bool> mDone{false};
  bool mSaved = false;  // set by the thread before mDone
  std::thread mThread;

  // Still the loaded database: a copy is never written into another project's file.
  bool BoundDatabaseLoaded() const {
    return !mProjectObject || (!mDatabaseFile.empty() && mDatabaseFileOf(*mCopy) == mDatabaseFile);
  }

  void Run() {
    plat::Threads::SetCurrentName(kThreadName);
    for (int attempt = 0; attempt < mTries && !mStop.load(); ++attempt) {
      if (!BoundDatabaseLoaded()) break;
      // A busy lock is logged on the last try only: one line for a save that gave up.
      std::optional<SimpleLock::QuietTries> quiet;
      if (attempt + 1 < mTries) quiet.emplace();
      try {
        if (mCopy->Save(SaveOptions{SaveForm::Try, true})) {
          mSaved = true;
          break;
        }
      } catch (const std::exception& e) {
        Debug::Error(kThreadName, e.what());
        break;  // the transaction was rolled back; the copy stays unsaved
      }
      std::this_thread::sleep_for(mRetryInterval);
    }
    mDone.store(true);
  }
};

History& History::Instance() {
  static History history;
  return history;
}

History::History(Clock clock, DatabaseFileOf databaseFileOf)
    : mClock(clock ? std::move(clock) : Clock(steadyMicroseconds)),
      mDatabaseFileOf(databaseFileOf ? std::move(databaseFileOf)
                                     : DatabaseFileOf(loadedDatabaseFile)) {}

History::~History() {
  for (auto& save : mSaves) {
    save->mStop.store(true);
    if (save->mThread.joinable()) save->mThread.join();
  }
}

void History::SetClock(Clock clock) {
  mClock = clock ? std::move(clock) : Clock(steadyMicroseconds);
}

double History::Now() const { return static_cast<double>(mClock()) / 1000.0; }

std::int32_t History::MillisecondsSinceLastSnapshot() const {
  const double elapsed = Now() - mLastSnapshotTime;
  if (elapsed >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(elapsed);
}

void History::TakeSnapshot(const std::string& changeKey) {
  if (!Subject) return;
  if (MillisecondsSinceLastSnapshot() < kCoalesceMs) return;
  if (!changeKey.empty() && plat::SameNoCase(changeKey, mLastChangeType)) return;
  if (mUndoState < 0) {
    // The state changes only once the snapshot exists: a failed one leaves the history as it was.
    auto snapshot = std::make_unique<HistorySnapshot>(Subject);
    mLastChangeType = changeKey;
    mLastSnapshotTime = Now();
    mSnapshots.push_back(std::move(snapshot));
    return;
  }
  mLastChangeType = changeKey;
  mLastSnapshotTime = Now();
  while (static_cast<std::int32_t>(mSnapshots.size()) - 1 > mUndoState) mSnapshots.pop_back();
  mUndoState = -1;
}

void History::Undo() {
  if (mUndoState == 0 || mSnapshots.empty() || !Subject) return;
  const std::int32_t last = static_cast<std::int32_t>(mSnapshots.size()) - 1;
  const std::int32_t target = mUndoState < 0 ? last : mUndoState - 1;
  HistorySnapshot& point = *mSnapshots[static_cast<std::size_t>(target)];
  if (!point.Holds(*Subject)) return;
  if (mUndoState < 0) {
    auto newest = std::make_unique<HistorySnapshot>(Subject);
    mSnapshots.push_back(std::move(newest));
  }
  mUndoState = target;
  point.Rollback(Subject);
  mLastChangeType.clear();
}

void History::Redo() {
  if (mUndoState < 0 || !Subject) return;
  const std::int32_t target = mUndoState + 1;
  HistorySnapshot& point = *mSnapshots[static_cast<std::size_t>(target)];
  if (!point.Holds(*Subject)) return;
  mUndoState = target;
  point.Rollback(Subject);
  mLastChangeType.clear();
  if (mUndoState == static_cast<std::int32_t>(mSnapshots.size()) - 1) {
    mUndoState = -1;
    mSnapshots.pop_back();
  }
}

void History::Reset(PersistentObjectPtr subject, bool saveOld) {
  if (saveOld && !mSnapshots.empty() && Subject) StartBackgroundSave(Subject);
  Clear();
  Subject = std::move(subject);
}

void History::Clear() {
  while (!mSnapshots.empty()) mSnapshots.pop_back();
  mLastChangeType.clear();
  mUndoState = -1;
}

void History::StartBackgroundSave(const PersistentObjectPtr& subject) {
  ReapFinishedSaves();
  auto save = std::make_shared<BackgroundSave>();
  save->mCopy = HistorySnapshot::FrozenCopy(subject);
  save->mProjectObject = subject->ProjectDb;
  save->mDatabaseFileOf = mDatabaseFileOf;
  save->mDatabaseFile = mDatabaseFileOf(*subject);
  save->mRetryInterval = mRetryInterval;
  save->mTries = mTries;
  if (save->mProjectObject && save->mDatabaseFile.empty()) {
    Debug::Info(kThreadName, "No project database loaded, nothing saved");
    return;
  }
  BackgroundSave* running = save.get();
  save->mThread = std::thread([running] { running->Run(); });
  mSaves.push_back(std::move(save));
}

void History::ReapFinishedSaves() {
  for (auto it = mSaves.begin(); it != mSaves.end();) {
    BackgroundSave& save = **it;
    if (save.mDone.load() && save.mSaved) {
      save.mThread.join();
      it = mSaves.erase(it);
    } else {
      ++it;
    }
  }
}

void History::FinishBackgroundSaves() {
  for (auto& save : mSaves) {
    save->mStop.store(true);
    if (save->mThread.joinable()) save->mThread.join();
  }
  for (auto& save : mSaves) {
    if (save->mSaved) continue;
    if (!save->BoundDatabaseLoaded()) {
      Debug::Error(kThreadName, "The database of an unsaved edit is no longer loaded");
      continue;
    }
    try {
      save->mCopy->Save(SaveOptions{SaveForm::Wait, true});
    } catch (const std::exception& e) {
      Debug::Error(kThreadName, e.what());
    }
  }
  mSaves.clear();
}

std::size_t History::PendingBackgroundSaves() const {
  std::size_t pending = 0;
  for (const auto& save : mSaves)
    if (!save->mDone.load() || !save->mSaved) ++pending;
  return pending;
}

std::size_t History::RunningBackgroundSaves() const {
  std::size_t running = 0;
  for (const auto& save : mSaves)
    if (!save->mDone.load()) ++running;
  return running;
}
