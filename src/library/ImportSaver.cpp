#include "library/ImportSaver.h"

#include <condition_variable>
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

std::vector<ImportSaver::Saved> allAs(const ImportSaver::Group& group,
                                      ImportSaver::Outcome outcome) {
  std::vector<ImportSaver::Saved> saved;
  saved.reserve(group.size());
  for (const auto& [file, record] : group) saved.push_back({file, record, outcome, nullptr});
  return saved;
}

}  // namespace

struct ImportSaver::Shared {
  mutable std::mutex lock;          // guards everything below
  std::condition_variable changed;  // a group came, was stored, or the end was asked for
  std::deque<Group> waiting;        // handed over, not yet begun
  bool storing = false;             // the thread is on a group
  bool stopping = false;            // end once nothing waits
  std::vector<Saved> outcomes;      // not yet taken by the window

  bool IdleLocked() const { return waiting.empty() && !storing; }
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
  {
    std::lock_guard<std::mutex> guard(mShared->lock);
    mShared->waiting.push_back(std::move(group));
  }
  mShared->changed.notify_all();
}

std::vector<ImportSaver::Saved> ImportSaver::TakeOutcomes() {
  std::lock_guard<std::mutex> guard(mShared->lock);
  std::vector<Saved> taken;
  taken.swap(mShared->outcomes);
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

void ImportSaver::Run(const std::shared_ptr<Shared>& shared) {
  plat::Threads::SetCurrentName(kSender);
  bool diskFull = false;  // only this thread reads or sets it
  std::unique_lock<std::mutex> guard(shared->lock);
  for (;;) {
    shared->changed.wait(guard, [&] { return shared->stopping || !shared->waiting.empty(); });
    // Everything handed over is stored before the thread ends.
    if (shared->waiting.empty()) return;
    Group group = std::move(shared->waiting.front());
    shared->waiting.pop_front();
    shared->storing = true;
    guard.unlock();
    std::vector<Saved> saved;
    try {
      saved = StoreGroup(group, diskFull);
    } catch (...) {
      // Nothing may end the thread early: the window waits for every outcome.
      Debug::Error(kSender, "Storing " + std::to_string(group.size()) + " images failed");
      saved = allAs(group, Outcome::Failed);
    }
    // The outcomes hold the records now: the last reference to a record goes on the main
    // thread, where a record is released, never here.
    group.clear();
    guard.lock();
    shared->outcomes.insert(shared->outcomes.end(), std::make_move_iterator(saved.begin()),
                            std::make_move_iterator(saved.end()));
    saved.clear();
    shared->storing = false;
    shared->changed.notify_all();
  }
}

std::vector<ImportSaver::Saved> ImportSaver::StoreGroup(const Group& group, bool& diskFull) {
  // Every later write would fail as well.
  if (diskFull) return allAs(group, Outcome::NotStored);
  std::vector<PersistentObjectPtr> records;
  records.reserve(group.size());
  for (const auto& [file, record] : group) records.push_back(record);
  try {
    if (PersistentObject::SaveTogether(records)) return allAs(group, Outcome::Stored);
  } catch (const std::exception& failure) {
    Debug::Error(kSender, "Could not store " + std::to_string(group.size()) +
                              " imported images together: " + failure.what());
    if (UserSave::IsDiskFull(failure)) {
      diskFull = true;
      return allAs(group, Outcome::NotStored);
    }
  }
  return StoreOneByOne(group, diskFull);
}

std::vector<ImportSaver::Saved> ImportSaver::StoreOneByOne(const Group& group, bool& diskFull) {
  std::vector<Saved> saved;
  saved.reserve(group.size());
  for (const auto& [file, record] : group) {
    PersistentObjectPtr earlier = record->CachedCopy;
    const Outcome outcome =
        diskFull ? Outcome::NotStored
                 : SaveOne(*file, [&record = record] { return record->Save(); }, kSender);
    if (outcome == Outcome::NotStored) diskFull = true;
    saved.push_back({file, record, outcome, std::move(earlier)});
  }
  return saved;
}

ImportSaver::Outcome ImportSaver::SaveOne(const plat::FolderItem& file,
                                          const std::function<bool()>& save, const char* sender) {
  try {
    return save() ? Outcome::Stored : Outcome::Failed;
  } catch (const std::exception& failure) {
    Debug::Error(sender, "Could not store " + file.NativePath() + ": " + failure.what());
    return UserSave::IsDiskFull(failure) ? Outcome::NotStored : Outcome::Failed;
  }
}
