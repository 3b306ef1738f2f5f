#pragma once
// Which images hold their stored thumbnail in memory, within one budget of bytes
// (plat::PictureLimits::kMaxThumbBytes): the stored bytes read from a project file, and the
// pixels once decoded, of every image whose thumbnail is counted here (the open project's
// and those of the previews on the home).
//
// A thumbnail read from a project keeps its stored bytes and decodes when first drawn.
// While the budget is passed, the image used (or read) longest ago first lets its pixels
// go, keeping the bytes to decode again when it is next drawn, then lets the stored
// thumbnail go entirely, to be read back from its project when next needed. The image just
// used or read always stays; a thumbnail that is not known to be the stored one is never
// let go, and leaves the count when its turn comes. Besides the bytes, at most
// plat::PictureLimits::kMaxDecodedThumbs thumbnails stay decoded.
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
  // What an image's thumbnail takes in memory: its stored bytes (for a thumbnail made from
  // pixels, its pixels) and, for one decoded from stored bytes, its pixels besides.
  struct Cost {
    std::int64_t mHeld = 0;
    std::int64_t mDecoded = 0;
  };

  // The image's thumbnail, taking that much once drawn, is in use now.
  static void Used(Image& image, Cost cost);
  // The image has just read its stored thumbnail (or was stored with it), taking that many
  // bytes before it is drawn; what it counted as decoded stays counted.
  static void Held(Image& image, std::int64_t bytes);
  // Whether a thumbnail read ahead of use still fits without letting another one go, taken
  // to be as large as the largest one held since the cache was last empty. A read ahead that
  // let the oldest go would only trade a thumbnail read for another: the open of a project
  // larger than the budget would read every thumbnail and keep the last ones in place of the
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
  // The budget, plat::PictureLimits::kMaxThumbBytes unless a test sets a smaller one to see
  // it reached with few images; 0 restores it. Applies from the next use or read.
  static void SetBytesBound(std::int64_t bytes);
  // Called off the main thread (once one is marked), logs the calls that led there and ends
  // the process, in every build: going on would race with the main thread on the records.
  static void AssertMainThread();

 private:
  struct Entry {
    Image* mImage;
    Cost mCost;
  };
  using Entries = std::list<Entry>;

  static ThumbCache& Instance();
  std::int64_t Bound() const;
  // The image's entry, moved to the front (made when missing).
  Entry& Touch(Image& image);
  void SetDecoded(Entry& entry, std::int64_t bytes);
  // Lets the oldest entries go while the budget or the count of decoded ones is passed.
  void Trim();
  // The oldest entry but the newest lets its pixels go; false when none holds any.
  bool DropOldestDecoded();
  void Erase(Entries::iterator entry);

  Entries mEntries;  // most recently used or read first
  std::unordered_map<const Image*, Entries::iterator> mWhere;
  std::int64_t mHeldBytes = 0;     // the sum of the entries' held bytes
  std::int64_t mDecodedBytes = 0;  // the sum of the entries' decoded bytes
  std::size_t mDecodedCount = 0;   // entries with decoded bytes
  std::int64_t mLargestHeld = 0;   // the largest held entry since the cache was last empty
  std::int64_t mBound = 0;         // set by a test; 0: the limit
};
