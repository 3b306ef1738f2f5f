/*
 * Keeps a list of images ordered by last use, a map into that list, and running byte totals that
 * each change adjusts by its difference. Used and Held move the image to the front, correct its
 * figures, then trim from the back; Forget removes an entry through the same Erase that trimming
 * uses. Entries hold bare pointers, so an image must be forgotten before it is destroyed.
 */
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

ThumbCache::Entry& ThumbCache::Touch(Image& image) {
  if (auto it = mWhere.find(&image); it != mWhere.end()) {
    // Splicing relinks the node without copying it, so the iterators kept in mWhere stay valid.
    mEntries.splice(mEntries.begin(), mEntries, it->second);
  } else {
    mEntries.push_front({&image, {}});
    mWhere[&image] = mEntries.begin();
  }
  return mEntries.front();
}

void ThumbCache::SetDecoded(Entry& entry, std::int64_t bytes) {
  // The count moves only when an entry goes between no pixels and some: 0 to 500 adds one, 500 to
  // 800 changes only the bytes.
  if ((entry.mCost.mDecoded > 0) != (bytes > 0)) bytes > 0 ? ++mDecodedCount : --mDecodedCount;
  mDecodedBytes += bytes - entry.mCost.mDecoded;
  entry.mCost.mDecoded = bytes;
}

void ThumbCache::Used(Image& image, Cost cost) {
  ThumbCache& cache = Instance();
  Entry& entry = cache.Touch(image);
  // A thumbnail set anew since may have another size.
  cache.mHeldBytes += cost.mHeld - entry.mCost.mHeld;
  entry.mCost.mHeld = cost.mHeld;
  cache.mLargestHeld = std::max(cache.mLargestHeld, cost.mHeld);
  cache.SetDecoded(entry, cost.mDecoded);
  cache.Trim();
}

void ThumbCache::Held(Image& image, std::int64_t bytes) {
  ThumbCache& cache = Instance();
  Entry& entry = cache.Touch(image);
  cache.mHeldBytes += bytes - entry.mCost.mHeld;
  entry.mCost.mHeld = bytes;
  cache.mLargestHeld = std::max(cache.mLargestHeld, bytes);
  cache.Trim();
}

void ThumbCache::Trim() {
  while (mDecodedCount > static_cast<std::size_t>(plat::PictureLimits::kMaxDecodedThumbs) &&
         DropOldestDecoded()) {
  }
  // Pixels go before bytes: decoding them again costs less than reading them back.
  while (mHeldBytes + mDecodedBytes > Bound() && mEntries.size() > 1) {
    Entry& oldest = mEntries.back();
    // With a bound of 100, an oldest entry of 30 held and 50 decoded and a newest of 40 held, the
    // total of 120 falls to 70 by the pixels alone, and both entries stay.
    if (oldest.mCost.mDecoded > 0) {
      oldest.mImage->DropDecodedThumb();
      SetDecoded(oldest, 0);
      continue;
    }
    // Copied out first, because Erase destroys the entry that oldest refers to.
    Image* image = oldest.mImage;
    Erase(std::prev(mEntries.end()));
    image->ReleaseStoredThumb();
  }
}

bool ThumbCache::DropOldestDecoded() {
  // Stops short of the front entry, the image just touched. The list must not be empty here, which
  // Trim's check of the decoded count ensures.
  for (auto it = std::prev(mEntries.end()); it != mEntries.begin(); --it) {
    if (it->mCost.mDecoded == 0) continue;
    it->mImage->DropDecodedThumb();
    SetDecoded(*it, 0);
    return true;
  }
  return false;
}

bool ThumbCache::HasRoomToReadAhead() {
  ThumbCache& cache = Instance();
  const std::int64_t used = cache.mHeldBytes + cache.mDecodedBytes;
  // The first test matters while mLargestHeld is still 0, when a budget filled exactly would pass
  // the second.
  return used < cache.Bound() && used + cache.mLargestHeld <= cache.Bound();
}

std::int64_t ThumbCache::Bound() const {
  return mBound > 0 ? mBound : plat::PictureLimits::kMaxThumbBytes;
}

void ThumbCache::SetBytesBound(std::int64_t bytes) { Instance().mBound = bytes; }

void ThumbCache::Forget(const Image& image) {
  ThumbCache& cache = Instance();
  if (auto it = cache.mWhere.find(&image); it != cache.mWhere.end()) cache.Erase(it->second);
}

void ThumbCache::Erase(Entries::iterator entry) {
  SetDecoded(*entry, 0);
  mHeldBytes -= entry->mCost.mHeld;
  // The map goes first, since its key is read from the list node.
  mWhere.erase(entry->mImage);
  mEntries.erase(entry);
  if (mEntries.empty()) mLargestHeld = 0;
}

std::size_t ThumbCache::Size() { return Instance().mDecodedCount; }

std::int64_t ThumbCache::HeldBytes() { return Instance().mHeldBytes; }

std::int64_t ThumbCache::DecodedBytes() { return Instance().mDecodedBytes; }
