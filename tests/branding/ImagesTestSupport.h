#pragma once
// Images a test makes for a project without a database: each is found again by its id as a
// stored image would be (through the page links) and carries an in-memory proxy a tenth of
// its size in one colour, so drawing reads no file. A fixture calls Install in its SetUp
// and Remove in its TearDown, before it drops the project manager.

#include <algorithm>
#include <map>
#include <string>

#include "images/Image.h"
#include "pages/PageLinks.h"
#include "platform/Color.h"
#include "platform/Picture.h"

class InMemoryImages {
 public:
  void Install() {
    PageLinks::Instance().mFindImage = [this](const GuidPtr& id) -> PersistentObjectPtr {
      auto it = mById.find(id->GuidString());
      return it == mById.end() ? nullptr : it->second;
    };
  }
  void Remove() { PageLinks::Instance().mFindImage = nullptr; }

  // An image of that pixel size in one colour, named when a name is given.
  ImagePtr Add(int width, int height, plat::Color colour, const std::string& name = {}) {
    auto image = PersistentObject::New<Image>();
    image->SetOriginalWidth(width);
    image->SetOriginalHeight(height);
    image->SetFolderPath("/photos");
    if (!name.empty()) image->SetFileName(name);
    auto proxy = plat::Picture::Create(std::max(1, width / 10), std::max(1, height / 10));
    proxy->Fill(colour);
    image->SetProxy(proxy);
    mById[image->Id->GuidString()] = image;
    return image;
  }

 private:
  std::map<std::string, ImagePtr> mById;  // the images made, by id text
};
