// What reading a stored picture allocates: a thumbnail is hundreds of kilobytes, read for
// every cell of the grid, and every copy of its bytes on the way is a fresh allocation of
// that size (mapped and zeroed page by page). The row holds the bytes once, as the database
// gave them, and the picture once more, as its own; nothing else copies them.
//
// The allocations are counted by this program's operator new, on the test's thread only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>

#include "TestDatabases.h"
#include "platform/Picture.h"

namespace {

thread_local bool gCounting = false;
thread_local std::size_t gAllocated = 0;

// Counts what the calls of `read` on this thread allocate, in bytes.
template <typename Read>
std::size_t BytesAllocatedBy(Read&& read) {
  gAllocated = 0;
  gCounting = true;
  read();
  gCounting = false;
  return gAllocated;
}

// Noise does not compress: its PNG is about as large as its pixels, as a photograph's is.
PicturePtr Noise(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, random() | 0xFF000000u);
  return plat::Picture::FromImage(image);
}

class PictureReadCopiesTest : public PersistenceTest {};

}  // namespace

// Every form that pairs with the deletes below is replaced, so that no block a library's
// own form allocated (a sort's nothrow buffer, an array) is freed here, or the other way
// round: an address checker reports such a pair as a mismatch.
namespace {
void* counted(std::size_t size) noexcept {
  if (gCounting) gAllocated += size;
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST_F(PictureReadCopiesTest, AStoredPictureIsCopiedOnceIntoTheRowAndOnceIntoThePicture) {
  auto image = PersistentObject::New<model::Image>();
  image->Thumb = Noise(300, 300);
  ASSERT_TRUE(image->Save());
  const auto stored = static_cast<std::size_t>(
      TestDatabases::Open(ProjectFile())
          ->Select("SELECT length(Thumb) FROM Images")
          ->Value(0)
          .AsInt64());
  ASSERT_GT(stored, 250'000u);

  auto db = TestDatabases::Open(ProjectFile());
  auto read = PersistentObject::New<model::Image>(std::make_shared<Guid>(image->Id->GuidString()));
  RecordSetPtr rs;
  const std::size_t selecting =
      BytesAllocatedBy([&] { rs = db->Select("SELECT Id, Thumb FROM Images"); });
  EXPECT_LT(selecting, stored + stored / 4) << "the row holds the bytes once";
  const std::size_t reading = BytesAllocatedBy([&] { read->FromRecord(*rs, false, false); });
  EXPECT_LT(reading, stored + stored / 4) << "the picture holds them once more, nothing else";

  ASSERT_TRUE(read->Thumb);
  EXPECT_EQ(read->Thumb->Image().pixel(150, 150), image->Thumb->Image().pixel(150, 150));
}
