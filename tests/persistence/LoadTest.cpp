// Loading objects with their child collections, lazy columns and cached copies.

#include <gtest/gtest.h>

#include "TestDatabases.h"
#include "foundation/FException.h"
#include "platform/Picture.h"

using namespace model;

namespace {

// Rows get into the project file in two ways here: through the objects' own Save, or as raw SQL by
// Exec, which lets a test store rows in an order, or with values, that Save might not produce.
class LoadTest : public PersistenceTest {
 protected:
  // Builds a new page around a copy of the id's text, so the result shares nothing with an object
  // saved earlier and what a test sees in it came from the file. The lazy columns are left out.
  PagePtr LoadPage(const GuidPtr& id) {
    auto page = PersistentObject::New<Page>(std::make_shared<Guid>(id->GuidString()));
    page->Load(false);
    return page;
  }
  void Exec(const std::string& sql) { TestDatabases::Exec(ProjectFile(), sql); }
};

// Serves both as text in the SQL and as the id of the object to load; the two have to match for
// the load to find the row.
const std::string kPage = "aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa";

}  // namespace

// The rows go in out of order on purpose: zone 2 before zone 0, the text with index 1 last, and
// frame 1 before frame 0. Reading table by table or in row order would therefore give another
// sequence than zone 0, text 1, zone 2.
TEST_F(LoadTest, ChildrenOfSeveralTablesMergeBySortIndexAndFramesComeInOrder) {
  Exec("INSERT INTO Page (Id, PageType) VALUES ('" + kPage +
       "', 'X');"
       "INSERT INTO Dropzones (Id, PageId, ItemIndex) VALUES "
       "('zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzz2', '" +
       kPage +
       "', 2);"
       "INSERT INTO Dropzones (Id, PageId, ItemIndex) VALUES "
       "('zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzz0', '" +
       kPage +
       "', 0);"
       "INSERT INTO CanvasText (Id, PageId, ItemIndex, Content) VALUES "
       "('tttttttt-tttt-tttt-tttt-ttttttttttt1', '" +
       kPage +
       "', 1, 'hello');"
       "INSERT INTO ImageFrame (Id, DropzoneId, FrameIndex, Scale) VALUES "
       "('ffffffff-ffff-ffff-ffff-fffffffffff1', 'zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzz0', 1, 2.0);"
       "INSERT INTO ImageFrame (Id, DropzoneId, FrameIndex, Scale) VALUES "
       "('ffffffff-ffff-ffff-ffff-fffffffffff0', 'zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzz0', 0, 1.0);");
  auto page = LoadPage(std::make_shared<Guid>(kPage));
  EXPECT_EQ(page->PageType, "X");
  ASSERT_EQ(page->Children.size(), 3u);
  auto zone0 = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  auto text = std::dynamic_pointer_cast<Text>(page->Children[1]);
  auto zone2 = std::dynamic_pointer_cast<Zone>(page->Children[2]);
  // A cast to the wrong class gives null, so this checks kind and position at once and guards the
  // dereferences below.
  ASSERT_TRUE(zone0 && text && zone2);
  EXPECT_EQ(text->Content, "hello");
  ASSERT_EQ(zone0->ImageFrames.size(), 2u);
  EXPECT_EQ(zone0->ImageFrames[0]->Scale, 1.0);
  EXPECT_EQ(zone0->ImageFrames[1]->Scale, 2.0);
  // Both frames name zone 0 in their DropzoneId, so none may turn up here.
  EXPECT_TRUE(zone2->ImageFrames.empty());
}

// Copies are expected at both levels below the page, on the zone and on the zone's frame, while
// the page that was loaded directly has none.
TEST_F(LoadTest, CachedCopiesAreTakenForChildrenOnly) {
  auto page = MakePage(1, 2);
  page->PageType = "stored";
  ASSERT_TRUE(page->Save());
  auto loaded = LoadPage(page->Id);
  EXPECT_EQ(loaded->CachedCopy, nullptr);  // Load keeps the object's own cached copy
  auto zone = std::dynamic_pointer_cast<Zone>(loaded->Children.at(0));
  auto copy = std::dynamic_pointer_cast<Zone>(zone->CachedCopy);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Id, zone->Id);
  EXPECT_EQ(copy->X, zone->X);
  EXPECT_TRUE(copy->ImageFrames.empty());  // none of the child's children
  EXPECT_TRUE(zone->ImageFrames.at(0)->CachedCopy);
}

