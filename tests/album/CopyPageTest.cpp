/*
 * Exercises CopyPage from three sides: what a copied page carries, whether editing the copy leaves
 * its source alone, and what reaches the database once the copy is saved. The helpers walk the
 * clone selection registered for each class, so the comparison covers the settings listed there
 * without naming them. The first three tests work on objects in memory. The last two install a
 * ProjectFile as database provider before their first save, then judge the result by SQL or by
 * loading the album into a new object.
 */
#include <filesystem>

#include "AlbumFixture.h"
#include "album/AlbumCover.h"
#include "album/AlbumSinglePage.h"
#include "common/SqlTestSupport.h"
#include "common/TestSupport.h"
#include "database/ProjectSchema.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "pages/CanvasText.h"
#include "persistence/ClassInfo.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/PersistenceManager.h"
#include "persistence/PropertyInfo.h"
#include "persistence/RecordSet.h"

namespace {

// One project file at the current schema as the persistence's project database.
class ProjectFile : public DatabaseProvider {
 public:
  // Creation, connections and direct queries all pass this one key; they have to agree for the
  // file to open.
  static constexpr const char* kKey = "album-test-key";
  // The schema is created here, so the tables exist before the provider is handed to the
  // persistence and asked for its first connection.
  ProjectFile() : mFile(testsupport::FreshFolder("album") / "album.ksd") {
    ProjectSchema::Create(mFile, kKey,
                          {"6F9619FF-8B86-D011-B42D-00C04FC964FF", "album", "", std::nullopt});
  }
  // These tests use project tables alone, so a request for the other database ends the test with
  // an exception.
  SqlConnectionPtr AppDataDb() override { throw FException("no application database here"); }
  SqlConnectionPtr ProjectDb() override { return SqlConnection::Make(mFile, kKey); }
  SimpleLock& AppDbLock() override { return mAppLock; }
  SimpleLock& ProjDbLock() override { return mProjectLock; }

  // The first column of every row as text.
  std::vector<std::string> Column(const std::string& sql) {
    // Queries the file by path and key instead of going through the persistence manager, so a
    // count tells what was stored and not what objects in memory hold.
    return testsupport::ColumnOf(mFile, kKey, sql);
  }

