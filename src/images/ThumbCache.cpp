#include "images/ThumbCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "images/Image.h"
#include "platform/Threads.h"
#include "platform/imaging/PictureLimits.h"

namespace {

// Out of line, so the check itself stays a compare on the common path; its own frame leads
// the logged stack, the caller's follow.
[[noreturn, gnu::noinline]] void offMainThread() {
  const std::string text = FException::LogText(
      "An image's pictures were reached off the main thread", FException::CaptureStack());
  Debug::Error("ThumbCache", text);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

}  // namespace

void ThumbCache::AssertMainThread() {
  if (!plat::Threads::IsMainThread() && plat::Threads::IsMainThreadMarked()) offMainThread();
}

ThumbCache& ThumbCache::Instance() {
  AssertMainThread();
  // Never destroyed: records that outlive the run's end (held by other statics) still
  // forget themselves on their way out.
  static ThumbCache* const cache = new ThumbCache;
  return *cache;
}

void ThumbCache::Used(Image& image, std::int64_t decodedBytes) {
  ThumbCache& cache = Instance();
  if (auto held = cache.mHeldWhere.find(&image); held != cache.mHeldWhere.end())
    cache.mHeld.splice(cache.mHeld.begin(), cache.mHeld, held->second);
  if (auto it = cache.mWhere.find(&image); it != cache.mWhere.end()) {
    cache.mRecent.splice(cache.mRecent.begin(), cache.mRecent, it->second);
    // A thumbnail set anew since may have another size.
    cache.mDecodedBytes += decodedBytes - it->second->mBytes;
    it->second->mBytes = decodedBytes;
  } else {
    cache.mRecent.push_front({&image, decodedBytes});
    cache.mWhere[&image] = cache.mRecent.begin();
    cache.mDecodedBytes += decodedBytes;
  }
  const auto past = [&cache] {
    return cache.mRecent.size() >
               static_cast<std::size_t>(plat::PictureLimits::kMaxDecodedThumbs) ||
           cache.mDecodedBytes > plat::PictureLimits::kMaxDecodedThumbBytes;
  };
  while (past() && cache.mRecent.size() > 1) {
    const DecodedEntry oldest = cache.mRecent.back();
    cache.mRecent.pop_back();
    cache.mWhere.erase(oldest.mImage);
    cache.mDecodedBytes -= oldest.mBytes;
    oldest.mImage->DropDecodedThumb();
  }
}

void ThumbCache::Held(Image& image, std::int64_t bytes) {
  ThumbCache& cache = Instance();
  cache.ForgetHeld(image);
  cache.mHeld.push_front({&image, bytes});
  cache.mHeldWhere[&image] = cache.mHeld.begin();
  cache.mHeldBytes += bytes;
  cache.mLargestHeld = std::max(cache.mLargestHeld, bytes);
  // The image just read always stays: it is about to be shown.
  while (cache.mHeldBytes > cache.HeldBound() && cache.mHeld.size() > 1) {
    const HeldEntry oldest = cache.mHeld.back();
    cache.mHeld.pop_back();
    cache.mHeldWhere.erase(oldest.mImage);
    cache.mHeldBytes -= oldest.mBytes;
    if (oldest.mImage->ReleaseStoredThumb()) cache.ForgetDecoded(*oldest.mImage);
  }
}

bool ThumbCache::HasRoomToReadAhead() {
  ThumbCache& cache = Instance();
  return cache.mHeldBytes < cache.HeldBound() &&
         cache.mHeldBytes + cache.mLargestHeld <= cache.HeldBound();
}

std::int64_t ThumbCache::HeldBound() const {
  return mHeldBound > 0 ? mHeldBound : plat::PictureLimits::kMaxHeldThumbBytes;
}

void ThumbCache::SetHeldBytesBound(std::int64_t bytes) { Instance().mHeldBound = bytes; }

void ThumbCache::Forget(const Image& image) {
  ThumbCache& cache = Instance();
  cache.ForgetDecoded(image);
  cache.ForgetHeld(image);
}

void ThumbCache::ForgetDecoded(const Image& image) {
  auto it = mWhere.find(&image);
  if (it == mWhere.end()) return;
  mDecodedBytes -= it->second->mBytes;
  mRecent.erase(it->second);
  mWhere.erase(it);
}

void ThumbCache::ForgetHeld(const Image& image) {
  auto it = mHeldWhere.find(&image);
  if (it == mHeldWhere.end()) return;
  mHeldBytes -= it->second->mBytes;
  mHeld.erase(it->second);
  mHeldWhere.erase(it);
  if (mHeld.empty()) mLargestHeld = 0;
}

std::size_t ThumbCache::Size() { return Instance().mRecent.size(); }

std::int64_t ThumbCache::HeldBytes() { return Instance().mHeldBytes; }

std::int64_t ThumbCache::DecodedBytes() { return Instance().mDecodedBytes; }
