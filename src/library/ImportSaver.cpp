#include "library/ImportSaver.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <string>

#include "foundation/Debug.h"
#include "persistence/PersistentObject.h"
#include "platform/Threads.h"
#include "shell/UserSave.h"

namespace {

constexpr const char* kSender = "ImportSaver";

// Logs a failure of the thread. Writing the log needs memory; should even that fail, the
// fixed text goes to the standard error stream, so that the line is never lost silently.
void note(const char* what, const char* detail = "") noexcept {
  try {
    Debug::Error(kSender, std::string(what) + detail);
  } catch (...) {
    std::fputs(kSender, stderr);
    std::fputs(": ", stderr);
    std::fputs(what, stderr);
    std::fputs("\n", stderr);
  }
}

void markAll(std::vector<ImportSaver::Saved>& group, ImportSaver::Outcome outcome) noexcept {
  for (ImportSaver::Saved& saved : group) saved.mOutcome = outcome;
}

}  // namespace

struct ImportSaver::Shared {
  mutable std::mutex lock;          // guards everything below
  std::condition_variable changed;  // a group came, was stored, or the end was asked for
  // Handed over, in order, each image's outcome Failed until the thread marks it; the first
  // `done` have their outcomes. The window appends and takes done groups from the front;
  // the thread works on groups[done], which neither moves.
  std::deque<std::vector<Saved>> groups;
  std::size_t done = 0;
  bool stopping = false;  // end once nothing waits
  bool ended = false;     // the thread is gone: whatever was not done stays Failed

  bool IdleLocked() const { return ended || done == groups.size(); }
};

ImportSaver::ImportSaver() : mShared(std::make_shared<Shared>()) {
  mThread = std::thread([shared = mShared] { Run(shared); });
}

ImportSaver::~ImportSaver() {
  {
    std::lock_guard<std::mutex> guard(mShared->lock);
    mShared->stopping = true;
  }
  mShared->changed.notify_all();
  mThread.join();
}

void ImportSaver::Store(Group group) {
  if (group.empty()) return;
  // Made here, so that the thread needs no memory to say what became of each image.
  std::vector<Saved> saved;
  saved.reserve(group.size());
  for (auto& [file, record] : group)
    saved.push_back({std::move(file), std::move(record), Outcome::Failed, nullptr});
  {
    std::lock_guard<std::mutex> guard(mShared->lock);
    mShared->groups.push_back(std::move(saved));
  }
  mShared->changed.notify_all();
}

std::vector<ImportSaver::Saved> ImportSaver::TakeOutcomes() {
  std::lock_guard<std::mutex> guard(mShared->lock);
  Shared& shared = *mShared;
  const std::size_t done = shared.ended ? shared.groups.size() : shared.done;
  std::vector<Saved> taken;
  for (std::size_t i = 0; i < done; ++i) {
    std::vector<Saved>& group = shared.groups.front();
    taken.insert(taken.end(), std::make_move_iterator(group.begin()),
                 std::make_move_iterator(group.end()));
    shared.groups.pop_front();
  }
  shared.done -= std::min(shared.done, done);
  return taken;
}

bool ImportSaver::Idle() const {
  std::lock_guard<std::mutex> guard(mShared->lock);
  return mShared->IdleLocked();
}

void ImportSaver::Finish() {
  std::unique_lock<std::mutex> guard(mShared->lock);
  mShared->changed.wait(guard, [this] { return mShared->IdleLocked(); });
}

void ImportSaver::Run(const std::shared_ptr<Shared>& shared) noexcept {
  try {
    plat::Threads::SetCurrentName(kSender);
  } catch (...) {
    // Only the name in the log is lost.
  }
  try {
    StoreGroups(*shared);
    return;
  } catch (...) {
    note("The save thread stopped; the images it did not store are reported not imported");
  }
  // The window waits for every outcome: it gets them, Failed where nothing was stored. The
  // lock and the wake-up are all that is left, and a wake-up cannot fail.
  try {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->ended = true;
  } catch (...) {
    shared->ended = true;  // the lock itself failed: no other thread can be in it either
  }
  shared->changed.notify_all();
}

void ImportSaver::StoreGroups(Shared& shared) {
  bool diskFull = false;  // only this thread reads or sets it
  std::unique_lock<std::mutex> guard(shared.lock);
  for (;;) {
    shared.changed.wait(guard,
                        [&] { return shared.stopping || shared.done < shared.groups.size(); });
    // Everything handed over is stored before the thread ends.
    if (shared.done == shared.groups.size()) return;
    std::vector<Saved>& group = shared.groups[shared.done];
    guard.unlock();
    StoreGroup(group, diskFull);
    guard.lock();
    // The outcomes hold the records: the last reference to a record goes on the main
    // thread, where a record is released, never here.
    ++shared.done;
    shared.changed.notify_all();
  }
}

void ImportSaver::StoreGroup(std::vector<Saved>& group, bool& diskFull) noexcept {
  // Every later write would fail as well.
  if (diskFull) return markAll(group, Outcome::NotStored);
  try {
    std::vector<PersistentObjectPtr> records;
    records.reserve(group.size());
    for (const Saved& saved : group) records.push_back(saved.mRecord);
    if (PersistentObject::SaveTogether(records)) return markAll(group, Outcome::Stored);
  } catch (const std::exception& failure) {
    // A full disk included: the images that fit one by one are still stored.
    note("Could not store the imported images together: ", failure.what());
  } catch (...) {
    note("Could not store the imported images together: an unknown error");
  }
  StoreOneByOne(group, diskFull);
}

void ImportSaver::StoreOneByOne(std::vector<Saved>& group, bool& diskFull) noexcept {
  for (Saved& saved : group) {
    if (diskFull) {
      saved.mOutcome = Outcome::NotStored;
      continue;
    }
    saved.mEarlierCopy = saved.mRecord->CachedCopy;
    const ImagePtr& record = saved.mRecord;
    try {
      saved.mOutcome = SaveOne(*saved.mFile, [&record] { return record->Save(); }, kSender);
    } catch (...) {
      saved.mOutcome = Outcome::Failed;  // the call itself could not be made
    }
    if (saved.mOutcome == Outcome::NotStored) diskFull = true;
  }
}

ImportSaver::Outcome ImportSaver::SaveOne(const plat::FolderItem& file,
                                          const std::function<bool()>& save,
                                          const char* sender) noexcept {
  try {
    return save() ? Outcome::Stored : Outcome::Failed;
  } catch (const std::exception& failure) {
    bool full = false;
    try {
      full = UserSave::IsDiskFull(failure);
      Debug::Error(sender, "Could not store " + file.NativePath() + ": " + failure.what());
    } catch (...) {
      note("Could not store an image, and could not log which");
    }
    return full ? Outcome::NotStored : Outcome::Failed;
  } catch (...) {
    try {
      Debug::Error(sender, "Could not store " + file.NativePath() + ": an unknown error");
    } catch (...) {
      note("Could not store an image, and could not log which");
    }
    return Outcome::Failed;
  }
}