 private:
  std::filesystem::path mFile;
  SimpleLock mAppLock{"AppDb"};
  SimpleLock mProjectLock{"ProjectDb"};
};

// Another value of the same kind for a stored setting; ids and links are left as they are.
std::optional<Variant> Varied(const Variant& value) {
  // The result keeps the kind of the input, because it is written back through the same property.
  switch (value.GetKind()) {
    case Variant::Kind::Boolean: return Variant(!value.ToBoolean());
    case Variant::Kind::Int32: return Variant(value.ToInt32() + 3);
    // The added part is needed for zero, which halving alone would leave as it is: 0 becomes 0.125
    // and 1 becomes 0.625.
    case Variant::Kind::Double: return Variant(value.ToDouble() * 0.5 + 0.125);
    case Variant::Kind::Color: return Variant(plat::Color(0x11223344u));
    case Variant::Kind::Text: return Variant("2-T,1-F,3-F");
    // No value means "leave this setting alone"; ids land here, so a varied zone or frame still
    // belongs to its page and image.
    default: return std::nullopt;
  }
}

// Gives every stored setting of the object another value through its class's registration,
// so a setting that a copy leaves out shows as a difference.
void VaryEveryStoredSetting(PersistentObject& object) {
  for (const PropertyInfo* p : object.ClassDescription().Mapping().mCloneSelection)
    if (auto value = Varied(p->GetValue(object))) p->SetValue(object, *value);
}

// The stored settings where the two objects differ, by name; ids apart.
std::vector<std::string> StoredDifferences(const PersistentObject& a, const PersistentObject& b) {
  std::vector<std::string> names;
  // The list comes from the first object's class and reads both objects, so the two must be of the
  // same class.
  for (const PropertyInfo* p : a.ClassDescription().Mapping().mCloneSelection) {
    const Variant x = p->GetValue(a), y = p->GetValue(b);
    // Ids are compared by their text as soon as one side is an id; other values must agree in kind
    // before their contents are compared.
    const bool same = x.GetKind() == Variant::Kind::Guid || y.GetKind() == Variant::Kind::Guid
                          ? x.ToText() == y.ToText()
                          : x.GetKind() == y.GetKind() && x.Equals(y);
    // The object's own id is left out because a copied frame gets a new one; links such as the
    // zone id of a frame still count.
    if (!same && p->Name() != "Id") names.push_back(p->Name());
  }
  return names;
}

// Gives each test an album with a 24 x 12 print size, and makes sure that no database provider
// outlives the test that installed it.
class CopyPageTest : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    mAlbum->SetPrintSize(MakeSize(24, 12));
    Load(mAlbum);
  }
  void TearDown() override {
    // Runs for the tests without a database too. The provider is withdrawn before the cached
    // handles are released, so the next test starts without a connection to this test's file.
    PersistenceManager::SetDatabaseProvider(nullptr);
    SqlConnection::ReleaseCachedHandles();
    AlbumFixture::TearDown();
  }
  // A page with one text and two zones of 3 and 2 images.
  void Fill(AlbumPage& page) {
    // The text goes in first: the tests expect it at index 0 of the children, with the two zones
    // after it.
    auto text = PersistentObject::New<CanvasText>();
    text->PageId = page.Id;
    text->Text = "caption";
    page.Children.push_back(text);
    // The two zones split the page into a left and a right half, each 0.5 wide and of full height.
    AddZone(page, {MakeImage(300, 200), MakeImage(200, 300), MakeImage(300, 200)}, 0, 0, 0.5, 1);
    AddZone(page, {MakeImage(300, 200), MakeImage(200, 300)}, 0.5, 0, 0.5, 1);
    // One frame gets a scale other than 1, so a copy that fell back to the default scale would be
    // noticed.
    Zones(page)[0]->ImageFrames[1]->Scale = 2;
  }
};

