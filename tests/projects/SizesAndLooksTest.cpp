// A sub-project's print and cover sizes in their stored JSON form, its looks kept in step
// with its pages, and the statistics of the images placed on them.

#include <gtest/gtest.h>

#include "ProjectTestDb.h"
#include "album/Album.h"
#include "database/PrintSize.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/PageLinks.h"
#include "pages/StampraLook.h"
#include "persistence/Registry.h"
#include "projects/ProjectItem.h"

namespace {

// An album that counts how often it is told its sizes were loaded.
class CountingAlbum : public Album {
 public:
  int mLoaded = 0;
  void PrintSizeLoaded() override { ++mLoaded; }
};

// Counts the raises of the size event of a plain album.
std::shared_ptr<CountingAlbum> countingAlbum() { return PersistentObject::New<CountingAlbum>(); }

PrintSizePtr namedSize(const std::string& name) {
  auto size = PrintSize::Create();
  size->Name = name;
  size->OuterBleed = 0.25;
  size->Width = 12;
  size->Height = 8;
  size->Dpi = 240;
  size->Units = "Inches";
  return size;
}

class SizesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    Registry::Instance().RegisterOnce("CountingAlbum", [](Registry& r) {
      r.cls<CountingAlbum, Album>("CountingAlbum").attr("table", "ProjectItem");
    });
  }
};

TEST_F(SizesTest, TheFirstReadGivesTheDefaultSizeStoresItAndRaisesOnce) {
  auto album = countingAlbum();
  PrintSizePtr size = album->GetPrintSize();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Dpi, 300);
  EXPECT_DOUBLE_EQ(size->Width, 10.0);
  EXPECT_DOUBLE_EQ(size->Height, 5.0);
  EXPECT_EQ(size->Units, "Inches");
  ASSERT_TRUE(album->PrintSizeId);
  EXPECT_EQ(*album->PrintSizeId, *size->Id);
  EXPECT_FALSE(album->GetItemData("PrintSize", Variant()).ToText().empty());
  EXPECT_EQ(album->mLoaded, 1);
  EXPECT_EQ(album->GetPrintSize(), size);
  EXPECT_EQ(album->mLoaded, 1);
}

TEST_F(SizesTest, TheStoredFormKeepsItsMemberOrder) {
  auto album = countingAlbum();
  auto size = namedSize("Square");
  size->Id = std::make_shared<Guid>("0A1B2C3D-0000-1111-2222-333344445555");
  album->SetPrintSize(size);
  const std::string text = album->GetItemData("PrintSize", Variant()).ToText();
  const std::vector<std::string> order = {
      "Id",         "ColorSpace", "CompanyId",       "Dpi",          "Height",      "InnerBleed",
      "OuterBleed", "PrintType",  "SingleFirstLast", "SingleHeight", "SingleWidth", "Units",
      "Width"};
  std::size_t last = 0;
  for (const auto& key : order) {
    SCOPED_TRACE(key);
    const auto at = text.find("\"" + key + "\":");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(at, last);
    last = at;
  }
  EXPECT_EQ(text.rfind("{\"Id\":\"", 0), 0u) << text;
  EXPECT_NE(text.find("\"OuterBleed\":\"Square\""), std::string::npos) << text;
}

TEST_F(SizesTest, AFreshCopyReadsTheNameBackButNotTheOuterBleed) {
  auto album = countingAlbum();
  album->SetPrintSize(namedSize("Panorama"));
  EXPECT_EQ(album->mLoaded, 1);
  auto copy = std::dynamic_pointer_cast<CountingAlbum>(album->CloneDeep());
  ASSERT_TRUE(copy);
  PrintSizePtr read = copy->GetPrintSize();
  EXPECT_EQ(read->Name, "Panorama");
  EXPECT_DOUBLE_EQ(read->OuterBleed, 0.0);
  EXPECT_DOUBLE_EQ(read->Width, 12.0);
  EXPECT_EQ(read->Dpi, 240);
  EXPECT_EQ(copy->mLoaded, 1);
}

TEST_F(SizesTest, AStoredTextThatCannotBeReadStillGivesASize) {
  auto album = countingAlbum();
  album->SetItemData("PrintSize", "not json");
  PrintSizePtr size = album->GetPrintSize();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Dpi, 300);
  EXPECT_EQ(*album->PrintSizeId, *size->Id);
}