// The pictures differ in size, 4 and 8, so a width of 8 at the end shows that the proxy came from
// its own column and not from the thumb.
TEST_F(LoadTest, LazyColumnsOnlyOnRequest) {
  auto image = PersistentObject::New<Image>();
  image->FileName = "a.jpg";
  image->Thumb = plat::Picture::Create(4, 4);
  image->Proxy = plat::Picture::Create(8, 8);
  ASSERT_TRUE(image->Save());

  auto light = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
  light->Load(false);
  EXPECT_EQ(light->FileName, "a.jpg");
  EXPECT_TRUE(light->Thumb);
  EXPECT_EQ(light->Proxy, nullptr);
  // A second load of the same object fills in what the first one left null.
  light->Load(true);
  ASSERT_TRUE(light->Proxy);
  EXPECT_EQ(light->Proxy->Width(), 8);
}

// A load without the lazy columns names the columns it reads: those the file's table has, so
// a file of an older schema, without every mapped column, still loads.
TEST_F(LoadTest, ALightLoadReadsATableThatLacksMappedColumns) {
  // The rebuilt table has no Width column, so a statement that named it would fail.
  Exec("DROP TABLE Images;"
       "CREATE TABLE Images (Id VARCHAR(36) PRIMARY KEY NOT NULL, FileName TEXT, Proxy BINARY);");
  // Never saved: it lends its id and its picture to the row written by hand below.
  auto image = PersistentObject::New<Image>();
  image->FileName = "old.jpg";
  image->Proxy = plat::Picture::Create(8, 8);
  // The column holds the picture as PNG bytes, which the full load further down turns back into a
  // picture 8 wide.
  const QByteArray png = image->Proxy->ToPng();
  auto db = TestDatabases::Open(ProjectFile());
  ASSERT_TRUE(db->Execute("INSERT INTO Images (Id, FileName, Proxy) VALUES (?, ?, ?)",
                          {SqlValue(image->Id->GuidString()), SqlValue("old.jpg"),
                           SqlValue(SqlBlob(png.begin(), png.end()))}));

  auto light = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
  // A marker value: a load that reset fields without a column would lose the 9.
  light->Width = 9;
  ASSERT_NO_THROW(light->Load(false));
  EXPECT_EQ(light->FileName, "old.jpg");
  EXPECT_EQ(light->Width, 9);  // no such column: left as it was
  EXPECT_EQ(light->Proxy, nullptr);
  light->Load(true);
  ASSERT_TRUE(light->Proxy);
  EXPECT_EQ(light->Proxy->Width(), 8);
}

TEST_F(LoadTest, RowsWithoutColumnsOrRowsLeaveTheObject) {
  auto image = PersistentObject::New<Image>();
  image->FileName = "kept.jpg";
  image->Width = 9;
  auto rs = TestDatabases::Open(ProjectFile())->Select("SELECT 'x.jpg' AS FileName");
  // The record has a single column and not even an id. FileName is overwritten from it, and Width
  // keeps its 9.
  image->FromRecord(*rs, true, false);
  EXPECT_EQ(image->FileName, "x.jpg");
  EXPECT_EQ(image->Width, 9);

  auto unknown = PersistentObject::New<Image>();
  unknown->FileName = "untouched";
  // Finding no row is not an error: nothing is thrown and the object stays as it was, so a caller
  // can't take a quiet return as proof that the row exists.
  unknown->Load(true);  // no row has its id
  EXPECT_EQ(unknown->FileName, "untouched");
}

TEST_F(LoadTest, SingleChildIsReplacedAndUnorderedCollectionsKeepRowOrder) {
  auto collage = PersistentObject::New<Collage>();
  collage->Single = PersistentObject::New<Page>();  // what its constructor would make
  // The row named 'second' goes in first, though its id ends in 2 and its name sorts later.
  // Ordering by id or by name would swap the two, so the checks below hold for row order alone.
  Exec("INSERT INTO ProjectItem (Id, Name) VALUES ('" + collage->Id->GuidString() +
       "', 'c');"
       "INSERT INTO Page (Id, ProjectItem, PageType) VALUES ('" +
       kPage + "', '" + collage->Id->GuidString() +
       "', 'loaded');"
       "INSERT INTO ProjectItemData (Id, ItemId, Name) VALUES "
       "('dddddddd-dddd-dddd-dddd-ddddddddddd2', '" +
       collage->Id->GuidString() +
       "', 'second');"
       "INSERT INTO ProjectItemData (Id, ItemId, Name) VALUES "
       "('dddddddd-dddd-dddd-dddd-ddddddddddd1', '" +
       collage->Id->GuidString() + "', 'first');");
  collage->Load(true);
  ASSERT_TRUE(collage->Single);
  // The placeholder page never had this type, so the value shows that the stored row took its
  // place.
  EXPECT_EQ(collage->Single->PageType, "loaded");
  ASSERT_EQ(collage->Data.size(), 2u);
  EXPECT_EQ(collage->Data[0]->Name, "second");
  EXPECT_EQ(collage->Data[1]->Name, "first");
}

