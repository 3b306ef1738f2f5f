#pragma once
// Collage pages over images of chosen pixel sizes that frames find again by id; each image
// holds a grey proxy in memory, so drawing one reads no file or database.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collage/Collage.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/PageLinks.h"
#include "platform/Picture.h"
#include "projects/ProjectRecords.h"

class CollageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectRecords::Register();
    Collage::Register();
    PageLinks::Instance().mFindImage = [this](const GuidPtr& id) -> PersistentObjectPtr {
      auto it = mImages.find(id->GuidString());
      return it == mImages.end() ? nullptr : it->second;
    };
  }
  void TearDown() override { PageLinks::Instance().mFindImage = nullptr; }

  // Without a proxy the image only has its size (enough for layouts, not for drawing).
  std::shared_ptr<Image> Photo(int width, int height, const std::string& folder = "/photos",
                               bool proxy = true) {
    auto image = PersistentObject::New<Image>();
    image->SetOriginalWidth(width);
    image->SetOriginalHeight(height);
    image->SetFolderPath(folder);
    if (proxy) {
      auto picture = plat::Picture::Create(width, height);
      picture->Fill(plat::Color{0x00808080u});
      image->SetProxy(picture);
    }
    mImages[image->Id->GuidString()] = image;
    return image;
  }
  // The page's zone as the first drop makes it: the whole page, rows, one frame per image.
  static DropZonePtr AddZone(CollagePage& page, const std::vector<std::shared_ptr<Image>>& images) {
    DropZonePtr zone = DropZone::Create(0, 0, 1, 1, page.Id);
    zone->LineStyle = 0;
    for (const auto& image : images) zone->ImageFrames.push_back(ImageFrame::Create(image, zone));
    page.SetDZ(zone);
    return zone;
  }
  // n images, every third one portrait and the others landscape.
  std::vector<std::shared_ptr<Image>> Photos(int n, bool proxies = true) {
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < n; ++i)
      images.push_back(i % 3 == 1 ? Photo(200, 300, "/photos", proxies)
                                  : Photo(300, 200, "/photos", proxies));
    return images;
  }

  std::map<std::string, std::shared_ptr<Image>> mImages;  // by id text
};
