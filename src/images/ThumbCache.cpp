#include "images/ThumbCache.h"

#include "images/Image.h"
#include "platform/imaging/PictureLimits.h"

ThumbCache& ThumbCache::Instance() {
  static ThumbCache cache;
  return cache;
}

void ThumbCache::Used(Image& image) {
  ThumbCache& cache = Instance();
  if (auto it = cache.mWhere.find(&image); it != cache.mWhere.end()) {
    cache.mRecent.splice(cache.mRecent.begin(), cache.mRecent, it->second);
    return;
  }
  cache.mRecent.push_front(&image);
  cache.mWhere[&image] = cache.mRecent.begin();
  while (cache.mRecent.size() > static_cast<std::size_t>(plat::PictureLimits::kMaxDecodedThumbs)) {
    Image* oldest = cache.mRecent.back();
    cache.mRecent.pop_back();
    cache.mWhere.erase(oldest);
    oldest->DropDecodedThumb();
  }
}

void ThumbCache::Forget(const Image& image) {
  ThumbCache& cache = Instance();
  auto it = cache.mWhere.find(&image);
  if (it == cache.mWhere.end()) return;
  cache.mRecent.erase(it->second);
  cache.mWhere.erase(it);
}

std::size_t ThumbCache::Size() { return Instance().mRecent.size(); }
