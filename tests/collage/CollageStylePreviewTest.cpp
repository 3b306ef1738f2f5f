// The style tiles of the collage module: the grey portrait sample the browser hands them,
// and a look drawn around a throw-away copy of the collage being designed, fitted and
// centred in the tile, while the collage itself stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CollageFixture.h"
#include "branding/LookDrawing.h"
#include "branding/StylePreview.h"
#include "canvas/CanvasInputHooks.h"
#include "canvas/CanvasPageHooks.h"
#include "collage/CollageStylePreview.h"
#include "platform/FakeHostSurface.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"

namespace {

// The pixels of a picture that something was drawn on, as a box.
struct Drawn {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;  // inclusive
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

constexpr plat::Color kGrey{0x00808080u};  // the fixture's images

bool Transparent(plat::Color c) { return (c.Value() >> 24) == 0xFFu; }

// Everything drawn above the bottom row, which holds the tile's divider.
Drawn DrawnAboveDivider(const plat::Picture& picture) {
  Drawn box{picture.Width(), picture.Height(), -1, -1};
  for (int y = 0; y < picture.Height() - 1; ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      if (Transparent(picture.Pixel(x, y))) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x);
      box.Bottom = std::max(box.Bottom, y);
    }
  return box;
}

// Where each frame lies in its zone.
std::vector<std::vector<double>> Places(const std::vector<ImageFramePtr>& frames) {
  std::vector<std::vector<double>> places;
  for (const auto& f : frames) places.push_back({f->Left(), f->Top(), f->Width(), f->Height()});
  return places;
}

class CollageStylePreviewTest : public CollageFixture {
 protected:
  void SetUp() override {
    // The project manager finds the frames' images in its project: the fixture's finder
    // takes over after it.
    ProjectManager::ResetInstance();
    ProjectManager::Instance();
    CollageFixture::SetUp();
    // The look styles the copy's zone and draws over it, as in the application.
    LookDrawing::InstallHooks();
    CollageStylePreview::Install();
    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    // The styles browser's tray.
    mTray->Reposition(0, 72, 312, 728);
    mHost->FlatUI->AddChild(mTray);
  }
  void TearDown() override {
    mHost->FlatUI->ClearChildren();
    StylePreview::Collage() = {};
    ProjectManager::ResetInstance();
    CanvasPageHooks::Instance() = mPageHooks;
    CanvasInputHooks::Instance() = mInputHooks;
    CollageFixture::TearDown();
  }

  // The current collage, its page holding a zone with n images.
  CollagePtr LoadCollage(int images) {
    auto collage = PersistentObject::New<Collage>();
    AddZone(*collage->Page, Photos(images));
    ProjectManager::Instance()->SetCurrentCollage(collage);
    return collage;
  }
  // A default tile of the look in the tray, painted once.
  std::shared_ptr<StylePreview> PaintedTile(const StampraLookPtr& look) {
    auto tile = std::make_shared<StylePreview>(look, false);
    tile->ProjectType = GlobalDefs::EnumSubProjects::Collage;
    mTray->AddChild(tile);
    mSurface.PaintAreas({});
    return tile;
  }

  const CanvasPageHooks mPageHooks = CanvasPageHooks::Instance();
  const CanvasInputHooks mInputHooks = CanvasInputHooks::Instance();
  plat::FakeHostSurface mSurface{800, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  FlatUIObjectPtr mTray = std::make_shared<FlatUIObject>();
};

TEST_F(CollageStylePreviewTest, TheSampleIsAGrey200By300PictureOutsideTheProject) {
  ImagePtr sample = StylePreview::Collage().mSample();
  ASSERT_TRUE(sample && sample->Proxy());
  EXPECT_EQ(sample->Proxy()->Width(), 200);
  EXPECT_EQ(sample->Proxy()->Height(), 300);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{199, 299}, std::pair{100, 150}})
    EXPECT_EQ(sample->Proxy()->Pixel(x, y), kGrey);
  EXPECT_NE(StylePreview::Collage().mSample(), sample) << "a new record each time";
}

TEST_F(CollageStylePreviewTest, TheLookIsDrawnAroundACopyFittedAndCentredInTheTile) {
  CollagePtr collage = LoadCollage(6);
  const DropZonePtr zone = collage->Page->DZ();
  const std::vector<ImageFramePtr> frames = zone->ImageFrames;
  const std::string pageId = collage->Page->Id->GuidString();
  const std::vector<std::vector<double>> placed = Places(frames);
  StampraLookPtr look = PersistentObject::New<StampraLook>();

  auto tile = PaintedTile(look);
  ASSERT_TRUE(tile->CachedView());
  const plat::Picture& view = *tile->CachedView();
  ASSERT_EQ(view.Width(), 312);
  ASSERT_EQ(view.Height(), 210);
  EXPECT_EQ(view.Pixel(150, 209), plat::Color(0x000000u)) << "the divider";

  // A collage is taller than wide: the copy fills the 165 pixels around 115 and is centred
  // on the tile's middle.
  const Drawn drawn = DrawnAboveDivider(view);
  EXPECT_EQ(drawn.Height(), 165);
  EXPECT_EQ(drawn.Top, 32);
  EXPECT_LT(drawn.Width(), 302);
  EXPECT_GT(drawn.Width(), 0);
  EXPECT_NEAR(drawn.Left + drawn.Width() / 2.0, 156, 1);
  // The copy's frames show the collage's grey images over most of it.
  int grey = 0;
  for (int y = drawn.Top; y <= drawn.Bottom; ++y)
    for (int x = drawn.Left; x <= drawn.Right; ++x) grey += view.Pixel(x, y) == kGrey;
  EXPECT_GT(grey, drawn.Width() * drawn.Height() / 2);

  // The collage is untouched: its own page, zone and frames, not laid out by the preview.
  EXPECT_EQ(collage->Page->Id->GuidString(), pageId);
  EXPECT_EQ(collage->Page->DZ(), zone);
  EXPECT_EQ(zone->ImageFrames, frames);
  EXPECT_EQ(Places(frames), placed);
}

TEST_F(CollageStylePreviewTest, WithoutACollageTheTileKeepsOnlyItsDivider) {
  auto tile = PaintedTile(PersistentObject::New<StampraLook>());
  ASSERT_TRUE(tile->CachedView());
  EXPECT_EQ(DrawnAboveDivider(*tile->CachedView()).Right, -1);
  EXPECT_EQ(tile->CachedView()->Pixel(0, 209), plat::Color(0x000000u));
}

}  // namespace
