#pragma once
// Which images of the project hold their stored thumbnail in memory, in two bounds.
//
// Decoded: the ones used most recently, at most plat::PictureLimits::kMaxDecodedThumbs of
// them and at most plat::PictureLimits::kMaxDecodedThumbBytes of their pixels. A thumbnail
// read from the project keeps its stored bytes and decodes when first drawn; without a
// bound every thumbnail the grid ever showed would stay decoded, which for thousands of
// photographs (or a hundred panoramas) is gigabytes. The image used longest ago lets its pixels go
// and keeps the bytes, so it is decoded again when it is drawn again.
//
// Held: the stored bytes themselves, read from the project, at most
// plat::PictureLimits::kMaxHeldThumbBytes of them. Past it the image used (or read) longest
// ago lets its stored thumbnail go entirely and reads it back from the project when it is
// next needed; a thumbnail that is not known to be the stored one is never let go.
//
// Main thread only, as every image record: each call asserts it, since a record another
// thread is storing must never be reached from here.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

class Image;

class ThumbCache {
 public:
  // The image's thumbnail, of that many bytes once decoded, is in use now; the images used
  // longest ago drop their pixels while either bound is passed (never the one just used).
  static void Used(Image& image, std::int64_t decodedBytes);
  // The image has just read its stored thumbnail of that many bytes from the project; the
  // images used longest ago let theirs go while the bytes held exceed the bound.
  static void Held(Image& image, std::int64_t bytes);
  // Whether a thumbnail read ahead of use still fits without letting another one go, taken
  // to be as large as the largest one held since the cache was last empty. A read ahead that
  // let the oldest go would only trade a thumbnail read for another: the open of a project
  // larger than the bound would read every thumbnail and keep the last ones in place of the
  // first, which the grid shows.
  static bool HasRoomToReadAhead();
  // The image is going away.
  static void Forget(const Image& image);
  // Images counted as holding a decoded thumbnail.
  static std::size_t Size();
  // Stored thumbnail bytes counted as held.
  static std::int64_t HeldBytes();
  // Decoded thumbnail bytes counted as kept.
  static std::int64_t DecodedBytes();
  // The bound of the held bytes, plat::PictureLimits::kMaxHeldThumbBytes unless a test sets
  // a smaller one to see it reached with few images; 0 restores it. Applies from the next read.
  static void SetHeldBytesBound(std::int64_t bytes);
  // Called off the main thread (once one is marked), logs the calls that led there and ends
  // the process, in every build: going on would race with the main thread on the records.
  static void AssertMainThread();

 private:
  static ThumbCache& Instance();
  std::int64_t HeldBound() const;
  void ForgetDecoded(const Image& image);
  void ForgetHeld(const Image& image);

  struct HeldEntry {
    Image* mImage;
    std::int64_t mBytes;
  };

  struct DecodedEntry {
    Image* mImage;
    std::int64_t mBytes;
  };

  std::list<DecodedEntry> mRecent;  // decoded, most recently used first
  std::unordered_map<const Image*, std::list<DecodedEntry>::iterator> mWhere;
  std::int64_t mDecodedBytes = 0;  // the sum of mRecent's bytes
  std::list<HeldEntry> mHeld;  // stored bytes read, most recently used or read first
  std::unordered_map<const Image*, std::list<HeldEntry>::iterator> mHeldWhere;
  std::int64_t mHeldBytes = 0;    // the sum of mHeld's bytes
  std::int64_t mLargestHeld = 0;  // the largest entry of mHeld since it was last empty
  std::int64_t mHeldBound = 0;    // set by a test; 0: the limit
};
