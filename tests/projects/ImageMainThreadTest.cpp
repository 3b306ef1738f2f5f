// An image record's pictures and the thumbnail cache belong to the main thread: reached from
// another thread, the process ends with the calls that led there, in every build type.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "images/Image.h"
#include "images/ThumbCache.h"
#include "platform/Picture.h"

namespace {

void onWorker(const std::function<void()>& call) { std::thread(call).join(); }

ImagePtr newImage() {
  return Image::FromPicture(plat::Picture::Create(40, 30), "photo.jpg", "/photos/photo.jpg",
                            Date(2024, 1, 1));
}

}  // namespace

TEST(ImageMainThreadTest, PicturesReachedFromAnotherThreadEndTheProcess) {
  // The process has threads of its own (Qt's): the child starts afresh rather than forks.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* caller;  // the frame the log must name
    std::function<void(ImagePtr&)> call;
  } cases[] = {
      {"Image::Thumb", [](ImagePtr& image) { image->Thumb(); }},
      {"Image::SetThumb", [](ImagePtr& image) { image->SetThumb(nullptr); }},
      {"Image::SetProxy", [](ImagePtr& image) { image->SetProxy(nullptr); }},
      {"Image::DropDecodedThumb", [](ImagePtr& image) { image->DropDecodedThumb(); }},
      {"Image::ReleaseStoredThumb", [](ImagePtr& image) { image->ReleaseStoredThumb(); }},
      {"Image::~Image", [](ImagePtr& image) { image.reset(); }},
      {"ThumbCache::Size", [](ImagePtr&) { ThumbCache::Size(); }},
  };
  for (const Case& c : cases) {
    ImagePtr image = newImage();
    ASSERT_EQ(image.use_count(), 1) << "the record must go with its last reference";
    EXPECT_DEATH(onWorker([&] { c.call(image); }), std::string("off the main thread.*") + c.caller)
        << c.caller;
    // The same call on the main thread is what the application does all the time.
    c.call(image);
  }
}
