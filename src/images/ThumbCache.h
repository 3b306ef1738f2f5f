#pragma once
// Which images of the project hold their stored thumbnail decoded: the ones used most
// recently, at most plat::PictureLimits::kMaxDecodedThumbs of them. A thumbnail read from
// the project keeps its stored bytes and decodes when first drawn; without a bound every
// thumbnail the grid ever showed would stay decoded, which for thousands of photographs
// is gigabytes. The image used longest ago lets its pixels go and keeps the bytes, so it
// is decoded again when it is drawn again. Main thread only, as every image record.

#include <cstddef>
#include <list>
#include <unordered_map>

class Image;

class ThumbCache {
 public:
  // The image's thumbnail is in use now; an image beyond the bound drops its pixels.
  static void Used(Image& image);
  // The image is going away.
  static void Forget(const Image& image);
  // Images counted as holding a decoded thumbnail.
  static std::size_t Size();

 private:
  static ThumbCache& Instance();

  std::list<Image*> mRecent;  // most recently used first
  std::unordered_map<const Image*, std::list<Image*>::iterator> mWhere;
};
