// A branding batch as the project file keeps it: its pages saved with the item and read
// back, in their order, as branded pages that find their zone and image by themselves.

#include <gtest/gtest.h>

#include "branding/Stampra.h"
#include "common/TestSupport.h"
#include "database/ProjectSchema.h"
#include "foundation/SimpleLock.h"
#include "pages/PageLinks.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"

namespace {

// One encrypted project file at the current schema, with the application database beside.
class ProjectFile : public DatabaseProvider {
 public:
  static constexpr const char* kKey = "branding-test-key";
  ProjectFile() : mFolder(testsupport::FreshFolder("branding")) {
    ProjectSchema::Create(mFolder / "Batch.ksd", kKey,
                          {"6F9619FF-8B86-D011-B42D-00C04FC964FF", "Batch", "", std::nullopt});
  }
  SqlConnectionPtr AppDataDb() override { return SqlConnection::Make(mFolder / "app.db", kKey); }
  SqlConnectionPtr ProjectDb() override { return SqlConnection::Make(mFolder / "Batch.ksd", kKey); }
  SimpleLock& AppDbLock() override { return mAppLock; }
  SimpleLock& ProjDbLock() override { return mProjectLock; }

 private:
  std::filesystem::path mFolder;
  SimpleLock mAppLock{"AppDb"};
  SimpleLock mProjectLock{"ProjectDb"};
};

struct StoredBatchTest : ::testing::Test {
  StoredBatchTest() {
    PersistenceManager::SetDatabaseProvider(mFile);
    PageLinks::Instance().mFindImage = [this](const GuidPtr& id) -> PersistentObjectPtr {
      for (const auto& image : mImages)
        if (*image->Id == *id) return image;
      return nullptr;
    };
  }
  ~StoredBatchTest() override {
    PageLinks::Instance().mFindImage = nullptr;
    PersistenceManager::SetDatabaseProvider(nullptr);
    SqlConnection::ReleaseCachedHandles();
  }
  ImagePtr Photo(int w, int h) {
    auto image = PersistentObject::New<Image>();
    image->SetOriginalWidth(w);
    image->SetOriginalHeight(h);
    mImages.push_back(image);
    return image;
  }
  std::shared_ptr<ProjectFile> mFile = std::make_shared<ProjectFile>();
  std::vector<ImagePtr> mImages;  // the project's images
};

TEST_F(StoredBatchTest, PagesComeBackInOrderAsBrandedPages) {
  auto batch = PersistentObject::New<Stampra>();
  auto wide = Photo(1200, 800);
  auto tall = Photo(4000, 6000);
  batch->Pages = {StampraPage::Create(batch->Id, tall), StampraPage::Create(batch->Id, wide)};
  batch->Save(false);

  auto loaded = PersistentObject::New<Stampra>(batch->Id);
  loaded->Load(false);
  ASSERT_EQ(2u, loaded->Pages.size());
  const std::vector<std::pair<ImagePtr, std::pair<int, int>>> expected = {{tall, {4000, 6000}},
                                                                          {wide, {9600, 6400}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const StampraPagePtr& page = loaded->Pages[i];
    ASSERT_TRUE(page);
    EXPECT_EQ("StampraPage", page->PageType);
    EXPECT_EQ(static_cast<std::int32_t>(i), page->PageIndex);
    ASSERT_TRUE(page->DZ());
    EXPECT_TRUE(page->DZ()->Fill);
    EXPECT_EQ(expected[i].first, page->Img());
    EXPECT_EQ(expected[i].second.first, page->GetWidth());
    EXPECT_EQ(expected[i].second.second, page->GetHeight());
  }
}

}  // namespace
