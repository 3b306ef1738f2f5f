#pragma once
// Snapshot undo and redo over one subject (an album page, an album, a collage, a branding
// batch or a look). Every editing path calls TakeSnapshot with a change key just before it
// changes the model; module views choose the subject with Reset. Undo points live in
// memory only and have no cap.
//
// Coalescing: a snapshot is skipped when it comes within 100 ms of the last snapshot
// actually taken, or when its key is not empty and equals the last key (no case), so a
// drag, a slider move or a key repeat is one undo point.
//
// Saving the old subject: Reset with saveOld hands a frozen copy of the subject, made on
// the main thread, to a background thread; the main thread may go on editing the
// originals. The copy is bound to the database file that was loaded when it was made: it
// is saved only while that file is still the loaded one. The thread saves with the try
// form (never waiting for the main thread's lock) and retries a while when it saved nothing;
// FinishBackgroundSaves stops the threads and saves whatever they had not written yet on
// the main thread, so the project manager calls it before it unloads a project database.
//
// Threads: everything but the background save runs on the main thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/PersistentObject.h"
#include "projects/HistorySnapshot.h"

class History {
 public:
  // Microseconds of a monotonic clock; tests install a manual one.
  using Clock = std::function<std::int64_t()>;
  // Where a frozen copy belongs: the file of the loaded project database (empty for
  // objects of the application database, and when no project database is loaded).
  using DatabaseFileOf = std::function<std::filesystem::path(const PersistentObject&)>;

  static constexpr std::int32_t kCoalesceMs = 100;

  // The one history of the application.
  static History& Instance();

  explicit History(Clock clock = {}, DatabaseFileOf databaseFileOf = {});
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // --- the module's operations
  // Records an undo point of the subject before an edit, unless coalesced.
  void TakeSnapshot(const std::string& changeKey);
  // One undo point back; nothing at the oldest point, without points, or when the point
  // holds no state of the subject (a subject installed with another id).
  void Undo();
  // One undo point forward; nothing at the newest state.
  void Redo();
  // A new history for the subject (may be null); with saveOld, an old subject that was
  // edited since the last Reset or Clear is saved in the background.
  void Reset(PersistentObjectPtr subject, bool saveOld);
  // Drops every undo point; the subject stays.
  void Clear();
  // Ends a gesture (a release, a row press): the next snapshot is taken even when its key
  // equals the last one, so two drags of one item are two undo points. The 100 ms rule
  // still holds.
  void EndChangeGroup() { mLastChangeType.clear(); }
  // Tests drive the application's history by a clock of their own; an empty one puts the
  // steady clock back.
  void SetClock(Clock clock);

  // --- state
  // Callers may assign the subject directly; the history stays.
  PersistentObjectPtr Subject;
  const std::vector<std::unique_ptr<HistorySnapshot>>& Snapshots() const { return mSnapshots; }
  std::int32_t UndoState() const { return mUndoState; }
  const std::string& LastChangeType() const { return mLastChangeType; }
  double LastSnapshotTime() const { return mLastSnapshotTime; }
  // Milliseconds since the last snapshot taken; an interval too long for 32 bits reads as
  // the largest value, never as a short one.
  std::int32_t MillisecondsSinceLastSnapshot() const;

  // --- background saves
  // Stops the running saves, joins them and saves, on this thread with the waiting form,
  // every frozen copy they had not written while its database file is still loaded.
  // Copies of a database that is no longer loaded are dropped (logged).
  void FinishBackgroundSaves();
  // Background saves started whose copy is not written yet (running, or kept for
  // FinishBackgroundSaves).
  std::size_t PendingBackgroundSaves() const;
  // Background threads that have not ended yet.
  std::size_t RunningBackgroundSaves() const;
  // How long a background save waits between tries, and how often it tries; a copy still
  // unsaved after the last try waits for FinishBackgroundSaves.
  void SetRetries(std::chrono::milliseconds interval, int tries) {
    mRetryInterval = interval;
    mTries = tries;
  }

 private:
  struct BackgroundSave;
  double Now() const;
  void StartBackgroundSave(const PersistentObjectPtr& subject);
  void ReapFinishedSaves();

  Clock mClock;
  DatabaseFileOf mDatabaseFileOf;
  std::vector<std::unique_ptr<HistorySnapshot>> mSnapshots;  // oldest first
  std::int32_t mUndoState = -1;
  std::string mLastChangeType;
  double mLastSnapshotTime = 0;  // milliseconds
  std::chrono::milliseconds mRetryInterval{20};
  int mTries = 50;
  std::vector<std::shared_ptr<BackgroundSave>> mSaves;
};
