#include "shell/Pictures.h"

#include <atomic>
#include <mutex>

#include "platform/Desktop.h"

namespace Pictures {

namespace {

// One picture's place in the cache. Once loaded, the picture never changes, so a loaded
// slot is read without taking its lock.
class Slot {
 public:
  explicit Slot(const char* file) : mFile(file) {}

  plat::PicturePtr Get() {
    if (mLoaded.load(std::memory_order_acquire)) return mPicture;
    std::lock_guard<std::mutex> guard(mMutex);
    if (!mLoaded.load(std::memory_order_relaxed)) {
      const auto folder = plat::Desktop::ResourcesFolder();
      if (folder.empty()) return nullptr;
      auto picture = plat::Picture::Load(QString::fromStdString((folder / mFile).string()));
      if (!picture || picture->IsNull()) return nullptr;
      mPicture = std::move(picture);
      mLoaded.store(true, std::memory_order_release);
    }
    return mPicture;
  }

 private:
  const char* mFile;                // file name in the resources folder
  std::mutex mMutex;                // guards the first load
  std::atomic<bool> mLoaded{false};  // mPicture holds the loaded picture
  plat::PicturePtr mPicture;        // the shared picture, set once
};

}  // namespace

#define KORVO_DEFINE_PICTURE(name, file) \
  plat::PicturePtr name() {              \
    static Slot slot(file);              \
    return slot.Get();                   \
  }
KORVO_BUILT_IN_PICTURES(KORVO_DEFINE_PICTURE)
#undef KORVO_DEFINE_PICTURE

std::vector<std::string> FileNames() {
  return {
#define KORVO_FILE_NAME(name, file) file,
      KORVO_BUILT_IN_PICTURES(KORVO_FILE_NAME)
#undef KORVO_FILE_NAME
  };
}

}  // namespace Pictures