// Runs the same checks over the three page classes. Page and zones keep their ids in the copy,
// while frames get new ones; the shared ids last until the copy is saved, as the test with the
// project file shows.
TEST_F(CopyPageTest, ACopyCarriesTheIdsOfThePageAndItsItemsAndNewOnesForItsFrames) {
  const AlbumPagePtr pages[] = {AlbumPage::Create(mAlbum->Id), AlbumSinglePage::Create(mAlbum->Id),
                                AlbumCover::Create(mAlbum->Id)};
  for (const AlbumPagePtr& page : pages) {
    SCOPED_TRACE(page->PageType);
    Fill(*page);
    page->PageIndex = 4;
    page->SetBackgroundColor(plat::Color(0x00336699u));
    // The thumbnail and the bucket are filled on the source so that finding them empty on the copy
    // means something.
    page->SetThumbnail(plat::Picture::Create(4, 4));
    page->Bucket->Bucket.push_back(MakeImage(10, 10));

    AlbumPagePtr copy = page->CopyPage();
    EXPECT_EQ(copy->ClassName(), page->ClassName());
    EXPECT_EQ(copy->PageType, page->PageType);
    EXPECT_EQ(*copy->Id, *page->Id);
    EXPECT_EQ(*copy->ProjectItemId, *mAlbum->Id);
    EXPECT_EQ(copy->PageIndex, 4);
    EXPECT_EQ(copy->GetBackgroundColor(), plat::Color(0x00336699u));
    EXPECT_EQ(copy->Thumbnail(), nullptr);
    // The copy needs a bucket object of its own; with a shared one, images dropped into the copy
    // would turn up on the page.
    EXPECT_NE(copy->Bucket, page->Bucket);
    EXPECT_TRUE(copy->Bucket->Bucket.empty());
    // This mark goes with the borrowed page id: the save replaces the id and clears the mark.
    EXPECT_TRUE(copy->IsWorkingCopy());

    // Stops here on a wrong count, since the lines below index into the children.
    ASSERT_EQ(copy->Children.size(), 3u);
    auto text = std::dynamic_pointer_cast<CanvasText>(copy->Children[0]);
    ASSERT_TRUE(text);
    EXPECT_NE(text, page->Children[0]);
    EXPECT_EQ(text->Text, "caption");
    EXPECT_EQ(*text->PageId, *copy->Id);
    EXPECT_EQ(FramesPerZone(*copy), (std::vector<std::size_t>{3, 2}));
    for (std::size_t z = 0; z < 2; ++z) {
      const DropZonePtr source = Zones(*page)[z];
      const DropZonePtr zone = Zones(*copy)[z];
      EXPECT_NE(zone, source);
      EXPECT_EQ(*zone->Id, *source->Id);
      EXPECT_DOUBLE_EQ(zone->LeftPercent, source->LeftPercent);
      // The copied zone asks for a new layout even where the source has already been laid out.
      EXPECT_TRUE(zone->LayoutInvalid);
      for (std::size_t f = 0; f < zone->ImageFrames.size(); ++f) {
        const ImageFramePtr& frame = zone->ImageFrames[f];
        // The frame is a new record, but its links are consistent: it points to the copied zone,
        // and to the same image as its source.
        EXPECT_NE(*frame->Id, *source->ImageFrames[f]->Id);
        EXPECT_EQ(frame->ParentDZ(), zone);
        EXPECT_EQ(*frame->DropzoneId, *zone->Id);
        EXPECT_EQ(*frame->ImageId, *source->ImageFrames[f]->ImageId);
        EXPECT_DOUBLE_EQ(frame->Scale, source->ImageFrames[f]->Scale);
      }
    }
    // Nothing registers the copy with the album.
    EXPECT_EQ(std::count(mAlbum->Pages.begin(), mAlbum->Pages.end(), copy), 0);
  }
}

