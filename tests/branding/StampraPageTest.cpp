// Branded pages: their size from the image, their one zone and image, the batch's image
// lists, and the branding canvas's settings once opened.

#include <gtest/gtest.h>

#include "branding/Stampra.h"
#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "images/Image.h"
#include "pages/ImageFrame.h"
#include "pages/PageLinks.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"

namespace {

// An image record of a stored pixel size whose thumbnail is empty, so a side of 0
// stays 0.
ImagePtr Sized(int w, int h, const std::string& name = "a.jpg") {
  auto image = std::make_shared<Image>();
  image->Id = std::make_shared<Guid>();
  image->SetThumb(plat::Picture::Create(0, 0));
  image->SetOriginalWidth(w);
  image->SetOriginalHeight(h);
  image->SetFileName(name);
  return image;
}

TEST(StampraPageTest, SizeDoublesUntilASideReaches5000) {
  struct Case {
    int W, H, PageW, PageH;
  };
  for (const Case& c :
       {Case{3000, 2000, 6000, 4000}, Case{6000, 4000, 6000, 4000}, Case{1200, 800, 9600, 6400},
        Case{2500, 2500, 5000, 5000}, Case{4000, 6000, 4000, 6000}, Case{4999, 10, 9998, 20},
        // no measurable image: a page of one pixel, never an endless doubling
        Case{0, 0, 1, 1}, Case{3000, 0, 1, 1}, Case{0, 2000, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.W << " x " << c.H);
    auto page = StampraPage::Create(std::make_shared<Guid>(), Sized(1, 1));
    page->SetImg(Sized(c.W, c.H));  // adding a zero-sized image to a zone would load it
    EXPECT_EQ(c.PageW, page->GetWidth());
    EXPECT_EQ(c.PageH, page->GetHeight());
  }
}

TEST(StampraPageTest, NewPageHoldsOneFillingZoneWithTheImage) {
  auto itemId = std::make_shared<Guid>();
  auto image = Sized(3000, 2000);
  auto page = StampraPage::Create(itemId, image);
  EXPECT_EQ("StampraPage", page->PageType);
  EXPECT_EQ(itemId, page->ProjectItemId);
  ASSERT_EQ(1u, page->Children.size());
  auto zone = std::dynamic_pointer_cast<DropZone>(page->Children.front());
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone, page->DZ());
  EXPECT_TRUE(zone->Fill);
  EXPECT_EQ(0.0, zone->LeftPercent);
  EXPECT_EQ(0.0, zone->TopPercent);
  EXPECT_EQ(1.0, zone->WidthPercent);
  EXPECT_EQ(1.0, zone->HeightPercent);
  ASSERT_EQ(1u, zone->ImageFrames.size());
  EXPECT_EQ(image, zone->ImageFrames.front()->Image());
  EXPECT_EQ(image, page->Img());
}

// A page as the database gives it back: a plain child zone whose frame names its image.
struct LoadedPage : ::testing::Test {
  ~LoadedPage() override { PageLinks::Instance().mFindImage = nullptr; }
  StampraPagePtr Load(const GuidPtr& imageId) {
    auto page = PersistentObject::New<StampraPage>();
    auto zone = DropZone::Create(0, 0, 1, 1, page->Id);
    auto frame = PersistentObject::New<ImageFrame>();
    frame->ImageId = imageId;
    zone->ImageFrames.push_back(frame);
    page->Children.push_back(zone);
    return page;
  }
  std::vector<ImagePtr> mProject;  // the images the open project holds
  void OpenProject() {
    PageLinks::Instance().mFindImage = [this](const GuidPtr& id) -> PersistentObjectPtr {
      for (const auto& image : mProject)
        if (*image->Id == *id) return image;
      return nullptr;
    };
  }
};

TEST_F(LoadedPage, FindsItsZoneAndImageFromItsChild) {
  mProject = {Sized(1200, 800)};
  OpenProject();
  auto page = Load(mProject[0]->Id);
  EXPECT_EQ(page->Children.front(), page->DZ());
  EXPECT_EQ(mProject[0], page->Img());
  EXPECT_EQ(9600, page->GetWidth());
}

TEST_F(LoadedPage, ImageMissingFromTheProjectIsLookedForAgain) {
  OpenProject();
  auto image = Sized(3000, 2000);
  auto page = Load(image->Id);
  EXPECT_EQ(nullptr, page->Img());
  EXPECT_EQ(1, page->GetWidth());
  EXPECT_EQ(1, page->GetHeight());
  mProject = {image};
  page->DZ()->ImageFrames.front() = PersistentObject::New<ImageFrame>();
  page->DZ()->ImageFrames.front()->ImageId = image->Id;
  EXPECT_EQ(image, page->Img());
}

TEST_F(LoadedPage, BatchListsTheImagesStillInTheProject) {
  auto first = Sized(100, 100, "a.jpg");
  auto gone = Sized(100, 100, "b.jpg");
  auto third = Sized(100, 100, "c.jpg");
  first->SetFolderPath("/trip/a.jpg");
  third->SetFolderPath("/home/c.jpg");
  mProject = {first, third};
  OpenProject();
  auto batch = PersistentObject::New<Stampra>();
  EXPECT_TRUE(batch->GetPages().empty());
  for (const auto& image : {first, gone, third}) batch->Pages.push_back(Load(image->Id));
  const auto ids = batch->GetImageReferences();
  ASSERT_EQ(2u, ids.size());
  EXPECT_EQ(*first->Id, *ids[0]);
  EXPECT_EQ(*third->Id, *ids[1]);
  const auto pages = batch->GetPages();
  ASSERT_EQ(3u, pages.size());
  EXPECT_EQ(batch->Pages[1], pages[1]);
  const ImageStats folders = batch->GetImageStats("FolderPath");
  EXPECT_EQ(2u, folders.size());
  EXPECT_TRUE(folders.at("/trip/a.jpg"));
}

// Exposes the selection flags a canvas keeps for itself.
class ProbedCanvas : public StampraCanvas {
 public:
  std::vector<bool> Flags() const {
    return {DragEnabled, CanSelectImages, CanSelectDirectChildren, CanSelectStampraObjects};
  }
};

TEST(StampraCanvasTest, OpeningHandsPressesToTheLook) {
  plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
  auto offScreen = KorvoCanvas::Create<ProbedCanvas>();
  EXPECT_EQ((std::vector<bool>{true, true, true, false}), offScreen->Flags());
  plat::FakeHostSurface surface{400, 400};
  auto host = FlatUIRoot::Create(surface);
  auto shown = KorvoCanvas::Create<ProbedCanvas>();
  host->FlatUI->AddChild(shown);
  EXPECT_EQ((std::vector<bool>{false, false, false, true}), shown->Flags());
  auto image = Sized(300, 200);
  shown->SetPage(StampraPage::Create(std::make_shared<Guid>(), image));
  EXPECT_EQ(nullptr, shown->Image());  // the page is held weakly and is gone
  auto page = StampraPage::Create(std::make_shared<Guid>(), image);
  shown->SetPage(page);
  EXPECT_EQ(image, shown->Image());
  shown->Close();
  plat::TimerService::SetInstance(nullptr);
}

}  // namespace
