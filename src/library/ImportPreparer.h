#pragma once
// Reads the files of an import ahead of the window's ticks, on a few background tasks: the
// decode, the colour conversion, proxy and thumbnail, and the PNG bytes that the record's
// save will store. The proxy is kept as those bytes alone, its pixels let go on the task
// that made them (nothing shows it before the save, and the project lets it go after), so
// a record waiting for its save holds far less than its pixels would. The save of a
// record is then little more than its database write, and the window's one file per tick
// keeps pace with the tasks.
//
// The window names, at the start, the files it will import, in the order it will take
// them, and takes each with Take on the main thread when its tick comes. Only a few files
// beyond the next one taken are prepared at any time, so memory stays that of a few
// pictures however long the list. A file taken before its turn was prepared, or not named
// in the plan, is read on the spot, exactly as the tasks would have read it. Files the
// window passes over are dropped when a later one is taken. A file whose reading threw on a
// task (an allocation failing under the memory a large import takes) is read on the spot as
// well, when its turn comes; what that read throws reaches the window.
//
// The tasks touch only the files and what this class hands them: never the database, the
// event bus, or anything of the window. Create, use and release on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "images/ImportedImage.h"
#include "platform/FolderItem.h"

class Task;

class ImportPreparer {
 public:
  using Prepared = std::optional<ImportedImage>;  // none: the file did not decode
  // What reads a file, on a task or on the spot: Prepare, or a test's stand-in.
  using Reader = std::function<Prepared(const plat::FolderItem&)>;

  // Starts preparing the files, first in the vector first. workers below 1 counts as 1.
  explicit ImportPreparer(std::vector<plat::FolderItemPtr> plan, int workers = DefaultWorkers(),
                          Reader read = &Prepare);
  // Stops the tasks: a file being read is finished and dropped; the rest is not read.
  ~ImportPreparer();
  ImportPreparer(const ImportPreparer&) = delete;
  ImportPreparer& operator=(const ImportPreparer&) = delete;

  // The file's import, as ImageHelper::ImportPictureToImageMBS gives it with the display
  // profile and one retry, with the PNG bytes of proxy and thumbnail kept. Waits for a task
  // that is reading it.
  Prepared Take(const plat::FolderItem& file);

  // The files prepared or being read and not yet taken: at most Ahead().
  int InFlight() const;
  int Ahead() const;

  // What a file goes through, on whichever thread reads it.
  static Prepared Prepare(const plat::FolderItem& file);
  // A few threads, leaving room for the main thread and the decoder's own helpers: half the
  // processors this process may use, at most six.
  static int DefaultWorkers();

 private:
  struct Shared;
  static void Work(const std::shared_ptr<Shared>& shared);
  // Reads the file into prepared; false, with nothing kept, when the reading threw.
  static bool ReadOnTask(const Reader& read, const plat::FolderItem& file, Prepared& prepared);

  std::shared_ptr<Shared> mShared;  // the plan and its results, shared with the tasks
  Reader mRead;                     // reads a file on the spot
  std::vector<std::shared_ptr<Task>> mTasks;
};
