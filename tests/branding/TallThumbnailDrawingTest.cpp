// Images whose stored thumbnail is far larger than a photograph's (a panorama's, here
// 350 x 6,000: 8 MB decoded) and that have no proxy are drawn from their thumbnail by every
// picture of the branding view: the planner's tiles, the designer's canvas and the style
// tiles' samples. Each draws at most what it shows: the thumbnail is decoded only as large as
// the view draws it, never whole, those pixels count in the thumbnail budget, and what is
// drawn is the thumbnail's picture (red above, blue below). The project is a real one,
// saved and opened again, so the thumbnails are read from its file as a user's are.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "branding/ImageStampraView.h"
#include "branding/SMPlannerPage.h"
#include "branding/Stampra.h"
#include "branding/StampraPage.h"
#include "branding/StylePreview.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "images/Image.h"
#include "images/ThumbCache.h"
#include "pages/StampraLook.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/imaging/PictureLimits.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr int kImages = 3;
constexpr int kThumbWidth = 350;
constexpr int kThumbHeight = 6000;
constexpr std::int64_t kWholeThumbBytes = std::int64_t{4} * kThumbWidth * kThumbHeight;
constexpr plat::Color kRed{0x00FF0000u};
constexpr plat::Color kBlue{0x000000FFu};

bool Near(plat::Color seen, plat::Color expected) {
  const std::uint32_t a = seen.Value(), b = expected.Value();
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 24 || d < -24) return false;
  }
  return true;
}

// Whether the picture shows red at a quarter of its height and blue at three quarters, down
// the middle of the column left..left+width.
void ExpectRedAboveBlue(const plat::Picture& picture, int left, int top, int width, int height) {
  const int x = left + width / 2;
  EXPECT_TRUE(Near(picture.Pixel(x, top + height / 4), kRed))
      << std::hex << picture.Pixel(x, top + height / 4).Value();
  EXPECT_TRUE(Near(picture.Pixel(x, top + 3 * height / 4), kBlue))
      << std::hex << picture.Pixel(x, top + 3 * height / 4).Value();
}

class TallThumbnailDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProjectStore();
    mFakes = testsupport::InstallFakeServices();
    testsupport::OpenProjectStore();
    // As the application installs it: image records draw on the open project.
    ProjectManager::LinkImages();
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    MiniMenuBase::SetFactory(
        [](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
    ASSERT_NO_FATAL_FAILURE(MakeProject());
    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mView = std::make_shared<ImageStampraView>();
    mHost->FlatUI->AddChild(mView);
    FireComplexEvent(std::make_shared<ModuleIsolateEvent>(GlobalDefs::EnumModuleView::Branding));
    ASSERT_EQ(mView->Planner->Pages.size(), static_cast<std::size_t>(kImages + 1));
  }

  void TearDown() override {
    if (mHost) mHost->FlatUI->ClearChildren();
    mView.reset();
    History::Instance().Reset(nullptr, false);
    History::Instance().FinishBackgroundSaves();
    MiniMenuBase::SetFactory({});
    plat::Desktop::SetResourcesFolder({});
    testsupport::CloseProjectStore();
    testsupport::RemoveFakeServices();
  }

  // A project of three images without proxies, each thumbnail red above and blue below, and
  // a branding item of a page for each; saved, and opened again from its file with the
  // item loaded.
  void MakeProject() {
    auto manager = ProjectManager::Instance();
    ASSERT_TRUE(manager->AddProject("Panoramas"));
    const ProjectPtr project = manager->CurrentProject();
    manager->AddSubProject(GlobalDefs::EnumSubProjects::Branding);
    auto batch = std::dynamic_pointer_cast<Stampra>(manager->CurrentStampra());
    ASSERT_TRUE(batch);
    for (int i = 0; i < kImages; ++i) {
      auto picture = plat::Picture::Create(kThumbWidth, kThumbHeight);
      picture->Fill(kBlue);
      for (int y = 0; y < kThumbHeight / 2; ++y)
        for (int x = 0; x < kThumbWidth; ++x) picture->SetPixel(x, y, kRed);
      const std::string name = "pano" + std::to_string(i) + ".jpg";
      auto image = Image::FromPicture(picture, name, "/nowhere/" + name, Date(2024, 1, 1));
      image->SetProxy(nullptr);
      ASSERT_TRUE(image->Save());
      manager->AddImage(image);
      batch->Pages.push_back(StampraPage::Create(batch->Id, image));
    }
    batch->Save(false);
    manager->SaveProject("Panoramas");
    ASSERT_TRUE(manager->AddProject("Other"));
    ASSERT_TRUE(manager->LoadProject(project));
    const auto& items =
        manager->SubProjectMap()[static_cast<std::int32_t>(GlobalDefs::EnumSubProjects::Branding)];
    ASSERT_EQ(items.size(), 1u);
    manager->LoadSubProject(items.front());
    ASSERT_EQ(manager->Images.size(), static_cast<std::size_t>(kImages));
    for (const ImagePtr& image : manager->Images) ASSERT_FALSE(image->HasDecodedThumb());
  }

  // No image holds its whole thumbnail decoded, and what the budget counts as decoded is
  // less than one such thumbnail for all of them together.
  static void ExpectDrawnAtMostAsShown() {
    for (const ImagePtr& image : ProjectManager::Instance()->Images)
      EXPECT_FALSE(image->HasDecodedThumb()) << image->FileName();
    EXPECT_GT(ThumbCache::DecodedBytes(), 0);
    EXPECT_LT(ThumbCache::DecodedBytes(), kWholeThumbBytes);
    EXPECT_LE(ThumbCache::HeldBytes() + ThumbCache::DecodedBytes(),
              plat::PictureLimits::kMaxThumbBytes);
  }

  void Paint() { mSurface.PaintAreas({}); }

  testsupport::FakeServices mFakes;
  plat::FakeHostSurface mSurface{1000, 700};
  std::shared_ptr<FlatUIRoot> mHost;
  std::shared_ptr<ImageStampraView> mView;
};

