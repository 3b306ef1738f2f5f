#include "shell/Pictures.h"

#include <atomic>
#include <mutex>

#include "platform/Desktop.h"

namespace Pictures {

namespace {

// Bumped by ForgetLoaded: a slot loaded in an earlier generation loads again.
std::atomic<unsigned> gGeneration{1};

// One picture's place in the cache. Once loaded, the picture never changes, so a loaded
// slot is read without taking its lock.
class Slot {
 public:
  explicit Slot(const char* file) : mFile(file) {}

  plat::PicturePtr Get() {
    const unsigned generation = gGeneration.load(std::memory_order_acquire);
    if (mLoaded.load(std::memory_order_acquire) == generation) return mPicture;
    std::lock_guard<std::mutex> guard(mMutex);
    if (mLoaded.load(std::memory_order_relaxed) != generation) {
      const auto folder = plat::Desktop::ResourcesFolder();
      if (folder.empty()) return nullptr;
      auto picture = plat::Picture::Load(QString::fromStdString((folder / mFile).string()));
      if (!picture || picture->IsNull()) return nullptr;
      mPicture = std::move(picture);
      mLoaded.store(generation, std::memory_order_release);
    }
    return mPicture;
  }

 private:
  const char* mFile;                 // file name in the resources folder
  std::mutex mMutex;                 // guards the load
  std::atomic<unsigned> mLoaded{0};  // the generation mPicture was loaded in; 0: none
  plat::PicturePtr mPicture;         // the shared picture
};

}  // namespace

#define KORVO_DEFINE_PICTURE(name, file) \
  plat::PicturePtr name() {              \
    static Slot slot(file);              \
    return slot.Get();                   \
  }
KORVO_BUILT_IN_PICTURES(KORVO_DEFINE_PICTURE)
#undef KORVO_DEFINE_PICTURE

plat::PicturePtr Named(const std::string& accessorName) {
#define KORVO_NAMED_PICTURE(name, file) \
  if (accessorName == #name) return name();
  KORVO_BUILT_IN_PICTURES(KORVO_NAMED_PICTURE)
#undef KORVO_NAMED_PICTURE
  return nullptr;
}

void ForgetLoaded() { gGeneration.fetch_add(1, std::memory_order_acq_rel); }

std::vector<std::string> FileNames() {
  return {
#define KORVO_FILE_NAME(name, file) file,
      KORVO_BUILT_IN_PICTURES(KORVO_FILE_NAME)
#undef KORVO_FILE_NAME
  };
}

}  // namespace Pictures