// The copy's zones and frames are what their classes' own copies give (Clone for a zone,
// CloneDeep for a frame, as a working copy was once made): every stored setting, and none
// of the state that lives only in memory.
TEST_F(CopyPageTest, ZonesAndFramesCopyEveryStoredSettingAndNothingElse) {
  auto page = AlbumPage::Create(mAlbum->Id);
  Fill(*page);
  // The settings are varied before the copy is made, so a setting that the copy skips keeps its
  // default and shows up.
  for (const DropZonePtr& zone : Zones(*page)) {
    VaryEveryStoredSetting(*zone);
    for (const ImageFramePtr& frame : zone->ImageFrames) VaryEveryStoredSetting(*frame);
  }
  // Values a stored row could not hold, which the copies bring into range alike.
  DropZone& first = *Zones(*page)[0];
  first.Opacity = 1.7;
  // Three sizes, one of them negative, stand against a single lock flag, so the two lists disagree
  // in length as well.
  first.RowSizes = {4, -2, 1};
  first.RowSizeLocked = {true};
  // State that is not stored.
  first.TempImageBuffer = 0.05;
  first.DynamicHeightMode = true;
  first.LayoutInvalid = false;
  first.CornerRounding = 0.2;
  first.SetPositionAndSize(10, 20, 300, 400);
  first.ImagesCache = plat::Picture::Create(4, 4);
  ImageFrame& frame0 = *first.ImageFrames[0];
  frame0.ShiftCenterX = 7;
  frame0.ImageCache = plat::Picture::Create(4, 4);
  frame0.SetPositionAndSize(5, 6, 70, 80);

  AlbumPagePtr copy = page->CopyPage();
  ASSERT_EQ(FramesPerZone(*copy), FramesPerZone(*page));
  for (std::size_t z = 0; z < Zones(*page).size(); ++z) {
    SCOPED_TRACE("zone " + std::to_string(z));
    const DropZonePtr source = Zones(*page)[z];
    const DropZonePtr zone = Zones(*copy)[z];
    // The reference is cloned from the unchanged source, so the test needs no corrected values of
    // its own for the out-of-range settings.
    const auto expected = std::dynamic_pointer_cast<DropZone>(source->Clone());
    EXPECT_EQ(StoredDifferences(*zone, *expected), std::vector<std::string>{});
    // Zone 0 must differ from its source because its out-of-range values were corrected; zone 1
    // had none and must match in every stored setting.
    EXPECT_EQ(StoredDifferences(*zone, *source).empty(), z != 0);
    EXPECT_EQ(zone->RowSizes, expected->RowSizes);
    EXPECT_EQ(zone->RowSizeLocked, expected->RowSizeLocked);
    EXPECT_EQ(zone->TempImageBuffer, expected->TempImageBuffer);
    EXPECT_EQ(zone->DynamicHeightMode, expected->DynamicHeightMode);
    EXPECT_EQ(zone->LayoutInvalid, expected->LayoutInvalid);
    EXPECT_EQ(zone->CornerRounding, expected->CornerRounding);
    EXPECT_EQ(zone->GetPosition(), expected->GetPosition());
    EXPECT_EQ(zone->GetSize(), expected->GetSize());
    EXPECT_EQ(zone->ImagesCache, nullptr);
    EXPECT_EQ(zone->ParentCanvas(), nullptr);
    for (std::size_t f = 0; f < zone->ImageFrames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      const ImageFrame& made = *zone->ImageFrames[f];
      auto reference = std::dynamic_pointer_cast<ImageFrame>(source->ImageFrames[f]->CloneDeep());
      // The copied frame already sits in the copied zone, so the reference gets the same parent
      // first; otherwise the zone link alone would count as a difference.
      reference->SetParentDZ(zone);
      EXPECT_EQ(StoredDifferences(made, *reference), std::vector<std::string>{});
      EXPECT_EQ(made.ShiftCenterX, reference->ShiftCenterX);
      EXPECT_EQ(made.ImageCache, nullptr);
      EXPECT_EQ(made.GetPosition(), reference->GetPosition());
      EXPECT_EQ(made.GetSize(), reference->GetSize());
    }
  }
  // The copies take their images from the ids they carry.
  EXPECT_EQ(ImagesOn(*copy), ImagesOn(*page));
}

// Lays out the copy again and changes a frame, then looks at the source: its zones, images, scale
// and width must be those that Fill gave it.
TEST_F(CopyPageTest, ChangingTheCopyLeavesThePageAlone) {
  auto page = AlbumPage::Create(mAlbum->Id);
  Fill(*page);
  const auto images = ImagesOn(*page);
  AlbumPagePtr copy = page->CopyPage();
  ScriptedRandom shuffle;
  copy->AutoLayout(0, nullptr, shuffle);
  Zones(*copy)[0]->ImageFrames[0]->Scale = 4;
  EXPECT_EQ(FramesPerZone(*page), (std::vector<std::size_t>{3, 2}));
  EXPECT_EQ(ImagesOn(*page), images);
  EXPECT_DOUBLE_EQ(Zones(*page)[0]->ImageFrames[0]->Scale, 1);
  EXPECT_DOUBLE_EQ(Zones(*page)[0]->WidthPercent, 0.5);
}

