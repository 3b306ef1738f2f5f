#pragma once
// Watches the project images that were sent to the external editor and re-imports each one
// once the editor has saved its file. A timer checks the list every 10 seconds. A file
// counts as changed when its modification date differs from the one the record keeps; it
// is re-read only once its date and size have stayed the same over two checks in a row, so
// a file the editor is still writing is never read half done. A version of a file that
// fails to re-import several times is given up; a later save (another date or size) is
// tried again. An image that no longer belongs to the open project leaves the list
// unread, so its deleted row is never written back.
//
// After a check that re-imported at least one image, one image-edited-complete event is
// queued on the event bus. One watcher lives for the whole run of the application, which
// makes it through Create. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/EventObject.h"
#include "images/Image.h"
#include "platform/Timer.h"
#include "shell/IImageWatcher.h"

class ImageWatcher final : public IImageWatcher, public std::enable_shared_from_this<ImageWatcher> {
 public:
  static constexpr int kPeriodMs = 10000;  // between two checks
  // Failed re-imports of one version of a file before the watcher gives up on that version.
  static constexpr int kMaxFailures = 3;

  // With singleEvent an image leaves the list after its first re-import; otherwise it stays
  // and every later save is taken in too. With listenForUnloading the list is emptied
  // whenever a project is unloaded. The timer runs from then on.
  static std::shared_ptr<ImageWatcher> Create(bool singleEvent, bool listenForUnloading);
  ImageWatcher(const ImageWatcher&) = delete;
  ImageWatcher& operator=(const ImageWatcher&) = delete;

  // Appends the image; the same image may stand in the list more than once. Anything but
  // an image record is ignored.
  void AddImage(const PersistentObjectPtr& image) override;
  void AddImage(const ImagePtr& image);
  void RemoveImage(const Guid& id) override;
  // One check of the whole list (the timer's action).
  void CheckForUpdates();
  void ClearWatchList();

  // The watched images, in the order they were added.
  std::vector<ImagePtr> WatchList() const;

 private:
  // What a check saw of a file.
  struct FileState {
    std::optional<std::chrono::system_clock::time_point> modified;
    std::uint64_t size = 0;
    bool operator==(const FileState&) const = default;
  };
  struct Entry {
    ImagePtr image;
    std::optional<FileState> changedState;  // the changed file as the last check saw it
    int failures = 0;                       // failed re-imports of that state
    bool gaveUp = false;                    // that state is not tried again
  };

  explicit ImageWatcher(bool singleEvent);
  void Start(bool listenForUnloading);
  void OnProjectUnloading(const EventObjectPtr& event);
  // Whether the entry leaves the list; sets reimported after a successful re-import.
  bool CheckEntry(Entry& entry, bool& reimported);

  bool mSingleEvent = true;             // drop an image after its first re-import
  std::vector<Entry> mWatchList;        // oldest first
  std::unique_ptr<plat::Timer> mTimer;  // the 10-second poll
};
