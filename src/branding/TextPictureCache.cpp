#include "branding/TextPictureCache.h"

#include <cmath>

namespace {

std::int64_t PixelsOf(const plat::PicturePtr& picture) {
  return static_cast<std::int64_t>(picture->Width()) * picture->Height();
}

// A setting that is not a number would break the order of the keys; such a text is
// rendered every time.
bool Orderable(const TextPictureCache::Key& key) {
  return !std::isnan(key.Rotation) && !std::isnan(key.Opacity);
}

}  // namespace

TextPictureCache& TextPictureCache::Instance() {
  static TextPictureCache cache;
  return cache;
}

plat::PicturePtr TextPictureCache::Find(const Key& key) {
  if (!Orderable(key)) return nullptr;
  auto it = mEntries.find(key);
  if (it == mEntries.end()) return nullptr;
  mOrder.splice(mOrder.begin(), mOrder, it->second.Place);
  return it->second.Picture;
}

void TextPictureCache::Keep(const Key& key, const plat::PicturePtr& picture) {
  if (!picture || !Orderable(key)) return;
  auto it = mEntries.find(key);
  if (it != mEntries.end()) {
    mPixels -= PixelsOf(it->second.Picture);
    mOrder.erase(it->second.Place);
    mEntries.erase(it);
  }
  mOrder.push_front(key);
  mEntries.emplace(key, Entry{picture, mOrder.begin()});
  mPixels += PixelsOf(picture);
  // The picture just kept stays even when it alone is over the pixel limit.
  while (mEntries.size() > 1 && (mEntries.size() > kMaxPictures || mPixels > kMaxPixels))
    DropOldest();
}

void TextPictureCache::Clear() {
  mEntries.clear();
  mOrder.clear();
  mPixels = 0;
}

void TextPictureCache::DropOldest() {
  auto it = mEntries.find(mOrder.back());
  mPixels -= PixelsOf(it->second.Picture);
  mEntries.erase(it);
  mOrder.pop_back();
}
