#pragma once
// Reads the files of an import ahead of the window's ticks, on a few background tasks: the
// decode, the colour conversion, proxy and thumbnail, and the PNG bytes that the record's
// save will store. The proxy is kept as those bytes alone, its pixels let go on the task
// that made them (nothing shows it before the save, and the project lets it go after), so
// a record waiting for its save holds far less than its pixels would. The save of a
// record is then little more than its database write, and the window's ticks keep pace
// with the tasks.
//
// The window names, at the start, the files it will import, in the order it will take
// them, and takes each with Take on the main thread when its tick comes. Take never waits
// for a task: a file still being read is taken at a later tick. Only a few files beyond
// the next one taken are prepared at any time, so memory stays that of a few pictures
// however long the list. Files the window passes over are dropped when a later one is
// taken.
//
// Every file read ends in a result that Take hands over: its image, or why there is none.
// A reading that throws on a task (an allocation failing under the memory a large import
// takes) is tried once more on a task; a second throw fails the file with its reason. A
// reading that has not ended within the read deadline fails its file, and the task stuck
// in it is left to itself while a new one takes its place. When no task can be started at
// all (the process cannot make threads), the files fail with that reason. So the window
// never waits on a reader, and no file holds up the ones after it.
//
// The tasks touch only the files and what this class hands them: never the database, the
// event bus, or anything of the window. Create, use and release on the main thread.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "images/ImportedImage.h"
#include "platform/FolderItem.h"

class Task;

class ImportPreparer {
 public:
  using Prepared = ImportAttempt;
  // What reads a file on a task: Prepare, or a test's stand-in.
  using Reader = std::function<Prepared(const plat::FolderItem&)>;

  // How long the reading of one file may last before it fails: a 12 MP photograph takes
  // a fraction of a second, a very large one a few seconds on a busy machine.
  static constexpr std::chrono::milliseconds kReadDeadline{30'000};
  // How long the release waits for the files being read: a read finishes in a fraction of
  // a second, and a Cancel must not hold the window for a read that may never end. A read
  // that outlasts it goes on alone (the run's end stops and waits for the tasks).
  static constexpr std::chrono::milliseconds kReleaseWait{1'000};

  // Starts preparing the files, first in the vector first. workers below 1 counts as 1.
  explicit ImportPreparer(std::vector<plat::FolderItemPtr> plan, int workers = DefaultWorkers(),
                          Reader read = &Prepare,
                          std::chrono::milliseconds readDeadline = kReadDeadline);
  // Stops the tasks: a file being read is finished and dropped (waiting at most
  // kReleaseWait, or the read deadline if shorter); the rest is not read.
  ~ImportPreparer();
  ImportPreparer(const ImportPreparer&) = delete;
  ImportPreparer& operator=(const ImportPreparer&) = delete;

  // The file's import, as ImageHelper::AttemptImportToImage gives it with the display
  // profile and one retry, with the PNG bytes of proxy and thumbnail kept; none while a
  // task is still reading it or waits to (ask again at a later tick). A file not in the
  // plan, or already taken, fails.
  std::optional<Prepared> Take(const plat::FolderItem& file);

  // Waits, at most for the read deadline, until a task has read the file: a test's ticks
  // then each take one file, as the window's do while the readers keep ahead of them.
  void WaitUntilRead(const plat::FolderItem& file) const;

  // The files prepared or being read and not yet taken: at most Ahead().
  int InFlight() const;
  int Ahead() const;

  // What a file goes through, on whichever thread reads it.
  static Prepared Prepare(const plat::FolderItem& file);
  // As many readers as the processors this process may use less one for the main thread
  // and the save thread, at most four: each reader holds a few pictures of its file at
  // once, so the count bounds the import's memory as well: a card of 2,000 12 MP
  // photographs peaked at 432 MB with four readers and at 508 MB with five, which were only
  // a tenth faster, as the main and save threads set the pace.
  static int DefaultWorkers();

 private:
  struct Shared;
  struct Job;
  static void Work(const std::shared_ptr<Shared>& shared);
  // Reads the file into prepared; false, with the reason in prepared, when the reading threw.
  static bool ReadOnTask(const Reader& read, const plat::FolderItem& file, Prepared& prepared);
  // Starts one more task; false, with the reason, when its thread could not be made.
  bool StartWorker(std::string& failure);
  // The job's result, once the reading is over; none while it goes on within its deadline.
  // Called with the shared lock held through guard.
  std::optional<Prepared> Outcome(std::unique_lock<std::mutex>& guard, Job& job);

  std::shared_ptr<Shared> mShared;  // the plan and its results, shared with the tasks
  std::vector<std::shared_ptr<Task>> mTasks;
};
