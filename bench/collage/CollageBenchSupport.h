#pragma once
// What the collage benchmarks set up alike: the records and a manual timer service, the
// resources folder the tool bars take their icons from, and a collage whose one zone holds
// fifteen proxy-only photographs (every fourth one upright), shown in a 1920 x 1080 window.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "collage/Collage.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "platform/Desktop.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "projects/ProjectRecords.h"

namespace CollageBench {

constexpr int kImages = 15;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

inline ImagePtr Photo(int index) {
  const bool portrait = index % 4 == 1;
  const int w = portrait ? 400 : 600;
  const int h = portrait ? 600 : 400;
  auto image = PersistentObject::New<Image>();
  auto proxy = plat::Picture::Create(w, h);
  proxy->Fill(plat::Color(static_cast<std::uint32_t>(0x203040 + index * 0x050505)));
  image->SetProxy(proxy);
  image->SetOriginalWidth(w * 5);
  image->SetOriginalHeight(h * 5);
  return image;
}

// Undone by TearDown.
inline void SetUp() {
  ProjectRecords::Register();
  Collage::Register();
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
}

inline void TearDown() {
  plat::Desktop::SetResourcesFolder({});
  plat::TimerService::SetInstance(nullptr);
}

struct Fixture {
  CollagePtr TheCollage;
  CollagePagePtr Page;
  DropZonePtr Zone;
  std::vector<ImagePtr> Images;  // held: frames find their images through these
};

inline Fixture MakeCollage() {
  Fixture f;
  f.TheCollage = PersistentObject::New<Collage>();
  f.Page = f.TheCollage->Page;
  f.Zone = DropZone::Create(0, 0, 1, 1, f.Page->Id);
  f.Zone->LineStyle = 0;
  for (int i = 0; i < kImages; ++i) {
    f.Images.push_back(Photo(i));
    f.Zone->ImageFrames.push_back(ImageFrame::Create(f.Images.back(), f.Zone));
  }
  f.Page->SetDZ(f.Zone);
  return f;
}

}  // namespace CollageBench
