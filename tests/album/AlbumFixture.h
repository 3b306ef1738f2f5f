#pragma once
// An album loaded in a fresh project manager, images of chosen pixel sizes that frames find
// again by id, and a random source whose draws the test scripts.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "album/Album.h"
#include "album/LayoutRandom.h"
#include "database/PrintSize.h"
#include "images/Image.h"
#include "pages/DropZone.h"

// Hands out the scripted values in order; once they run out, the lowest value of the range.
// Every range asked for is noted.
class ScriptedRandom final : public LayoutRandom {
 public:
  ScriptedRandom(std::initializer_list<std::int32_t> values = {}) : mValues(values) {}
  std::int32_t Between(std::int32_t low, std::int32_t high) override {
    Asked.push_back({low, high});
    if (mValues.empty()) return low;
    const std::int32_t v = mValues.front();
    mValues.pop_front();
    return v;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> Asked;

 private:
  std::deque<std::int32_t> mValues;
};

// A size in the given unit, resolution and single-page size.
PrintSizePtr MakeSize(double width, double height, std::int32_t dpi = 300,
                      const std::string& units = "Inches", double singleWidth = 0,
                      double singleHeight = 0);

class AlbumFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the album in the project manager (null unloads).
  void Load(const AlbumPtr& album);
  // Gives the album a 24 x 12 inch size at 300 dpi, loads it and returns a new empty page
  // appended to it.
  AlbumPagePtr LoadSpreadWithNewPage();
  // An image of that pixel size, found again by frames that name its id.
  std::shared_ptr<Image> MakeImage(std::int32_t width, std::int32_t height,
                                   const std::string& folder = "/photos");
  // A zone at page fractions holding one frame per image (null: a frame without an image).
  DropZonePtr AddZone(AlbumPage& page, const std::vector<std::shared_ptr<Image>>& images,
                      double left = 0, double top = 0, double width = 1, double height = 1);
  // The number of frames in each zone of the page, in page order.
  static std::vector<std::size_t> FramesPerZone(const AlbumPage& page);
  static std::vector<DropZonePtr> Zones(const AlbumPage& page);
  // The images the page's frames show, zone by zone (null for an empty frame).
  static std::vector<std::shared_ptr<Image>> ImagesOn(const AlbumPage& page);

  AlbumPtr mAlbum;
  std::map<std::string, std::shared_ptr<Image>> mImages;  // by id text
};