TEST_F(SizesTest, CoverSizeIsNoneUntilSetAndClearingKeepsAnEmptyEntry) {
  auto album = countingAlbum();
  EXPECT_FALSE(album->GetCoverSize());
  EXPECT_EQ(album->mLoaded, 0);
  EXPECT_TRUE(album->ItemData.empty());

  album->SetCoverSize(namedSize("Cover"));
  auto copy = std::dynamic_pointer_cast<CountingAlbum>(album->CloneDeep());
  ASSERT_TRUE(copy->GetCoverSize());
  EXPECT_EQ(copy->GetCoverSize()->Name, "Cover");
  EXPECT_EQ(copy->mLoaded, 1);

  album->SetCoverSize(nullptr);
  EXPECT_FALSE(album->GetCoverSize());
  const auto entries =
      std::count_if(album->ItemData.begin(), album->ItemData.end(),
                    [](const ProjectItemDataPtr& e) { return e->Name == "CoverSize"; });
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(album->GetItemData("CoverSize", "unset").IsNull());
  EXPECT_EQ(album->mLoaded, 2);  // each write raises; reading no cover raises nothing
}

// ---------------------------------------------------------------- looks

class LooksTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    mAlbum = PersistentObject::New<Album>();
    // The album stands for the loaded sub-project the pages reach.
    auto album = mAlbum;
    PageLinks::Instance().mFindLook = [album](const GuidPtr&, const GuidPtr& id) {
      return album->GetLook(id);
    };
    PageLinks::Instance().mAddLook = [album](const GuidPtr&, const StampraLookPtr& look) {
      album->AddLook(look);
    };
  }
  void TearDown() override {
    PageLinks::Instance() = PageLinks();
    ProjectDbTest::TearDown();
  }
  CanvasContentPtr AddPage() {
    auto page = PersistentObject::New<AlbumPage>();
    page->ProjectItemId = mAlbum->Id;
    mAlbum->Pages.push_back(page);
    return page;
  }
  std::shared_ptr<Album> mAlbum;
};

TEST_F(LooksTest, ALookStaysWhileAnyPageNamesIt) {
  auto look = PersistentObject::New<StampraLook>();
  auto first = AddPage();
  auto second = AddPage();
  first->SetLook(look);
  second->SetLook(look);
  mAlbum->UpdateLooks();
  ASSERT_EQ(mAlbum->Looks.size(), 1u);
  EXPECT_EQ(*look->ProjectItemId, *mAlbum->Id);
  second->SetLook(nullptr);
  mAlbum->UpdateLooks();
  EXPECT_EQ(mAlbum->Looks.size(), 1u);
  first->SetLook(nullptr);
  mAlbum->UpdateLooks();
  EXPECT_TRUE(mAlbum->Looks.empty());
}

TEST_F(LooksTest, UnnamedLooksGoAndNewlyNamedOnesAreAppended) {
  auto kept = PersistentObject::New<StampraLook>();
  auto stale = PersistentObject::New<StampraLook>();
  mAlbum->AddLook(kept);
  mAlbum->AddLook(stale);
  auto page = AddPage();
  page->LookId = kept->Id;
  // A page whose look is not listed yet: its cache holds it.
  auto other = AddPage();
  auto added = PersistentObject::New<StampraLook>();
  PageLinks::Instance().mAddLook = nullptr;
  other->SetLook(added);
  mAlbum->UpdateLooks();
  ASSERT_EQ(mAlbum->Looks.size(), 2u);
  EXPECT_EQ(mAlbum->Looks[0], kept);
  EXPECT_EQ(mAlbum->Looks[1], added);
}

TEST_F(LooksTest, AddingALookWhoseIdIsListedChangesNothing) {
  auto listed = PersistentObject::New<StampraLook>();
  mAlbum->AddLook(listed);
  auto twin = PersistentObject::New<StampraLook>(std::make_shared<Guid>(listed->Id->GuidString()));
  mAlbum->AddLook(twin);
  EXPECT_EQ(mAlbum->Looks.size(), 1u);
  EXPECT_FALSE(twin->ProjectItemId);
  // Ids match without regard to case.
  std::string lower = listed->Id->GuidString();
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  EXPECT_EQ(mAlbum->GetLook(std::make_shared<Guid>(lower)), listed);
  EXPECT_FALSE(mAlbum->GetLook(std::make_shared<Guid>()));
}

