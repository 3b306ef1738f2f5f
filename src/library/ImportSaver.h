#pragma once
// Stores the new images of an import on a thread of its own, so that the import window's
// ticks never wait for the database or the disk. The window hands over a group of records
// it made and showed as imported and goes on; the thread stores each group in one
// transaction, groups in the order handed over, and the window takes the outcomes on a
// later tick. A crash loses the groups not yet committed: the files stay, and a re-import
// of the folder brings them in.
//
// A group that cannot be stored together is stored again image by image, so that one bad
// record fails its file alone and, on a disk nearly full, every image that still fits is
// stored. Once a single image does not fit, the disk is full and nothing more is tried: that
// image and every one handed over after it come back as not stored.
//
// Threads: create, hand over, take and release on the main thread. The records handed over
// belong to the thread until their outcome is taken: the window keeps them out of every
// cache and touches nothing of them meanwhile. The outcomes are made on the main thread when
// a group is handed over, and the thread only marks them, so that no failure of its own
// (not even of memory) leaves the window without the outcome of an image; each says whether
// that very record was committed. The outcomes carry every reference the thread held, so a
// record is always released on the main thread, as records must be. The import is modal,
// so the project cannot change while the thread stores; the window waits for it (Finish)
// before it returns. Each record is stored once.

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "images/Image.h"
#include "platform/FolderItem.h"

class ImportSaver {
 public:
  enum class Outcome {
    Stored,     // committed
    Failed,     // its save failed (logged), or was never reached: the file's import failed
    NotStored,  // the disk was full: neither this image nor any handed over after it
  };
  struct Saved {
    plat::FolderItemPtr mFile;
    ImagePtr mRecord;
    Outcome mOutcome;
    // The record's cached copy from a group save that was rolled back, which its own save
    // replaced: records are released on the main thread only, so it travels along.
    PersistentObjectPtr mEarlierCopy;
  };
  using Group = std::vector<std::pair<plat::FolderItemPtr, ImagePtr>>;

  ImportSaver();
  // Finishes every group handed over, then ends the thread.
  ~ImportSaver();
  ImportSaver(const ImportSaver&) = delete;
  ImportSaver& operator=(const ImportSaver&) = delete;

  // Hands the group to the thread; an empty one is ignored.
  void Store(Group group);
  // The outcomes come in since the last call, in the order the images were handed over.
  std::vector<Saved> TakeOutcomes();
  // Every group handed over has its outcome (taken or not).
  bool Idle() const;
  // Waits until Idle.
  void Finish();

  // One image's save, run here: Stored when it returns true, NotStored when it raises for
  // a full disk, Failed when it returns false or raises anything else (the failure logged
  // under the sender, with the file's path).
  static Outcome SaveOne(const plat::FolderItem& file, const std::function<bool()>& save,
                         const char* sender) noexcept;

 private:
  struct Shared;
  // The thread's whole life; whatever goes wrong, it ends by telling the window.
  static void Run(const std::shared_ptr<Shared>& shared) noexcept;
  static void StoreGroups(Shared& shared);
  // Marks the group's outcomes; the disk is known full afterwards when it was.
  static void StoreGroup(std::vector<Saved>& group, bool& diskFull) noexcept;
  static void StoreOneByOne(std::vector<Saved>& group, bool& diskFull) noexcept;

  std::shared_ptr<Shared> mShared;  // the queue and the outcomes, shared with the thread
  std::thread mThread;
};