// The source is saved first, so its rows already exist under the ids that the copy still shares
// when the second save runs.
TEST_F(CopyPageTest, ASavedCopyNeverOverwritesThePageItWasMadeFrom) {
  auto db = std::make_shared<ProjectFile>();
  PersistenceManager::SetDatabaseProvider(db);
  auto page = AlbumPage::Create(mAlbum->Id);
  Fill(*page);
  mAlbum->Pages.push_back(page);
  mAlbum->Save(false);
  const std::string pageId = page->Id->GuidString();

  AlbumPagePtr copy = page->CopyPage();
  // This layout gathers the 3 and 2 images into one zone of 5, which lets the row counts tell copy
  // and source apart.
  copy->AutoLayout(4, nullptr, LayoutRandom::Shuffle());
  mAlbum->Pages.push_back(copy);
  // The copy took over the page index of its source, so the pages are numbered again before the
  // save.
  mAlbum->SetPageIndexProperties();
  mAlbum->Save(false);

  EXPECT_FALSE(copy->IsWorkingCopy());
  EXPECT_NE(copy->Id->GuidString(), pageId);
  EXPECT_EQ(db->Column("SELECT Id FROM Page").size(), 2u);
  // The source keeps its two zones and its text; the copy has its one zone and its own text.
  EXPECT_EQ(db->Column("SELECT Id FROM Dropzones WHERE PageId = '" + pageId + "'").size(), 2u);
  EXPECT_EQ(db->Column("SELECT Id FROM CanvasText WHERE PageId = '" + pageId + "'").size(), 1u);
  const std::string copyId = copy->Id->GuidString();
  EXPECT_EQ(db->Column("SELECT Id FROM Dropzones WHERE PageId = '" + copyId + "'").size(), 1u);
  EXPECT_EQ(db->Column("SELECT Id FROM CanvasText WHERE PageId = '" + copyId + "'").size(), 1u);
  // Five frames of the source and five of the copy.
  EXPECT_EQ(db->Column("SELECT Id FROM ImageFrame").size(), 10u);

  // A new object that knows only the album's id has to take its pages from the file.
  auto loaded = PersistentObject::New<Album>(mAlbum->Id);
  loaded->Load(false);
  ASSERT_EQ(loaded->Pages.size(), 2u);
  EXPECT_EQ(FramesPerZone(*loaded->Pages[0]), (std::vector<std::size_t>{3, 2}));
  EXPECT_EQ(FramesPerZone(*loaded->Pages[1]), (std::vector<std::size_t>{5}));
}

TEST_F(CopyPageTest, StoredPagesComeBackAsTheirKindAndTheCoverPictureAsAPicture) {
  auto db = std::make_shared<ProjectFile>();
  PersistenceManager::SetDatabaseProvider(db);
  mAlbum->SetCoverImage(plat::Picture::Create(60, 40));
  mAlbum->SetPrintSize(MakeSize(24, 12, 300, "Inches", 12, 12));
  // At this point the album holds a cover and two single pages, so the inserts at 2 and 3 put both
  // spreads between the singles, five pages in all.
  mAlbum->Pages.insert(mAlbum->Pages.begin() + 2, AlbumPage::Create(mAlbum->Id));
  // A page type this version does not know is read as a spread.
  auto unknown = AlbumPage::Create(mAlbum->Id);
  unknown->PageType = "AlbumTriple";
  mAlbum->Pages.insert(mAlbum->Pages.begin() + 3, unknown);
  mAlbum->SetPageIndexProperties();
  mAlbum->Save(false);

  auto loaded = PersistentObject::New<Album>(mAlbum->Id);
  loaded->Load(false);
  std::vector<std::string> classes;
  for (const auto& page : loaded->Pages) classes.push_back(page->ClassName());
  EXPECT_EQ(classes, (std::vector<std::string>{"AlbumCover", "AlbumSinglePage", "AlbumPage",
                                               "AlbumPage", "AlbumSinglePage"}));
  // The class falls back to the spread, but the stored type text survives the round trip.
  EXPECT_EQ(loaded->Pages[3]->PageType, "AlbumTriple");
  ASSERT_TRUE(loaded->CoverImage());
  EXPECT_EQ(loaded->CoverImage()->Width(), 60);
  EXPECT_EQ(loaded->CoverImage()->Height(), 40);

  // Saving without a picture has to remove the stored one; a further new album object proves it,
  // since the earlier one was loaded before.
  mAlbum->SetCoverImage(nullptr);
  mAlbum->Save(false);
  auto cleared = PersistentObject::New<Album>(mAlbum->Id);
  cleared->Load(false);
  EXPECT_EQ(cleared->CoverImage(), nullptr);
}

}  // namespace
