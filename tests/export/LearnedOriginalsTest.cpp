// What an export learns of a page's originals before it draws the page: where the page's
// zones and texts are all it holds, its frames tell it and no page is drawn; what is learned
// is what the drawing then asks for, use for use, on an album spread and a branded item.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "branding/ImagesTestSupport.h"
#include "branding/LookDrawing.h"
#include "branding/StampraPage.h"
#include "canvas/CanvasPageHooks.h"
#include "common/TestSupport.h"
#include "database/BatchExportSize.h"
#include "export/BatchExportTimer.h"
#include "export/ExportTimer.h"
#include "images/OriginalsPrefetch.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/StampraLook.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"

namespace fs = std::filesystem;

// Read by the checks' messages.
void PrintTo(const OriginalsPrefetch::Wanted& wanted, std::ostream* out) {
  *out << wanted.Path << " at " << wanted.Fraction << " x" << wanted.Uses;
}

namespace {

class SpreadPage final : public CanvasContent {
 public:
  std::int32_t GetWidth() const override { return 3000; }
  std::int32_t GetHeight() const override { return 1500; }
};

// An item that only a drawing can tell about: it draws a band over the page.
class BandItem final : public ICanvasItem {
 public:
  std::int32_t CanvasItemType() const override { return kText; }
  bool Contains(int, int) const override { return false; }
  void Draw(plat::Graphics& g, bool) override {
    ++mDraws;
    g.FillRect(0, 0, 10, 10);
  }
  IPageCanvasPtr GetParentCanvas() const override { return mCanvas.lock(); }
  void SetParentCanvas(const IPageCanvasPtr& canvas) override { mCanvas = canvas; }
  plat::Point GetPosition() const override { return {}; }
  plat::Point GetSize() const override { return {10, 10}; }
  void SetPosition(std::int32_t, std::int32_t) override {}
  void SetSize(std::int32_t, std::int32_t) override {}
  void SetPositionAndSize(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  CanvasSelectionControlPtr GetUiControls() override { return nullptr; }
  void Invalidate() override {}

  int mDraws = 0;
  std::weak_ptr<IPageCanvas> mCanvas;
};

struct LearnedOriginals : ::testing::Test {
  void SetUp() override {
    plat::TimerService::SetInstance(mClock);
    ProjectManager::ResetInstance();
    ProjectManager::Instance();
    ProjectManager::LinkImages();
    mImages.Install();
    LookDrawing::InstallHooks();
  }
  void TearDown() override {
    CanvasPageHooks::Instance() = CanvasPageHooks{};
    Image::SetProjectLink({});
    mImages.Remove();
    ProjectManager::ResetInstance();
    plat::TimerService::SetInstance(nullptr);
  }

  ImagePtr Original(const char* photo, int width, int height) {
    auto image = mImages.Add(width, height, plat::Color(0x00808080), photo);
    image->SetFolderPath(fs::canonical(testsupport::Photo(photo)).string());
    return image;
  }

  // A spread: one photograph in two frames of the left zone, another in the right zone,
  // and a caption.
  std::shared_ptr<SpreadPage> Spread() {
    auto page = std::make_shared<SpreadPage>();
    page->Id = std::make_shared<Guid>();
    page->PageType = "AlbumDouble";
    const ImagePtr twice = Original("landscape_1.jpg", 600, 450);
    auto left = DropZone::Create(0.02, 0.02, 0.46, 0.96, page->Id);
    left->AddImage(twice);
    left->AddImage(twice);
    auto right = DropZone::Create(0.52, 0.02, 0.46, 0.96, page->Id);
    right->AddImage(Original("portrait_1.jpg", 450, 600));
    page->Children = {left, right, PersistentObject::New<CanvasText>()};
    return page;
  }

  // A branded item with a look that spaces its zone and shows a logo.
  CanvasContentPtr Branded() {
    auto page = StampraPage::Create(std::make_shared<Guid>(), Original("portrait_2.jpg", 450, 600));
    auto look = PersistentObject::New<StampraLook>();
    look->Spacing = 0.08;
    auto logo = plat::Picture::Create(40, 20);
    logo->Fill(plat::Color(0x00FF0000));
    look->SetLogo(logo);
    look->ShowLogo = true;
    page->SetLook(look);
    return page;
  }

  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  InMemoryImages mImages;
};

using Render = std::function<plat::PicturePtr()>;

// An album page as its run renders it, full size or at a fixed height.
Render AlbumRender(const CanvasContentPtr& page, int height) {
  return [page, height] { return ExportTimer::RenderAlbumPage(page, height); };
}

// A branded item as the batch renders it at a longest side.
Render BrandedRender(const CanvasContentPtr& page, int longest) {
  auto size = BatchExportSize::Create();
  size->MaxSize = longest;
  return [page, size] { return BatchExportTimer::RenderAtSize(page, *size); };
}

// What a prefetch learns of the render.
std::vector<OriginalsPrefetch::Wanted> LearnedOf(const Render& render) {
  OriginalsPrefetch prefetch;
  prefetch.Learn([&] { render(); });
  return prefetch.Queued();
}

TEST_F(LearnedOriginals, TheFramesTellWhatTheDrawingAsksForWithoutAPageDrawn) {
  const CanvasContentPtr spread = Spread();
  const CanvasContentPtr branded = Branded();
  struct Case {
    const char* name;
    CanvasContentPtr page;
    Render render;
    std::vector<int> uses;  // of each original learned, in order
  } cases[] = {{"spread at full size", spread, AlbumRender(spread, -1), {2, 1}},
               {"spread 700 high", spread, AlbumRender(spread, 700), {2, 1}},
               {"branded at 300 px", branded, BrandedRender(branded, 300), {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OriginalsPrefetch prefetch;
    plat::PicturePtr learning = plat::Picture::Create(1, 1);
    prefetch.Learn([&] { learning = c.render(); });
    EXPECT_EQ(learning, nullptr);  // no page was drawn to learn it
    const auto learned = prefetch.Queued();
    std::vector<int> uses;
    for (const auto& wanted : learned) uses.push_back(wanted.Uses);
    EXPECT_EQ(uses, c.uses);

    // The same files at the same sizes as a drawing of the page asks for: an item only a
    // drawing tells about has the page drawn to learn it.
    auto band = std::make_shared<BandItem>();
    c.page->Children.push_back(band);
    EXPECT_EQ(LearnedOf(c.render), learned);
    EXPECT_EQ(band->mDraws, 1);
    c.page->Children.pop_back();

    // The drawing takes every use learned and asks for nothing more.
    std::vector<OriginalsPrefetch::Wanted> left{{"not looked at", 1, 1}};
    const auto picture = prefetch.Draw([&] {
      auto drawn = c.render();
      left = prefetch.Queued();
      return drawn;
    });
    ASSERT_TRUE(picture);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(prefetch.Missed(), 0u);
  }
}

}  // namespace