// The type text picks the class to build: 'AlbumSingle' gives an AlbumSinglePage, the other two do
// not. An unknown type such as 'Poster' is logged but costs no page, so all three rows arrive.
TEST_F(LoadTest, PageKindsComeFromThePageTypeColumn) {
  auto album = PersistentObject::New<Album>();
  const std::string id = album->Id->GuidString();
  Exec("INSERT INTO ProjectItem (Id) VALUES ('" + id +
       "');"
       "INSERT INTO Page (Id, ProjectItem, PageIndex, PageType) VALUES "
       "('pppppppp-pppp-pppp-pppp-ppppppppppp0', '" +
       id +
       "', 0, 'AlbumSingle');"
       "INSERT INTO Page (Id, ProjectItem, PageIndex, PageType) VALUES "
       "('pppppppp-pppp-pppp-pppp-ppppppppppp1', '" +
       id +
       "', 1, 'albumdouble');"
       "INSERT INTO Page (Id, ProjectItem, PageIndex, PageType) VALUES "
       "('pppppppp-pppp-pppp-pppp-ppppppppppp2', '" +
       id + "', 2, 'Poster');");
  album->Load(false);
  ASSERT_EQ(album->Pages.size(), 3u);
  EXPECT_TRUE(std::dynamic_pointer_cast<AlbumSinglePage>(album->Pages[0]));
  EXPECT_FALSE(std::dynamic_pointer_cast<AlbumSinglePage>(album->Pages[1]));
  EXPECT_FALSE(std::dynamic_pointer_cast<AlbumSinglePage>(album->Pages[2]));
  EXPECT_EQ(album->Pages[2]->PageType, "Poster");  // the row's value replaces the default
  EXPECT_TRUE(LogHas("Unknown Album PageType = 'Poster', defaulting to generic AlbumPage"));
}

TEST_F(LoadTest, RowsTheFactoryCannotBuildAreSkippedAndLogged) {
  // The board's items come from a table that no class is registered for.
  Exec(
      "CREATE TABLE Stickers (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER);"
      "INSERT INTO Page (Id) VALUES ('" +
      kPage +
      "');"
      "INSERT INTO Stickers (Id, PageId, ItemIndex) VALUES "
      "('ssssssss-ssss-ssss-ssss-sssssssssss0', '" +
      kPage +
      "', 0);"
      "INSERT INTO Dropzones (Id, PageId, ItemIndex) VALUES "
      "('zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzz0', '" +
      kPage + "', 1);");
  auto board = PersistentObject::New<Board>(std::make_shared<Guid>(kPage));
  board->Load(false);
  // The skipped sticker had ItemIndex 0 and the zone has 1, yet the zone ends up at position 0:
  // the list closes the gap, so a position in it need not equal the stored index.
  ASSERT_EQ(board->Items.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<Zone>(board->Items[0]));
  EXPECT_TRUE(LogHas("Cannot build a CanvasItem for a row of Stickers"));
}

TEST_F(LoadTest, ABrokenChildRowFailsTheWholeLoad) {
  // SQLite keeps text that it can't convert even in a numeric column, so the insert succeeds and
  // the bad opacity only shows when the row is read.
  Exec("INSERT INTO Page (Id) VALUES ('" + kPage +
       "');"
       "INSERT INTO Dropzones (Id, PageId, ItemIndex, Opacity) VALUES "
       "('zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzz0', '" +
       kPage + "', 0, 'opaque');");
  auto page = PersistentObject::New<Page>(std::make_shared<Guid>(kPage));
  // Unlike a row of an unregistered table, which is skipped, a row whose value can't be read must
  // not leave a page that looks complete but lacks a child.
  EXPECT_THROW(page->Load(false), FException);
}

TEST_F(LoadTest, AMissingTableFailsTheLoad) {
  // The zone row is needed: it gives the load a child whose frames have to be looked up in the
  // dropped table, two levels below the page.
  Exec(
      "DROP TABLE ImageFrame;"
      "INSERT INTO Page (Id) VALUES ('" +
      kPage +
      "');"
      "INSERT INTO Dropzones (Id, PageId, ItemIndex) VALUES "
      "('zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzz0', '" +
      kPage + "', 0);");
  auto page = PersistentObject::New<Page>(std::make_shared<Guid>(kPage));
  EXPECT_THROW(page->Load(false), FException);
  EXPECT_TRUE(LogHas("Error Retrieving Object from ProjectDB no such table: ImageFrame"));
}
