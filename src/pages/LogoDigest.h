#pragma once
// Pixel digests of logo pictures, so that looks can tell their logos apart without keeping
// or comparing the pixels of every saved style: a 64-bit hash of the size and of every
// premultiplied pixel, remembered with the picture's cache key (which Qt changes on every
// write to the pixels) so that an unchanged picture is hashed once.

#include <cstdint>

#include "platform/Picture.h"

class LogoDigest {
 public:
  // The digest of the picture; 0 for none.
  std::uint64_t Of(const plat::PicturePtr& picture) const;

 private:
  mutable std::int64_t mKey = 0;      // cache key of the picture last hashed; 0: none
  mutable std::uint64_t mDigest = 0;  // its digest
};
