/*
 * Hashes a picture row by row and remembers the result for the last picture only, so alternating
 * between two pictures hashes each time.
 */
#include "pages/LogoDigest.h"

#include <functional>
#include <string_view>
#include <utility>

namespace {

std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
  // The shifted seed makes order count, so 200 x 100 and 100 x 200 start differently.
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::uint64_t Hash(const QImage& image) {
  std::uint64_t digest =
      Mix(static_cast<std::uint64_t>(image.width()), static_cast<std::uint64_t>(image.height()));
  // Assumes four bytes per pixel and leaves out any padding after the row.
  const auto rowBytes = static_cast<size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    const std::string_view row(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    // std::hash promises equal results only within one run, so digests should not be stored.
    digest = Mix(digest, std::hash<std::string_view>{}(row));
  }
  return digest;
}

}  // namespace

std::uint64_t LogoDigest::Of(const plat::PicturePtr& picture) const {
  if (!picture || picture->IsNull()) return 0;
  // The const view: write access would drop the picture's kept PNG bytes.
  const QImage& image = std::as_const(*picture).Image();
  if (mKey != image.cacheKey()) {
    mDigest = Hash(image);
    mKey = image.cacheKey();
  }
  return mDigest;
}