TEST_F(TallThumbnailDrawingTest, ThePlannersTilesDecodeTheThumbnailsOnlyAsLargeAsTheTiles) {
  Paint();
  ExpectDrawnAtMostAsShown();
  for (const auto& tile : mView->Planner->Pages) {
    if (!tile->Content) continue;
    const plat::PicturePtr shown = tile->Content->Thumbnail();
    ASSERT_TRUE(shown);
    ExpectRedAboveBlue(*shown, 0, 0, shown->Width(), shown->Height());
  }
}

TEST_F(TallThumbnailDrawingTest, TheDesignerDecodesEachImageOnlyAsLargeAsItsCanvas) {
  dynamic_cast<MiniMenuButton&>(*mView->PlannerMenu->Children.at(0)).OnAction.Raise();
  ASSERT_FALSE(mView->Planner->Visible());
  for (int i = 0; i < kImages; ++i) {
    SCOPED_TRACE(i);
    Paint();
    const auto& canvas = mView->Canvas;
    ExpectRedAboveBlue(*mSurface.Screen(), canvas->AbsoluteLeft(), canvas->AbsoluteTop(),
                       canvas->Width(), canvas->Height());
    mView->NextImage();
  }
  ExpectDrawnAtMostAsShown();
}

TEST_F(TallThumbnailDrawingTest, AStyleTileDecodesItsSampleOnlyAsLargeAsTheSample) {
  auto tile = std::make_shared<StylePreview>(PersistentObject::New<StampraLook>(), false);
  tile->ProjectType = GlobalDefs::EnumSubProjects::Branding;
  tile->SampleVertical = ProjectManager::Instance()->Images.front();
  mHost->FlatUI->AddChild(tile);
  // Only the tile draws: the planner behind it would decode the pages' thumbnails too.
  mView->SetVisible(false);
  Paint();
  ASSERT_TRUE(tile->CachedView());
  ExpectDrawnAtMostAsShown();
  // The portrait sample is fitted into 110 x 165 around (68, 115).
  const int height = 165, width = height * kThumbWidth / kThumbHeight;
  ExpectRedAboveBlue(*tile->CachedView(), 68 - width / 2, 115 - height / 2, width, height);
}

}  // namespace
