/*
 * Polls the files behind the watched images and re-reads an image once its file has changed and
 * settled. Each timer tick runs CheckForUpdates, which hands the entries one by one to CheckEntry;
 * that returns true when the entry is to be erased and reports a re-import through a flag shared
 * by the whole pass. What an entry remembers of its file carries over between ticks, so a change
 * needs at least two of them before it is read.
 */
#include "library/ImageWatcher.h"

#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "foundation/Extensions.h"
#include "foundation/events/ImageEditedCompleteEvent.h"
#include "persistence/Date.h"
#include "platform/FolderItem.h"
#include "projects/ProjectManager.h"

namespace {

constexpr const char* kSender = "ImageWatcher";

std::optional<Date> dateOf(const std::optional<std::chrono::system_clock::time_point>& moment) {
  return moment ? std::optional<Date>(Date::FromLocalTime(*moment)) : std::nullopt;
}

bool isImage(const ImagePtr& image, const Guid& id) {
  return image && image->Id && *image->Id == id;
}

// Whether the open project still holds the image: a deleted one is never re-read, since
// its re-read would save the record and so write its row back.
bool inOpenProject(const Image& image) {
  return image.Id && ProjectManager::Instance()->GetImage(*image.Id) != nullptr;
}

}  // namespace

// Start runs only once a shared pointer owns the watcher: inside the constructor weak_from_this
// would give an empty pointer, and the timer's action would then never reach CheckForUpdates.
std::shared_ptr<ImageWatcher> ImageWatcher::Create(bool singleEvent, bool listenForUnloading) {
  std::shared_ptr<ImageWatcher> watcher(new ImageWatcher(singleEvent));
  watcher->Start(listenForUnloading);
  return watcher;
}

ImageWatcher::ImageWatcher(bool singleEvent) : mSingleEvent(singleEvent) {}

void ImageWatcher::Start(bool listenForUnloading) {
  // The watcher owns the timer, so an action holding a shared pointer to the watcher would keep
  // both alive for good.
  std::weak_ptr<ImageWatcher> self = weak_from_this();
  if (listenForUnloading) {
    AppServices::GetEventManager()->AddEventListener(
        EventListener::Create(EventCode::ProjectUnloading,
                              EventDelegate::Of<&ImageWatcher::OnProjectUnloading>(self), self),
        false);
  }
  mTimer = plat::TimerService::Instance().CreateTimer();
  mTimer->Action = [self] {
    if (auto watcher = self.lock()) watcher->CheckForUpdates();
  };
  mTimer->Start(kPeriodMs, true);
}

void ImageWatcher::AddImage(const PersistentObjectPtr& image) {
  if (auto record = std::dynamic_pointer_cast<Image>(image)) AddImage(record);
}

// A null image is taken in here too; the next check drops it.
void ImageWatcher::AddImage(const ImagePtr& image) { mWatchList.push_back({image, {}, 0, false}); }

void ImageWatcher::RemoveImage(const Guid& id) {
  std::erase_if(mWatchList, [&](const Entry& entry) { return isImage(entry.image, id); });
}

void ImageWatcher::ClearWatchList() { mWatchList.clear(); }

void ImageWatcher::OnProjectUnloading(const EventObjectPtr&) { ClearWatchList(); }

std::vector<ImagePtr> ImageWatcher::WatchList() const {
  std::vector<ImagePtr> images;
  for (const Entry& entry : mWatchList) images.push_back(entry.image);
  return images;
}

void ImageWatcher::CheckForUpdates() {
  bool reimported = false;
  // From the last entry down, so that removing one leaves the others in place.
  for (size_t n = mWatchList.size(); n-- > 0;) {
    if (CheckEntry(mWatchList[n], reimported))
      mWatchList.erase(mWatchList.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (reimported)
    AppServices::GetEventManager()->FireAsync(std::make_shared<ImageEditedCompleteEvent>());
}

bool ImageWatcher::CheckEntry(Entry& entry, bool& reimported) {
  if (!entry.image || !inOpenProject(*entry.image)) return true;
  const std::string path = entry.image->FolderPath();
  if (!Extensions::CheckPath(path)) return true;
  const plat::FolderItem file(path);
  const FileState seen{file.ModificationDate(), file.Length()};
  // Two missing dates compare equal, so a file without a date counts as unchanged when the record
  // has none either.
  if (dateOf(seen.modified) == entry.image->LastModified()) {
    entry.changedState.reset();
    entry.gaveUp = false;
    return false;
  }
  // The editor may still be writing: take the file only when it looks as it did last time.
  // Another date or size is a new version, which is tried afresh.
  if (entry.changedState != seen) {
    // A first sighting also lands here, since an empty changedState differs from every seen state.
    // A version first seen at check 1 that then fails at checks 2, 3 and 4 is given up at check 4.
    entry.changedState = seen;
    entry.failures = 0;
    entry.gaveUp = false;
    return false;
  }
  if (entry.gaveUp) return false;
  if (entry.image->UpdateFromFile(file)) {
    entry.changedState.reset();
    entry.failures = 0;
    reimported = true;
    return mSingleEvent;
  }
  if (++entry.failures < kMaxFailures) return false;
  entry.gaveUp = true;
  Debug::Info(kSender, "Gave up re-reading " + path + " after " + std::to_string(kMaxFailures) +
                           " failed attempts.");
  return false;
}