TEST_F(LooksTest, APageNamingAnUnknownLookLeavesTheListed) {
  auto listed = PersistentObject::New<StampraLook>();
  auto page = AddPage();
  page->SetLook(listed);
  AddPage()->LookId = std::make_shared<Guid>();
  mAlbum->UpdateLooks();
  EXPECT_EQ(mAlbum->Looks.size(), 1u);
}

TEST_F(LooksTest, TheGalleryLosesEveryLook) {
  auto gallery = PersistentObject::New<CanvasPrint>();
  gallery->AddLook(PersistentObject::New<StampraLook>());
  gallery->UpdateLooks();
  EXPECT_TRUE(gallery->Looks.empty());
}

TEST_F(LooksTest, SavedLooksFollowThePages) {
  mDb->NewProject("Looks");
  auto look = PersistentObject::New<StampraLook>();
  look->Name = "Bold";
  AddPage()->SetLook(look);
  mAlbum->Save(false);
  EXPECT_EQ(ProjectTestDb::Column(mDb->Current(), "SELECT Name FROM StampraLook"),
            std::vector<std::string>{"Bold"});
  mAlbum->Pages[0]->SetLook(nullptr);
  mAlbum->Save(false);
  EXPECT_TRUE(ProjectTestDb::Column(mDb->Current(), "SELECT Name FROM StampraLook").empty());
}

// ---------------------------------------------------------------- image statistics

// The part of an image record the statistics read.
class StatsImage : public PersistentObject {
 public:
  std::string FolderPath;
  std::string FileName;
};

class ImageStatsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    Registry::Instance().RegisterOnce("StatsImage", [](Registry& r) {
      r.cls<StatsImage, PersistentObject>("StatsImage")
          .attr("table", "Images")
          .field<&StatsImage::FileName>("FileName", Map::Stored("FileName"))
          .field<&StatsImage::FolderPath>("FolderPath", Map::Stored("FolderPath"));
    });
    for (const char* path : {"/photos/a.jpg", "/photos/b.jpg"}) {
      auto image = PersistentObject::New<StatsImage>();
      image->FolderPath = path;
      mImages.push_back(image);
    }
    auto images = mImages;
    PageLinks::Instance().mFindImage = [images](const GuidPtr& id) -> PersistentObjectPtr {
      for (const auto& image : images)
        if (*image->Id == *id) return image;
      return nullptr;
    };
  }
  void TearDown() override {
    PageLinks::Instance() = PageLinks();
    ProjectDbTest::TearDown();
  }
  static ImageFramePtr Frame(const GuidPtr& imageId) {
    auto frame = PersistentObject::New<ImageFrame>();
    frame->ImageId = imageId;
    return frame;
  }
  std::vector<std::shared_ptr<StatsImage>> mImages;
};

TEST_F(ImageStatsTest, DistinctValuesOfThePlacedImages) {
  auto album = PersistentObject::New<Album>();
  auto page = PersistentObject::New<AlbumPage>();
  auto zone = PersistentObject::New<DropZone>();
  zone->ImageFrames = {Frame(mImages[0]->Id),
                       Frame(mImages[0]->Id),
                       Frame(mImages[1]->Id),
                       Frame(nullptr),
                       Frame(std::make_shared<Guid>(true)),
                       Frame(std::make_shared<Guid>())};
  auto text = PersistentObject::New<CanvasText>();
  text->Text = "/photos/c.jpg";
  page->Children = {text, zone};
  album->Pages = {page};
  for (const char* property : {"FolderPath", "folderpath"}) {
    SCOPED_TRACE(property);
    const ImageStats stats = album->GetImageStats(property);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_TRUE(stats.at("/photos/a.jpg"));
    EXPECT_TRUE(stats.at("/photos/b.jpg"));
  }
  EXPECT_TRUE(album->GetImageStats("NoSuchProperty").empty());
  EXPECT_TRUE(PersistentObject::New<CanvasPrint>()->GetImageStats("FolderPath").empty());
}

}  // namespace
