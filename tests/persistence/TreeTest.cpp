// Copying and deleting whole trees, and orphan removal.

#include <gtest/gtest.h>

#include "TestDatabases.h"
#include "foundation/FException.h"

using namespace model;

namespace {

// Every test here starts with write tracing on the current project file, so it can check the order
// of inserts and deletes as well as the row counts.
class TreeTest : public PersistenceTest {
 protected:
  void SetUp() override {
    // The base step creates the project file and its tables, and the triggers can only be added to
    // tables that exist.
    PersistenceTest::SetUp();
    TestDatabases::TraceWrites(ProjectFile());
  }
  int Rows(const std::string& sql) { return TestDatabases::Rows(ProjectFile(), sql); }
  std::vector<std::string> Writes() { return TestDatabases::Writes(ProjectFile()); }
  void ClearWrites() { TestDatabases::Exec(ProjectFile(), "DELETE FROM Writes"); }
  template <class T>
  static std::string Id(const std::shared_ptr<T>& o) {
    // The cast lets this take a CanvasItemPtr too, since CanvasItem itself has no Id. The object
    // must be non-null and derive from PersistentObject, as the result is used unchecked.
    return std::dynamic_pointer_cast<PersistentObject>(o)->Id->GuidString();
  }

  // An album of two pages, each with two zones of two frames, and one item data row.
  AlbumPtr MakeAlbum() {
    // Saved, this tree gives 1 ProjectItem, 2 Page, 4 Dropzones, 8 ImageFrame and 1
    // ProjectItemData rows, the numbers that the tests below count from.
    auto album = PersistentObject::New<Album>();
    album->Name = "Summer";
    for (int p = 0; p < 2; ++p) {
      auto page = PersistentObject::New<AlbumPage>();
      page->ProjectItemId = album->Id;
      PagePtr content = MakePage(2, 2);
      page->Children = content->Children;
      // The zones were built for the temporary page in content, which is dropped, so they must be
      // pointed at the new page. Their frames name the zones and stay right. The cast relies on
      // MakePage having been asked for no texts.
      for (auto& c : page->Children) std::dynamic_pointer_cast<Zone>(c)->PageId = page->Id;
      album->Pages.push_back(page);
    }
    auto data = PersistentObject::New<ItemData>();
    data->ItemId = album->Id;
    data->Name = "setting";
    album->Data.push_back(data);
    return album;
  }
};

}  // namespace

TEST_F(TreeTest, ADeepCopyStoresANewTreeAndLeavesTheSource) {
  auto album = MakeAlbum();
  ASSERT_TRUE(album->Save());
  // Copy changes the ids of these same objects, so the old ones must be noted first.
  const std::string oldAlbum = Id(album), oldPage = Id(album->Pages[0]),
                    oldZone = Id(album->Pages[0]->Children[0]);
  auto result = album->Copy(true);
  EXPECT_EQ(result, album);  // the object itself, under its new id
  EXPECT_NE(Id(album), oldAlbum);
  EXPECT_NE(Id(album->Pages[0]), oldPage);
  EXPECT_NE(Id(album->Pages[0]->Children[0]), oldZone);
  EXPECT_EQ(Rows("SELECT * FROM ProjectItem"), 2);
  EXPECT_EQ(Rows("SELECT * FROM Page"), 4);
  EXPECT_EQ(Rows("SELECT * FROM Dropzones"), 8);
  // Each count is twice that of one tree: 2 pages with 2 zones of 2 frames make 8 frames, and the
  // copy adds 8 more.
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 16);
  // Parent links inside the copy.
  EXPECT_EQ(Rows("SELECT * FROM Page WHERE ProjectItem = '" + Id(album) + "'"), 2);
  EXPECT_EQ(Rows("SELECT * FROM Dropzones WHERE PageId = '" + Id(album->Pages[1]) + "'"), 2);
  // Item data declare no parent-id property: the copy still names the source.
  EXPECT_EQ(Rows("SELECT * FROM ProjectItemData WHERE ItemId = '" + oldAlbum + "'"), 2);
  // The source loads as it was last stored.
  auto source = PersistentObject::New<Album>(std::make_shared<Guid>(oldAlbum));
  // A new object under the old id is needed here, because album now stands for the copy.
  source->Load(false);
  ASSERT_EQ(source->Pages.size(), 2u);
  EXPECT_EQ(Id(source->Pages[0]), oldPage);
  EXPECT_EQ(Id(source->Pages[0]->Children[0]), oldZone);
  // Parents are inserted before their members.
  auto writes = Writes();
  auto at = [&](const std::string& w) {
    // A line that was not written gets the position past the end, so a missing parent insert fails
    // the comparisons below.
    return std::find(writes.begin(), writes.end(), w) - writes.begin();
  };
  EXPECT_LT(at("insert ProjectItem " + Id(album)), at("insert Page " + Id(album->Pages[0])));
  EXPECT_LT(at("insert Page " + Id(album->Pages[0])),
            at("insert Dropzones " + Id(album->Pages[0]->Children[0])));

  // Copying the copy adds a third album beside the source and the first copy.
  auto again = Id(album->Copy(true));
  EXPECT_NE(again, Id(album->Pages[0]));
  EXPECT_EQ(Rows("SELECT * FROM ProjectItem"), 3);
}

TEST_F(TreeTest, AFailedCopyStoresNothingAndKeepsTheTreeAsItWas) {
  auto album = MakeAlbum();
  ASSERT_TRUE(album->Save());
  // Every id of the tree with the parent it names.
  auto links = [&] {
    // The list pairs ids with parent ids, so comparing it before and after shows a changed id as
    // well as a link that no longer fits.
    std::vector<std::string> out{Id(album)};
    for (const auto& data : album->Data)
      out.push_back(Id(data) + " in " + data->ItemId->GuidString());
    for (const auto& page : album->Pages) {
      out.push_back(Id(page) + " in " + page->ProjectItemId->GuidString());
      for (const auto& child : page->Children) {
        auto zone = std::dynamic_pointer_cast<Zone>(child);
        out.push_back(Id(zone) + " in " + zone->PageId->GuidString());
        for (const auto& frame : zone->ImageFrames)
          out.push_back(Id(frame) + " in " + frame->DropzoneId->GuidString());
      }
    }
    return out;
  };
  const auto before = links();
  // The third copied frame is refused, after the album, a page and a zone were copied.
  TestDatabases::Exec(
      ProjectFile(),
      "CREATE TRIGGER refuse BEFORE INSERT ON ImageFrame WHEN "
      "(SELECT count(*) FROM ImageFrame) >= 10 BEGIN SELECT RAISE(ABORT, 'full'); END;");
  // The source has 8 frames. The first two copies see 8 and 9 rows and pass, the third sees 10 and
  // is aborted, so the failure comes with part of the tree already inserted.
  EXPECT_THROW(album->Copy(true), FException);
  EXPECT_EQ(links(), before);
  EXPECT_EQ(Rows("SELECT * FROM ProjectItem"), 1);
  // Back at 8, so the two frames inserted before the failure are gone as well.
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 8);
  // Saving it again therefore updates the stored tree instead of adding half a copy to it.
  album->Name = "Summer 2";
  ASSERT_TRUE(album->Save());
  EXPECT_EQ(Rows("SELECT * FROM ProjectItem WHERE Name = 'Summer 2'"), 1);
  EXPECT_EQ(Rows("SELECT * FROM Page"), 2);
  EXPECT_EQ(Rows("SELECT * FROM Dropzones"), 4);
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 8);
}

TEST_F(TreeTest, AShallowCopyInsertsOnlyTheObject) {
  auto album = MakeAlbum();
  ASSERT_TRUE(album->Save());
  const std::string oldAlbum = Id(album), page = Id(album->Pages[0]);
  // The album takes a new id while its pages keep theirs, and the stored pages go on naming the
  // old album.
  album->Copy(false);
  EXPECT_EQ(Rows("SELECT * FROM ProjectItem"), 2);
  EXPECT_EQ(Rows("SELECT * FROM Page"), 2);
  EXPECT_EQ(Id(album->Pages[0]), page);
  EXPECT_EQ(Rows("SELECT * FROM Page WHERE ProjectItem = '" + oldAlbum + "'"), 2);
}

TEST_F(TreeTest, DeleteGoesDeepestFirstAndTheObjectLast) {
  auto page = MakePage(2, 3, 1);
  ASSERT_TRUE(page->Save());
  // Drops the inserts recorded by Save, so that the comparison below sees the deletes alone.
  ClearWrites();
  page->Delete();
  auto z0 = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  auto z1 = std::dynamic_pointer_cast<Zone>(page->Children[1]);
  std::vector<std::string> expected;
  // The expected order finishes one zone before starting the next: three frames, their zone, three
  // frames, their zone, then the text and the page, ten lines in all.
  for (auto& z : {z0, z1}) {
    for (auto& f : z->ImageFrames) expected.push_back("delete ImageFrame " + Id(f));
    expected.push_back("delete Dropzones " + Id(z));
  }
  expected.push_back("delete CanvasText " + Id(page->Children[2]));
  expected.push_back("delete Page " + Id(page));
  EXPECT_EQ(Writes(), expected);
  // After the delete no cached copy may remain, and the next Save has to insert the whole tree
  // again, all 2 times 3 frames.
  EXPECT_EQ(page->CachedCopy, nullptr);
  ASSERT_TRUE(page->Save());  // stored anew
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 6);
}

TEST_F(TreeTest, DeleteTouchesOnlyWhatIsInMemory) {
  auto page = MakePage(2, 1);
  ASSERT_TRUE(page->Save());
  auto kept = page->Children.back();
  // The zone leaves the collection without a Save in between, so its row is still stored when the
  // page is deleted and has to survive.
  page->Children.pop_back();
  page->Delete();
  EXPECT_EQ(Rows("SELECT * FROM Dropzones WHERE Id = '" + Id(kept) + "'"), 1);

  auto never = MakePage(1, 1);
  // This page was never saved, so there are no rows to delete, and that must not count as an
  // error.
  EXPECT_NO_THROW(never->Delete());
}

TEST_F(TreeTest, OrphanSearchLeavesRowsOfCurrentMembersAndOtherParents) {
  auto page = MakePage(1, 1);
  auto other = MakePage(1, 0);
  ASSERT_TRUE(page->Save());
  ASSERT_TRUE(other->Save());
  // A member in memory under the page whose row names the other page.
  auto foreign = other->Children[0];
  // PageId of the zone is left alone and still names the other page. Saving must neither remove
  // its row as an orphan nor move it to this page.
  page->Children.push_back(foreign);
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Rows("SELECT * FROM Dropzones"), 2);
  EXPECT_EQ(Rows("SELECT * FROM Dropzones WHERE PageId = '" + Id(other) + "'"), 1);
}

TEST_F(TreeTest, OrphansTheFactoryCannotBuildAreSkippedAndLogged) {
  TestDatabases::Exec(
      ProjectFile(), "CREATE TABLE Stickers (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER)");
  // The board's id is needed for the sticker row, which goes in before the board is saved and
  // names a page that is not stored yet.
  auto board = PersistentObject::New<Board>();
  TestDatabases::Exec(ProjectFile(),
                      "INSERT INTO Stickers VALUES ('ssssssss-ssss-ssss-ssss-sssssssssss0', '" +
                          Id(board) + "', 0)");
  auto zone = PersistentObject::New<Zone>();
  zone->PageId = board->Id;
  board->Items.push_back(zone);
  ASSERT_TRUE(board->Save());
  board->Items.clear();
  // Clearing Items leaves two rows naming the board. The chooser can build the Dropzones row, so
  // it is removed, but it has no class for Stickers, so that row stays and a log line is written.
  ASSERT_TRUE(board->Save());  // the zone is an orphan now; the sticker row is unknown
  EXPECT_EQ(Rows("SELECT * FROM Dropzones"), 0);
  EXPECT_EQ(Rows("SELECT * FROM Stickers"), 1);
  EXPECT_TRUE(LogHas("Cannot build a CanvasItem for a row of Stickers"));
}

TEST_F(TreeTest, ASingleChildThatHoldsNothingFailsTheSave) {
  auto collage = PersistentObject::New<Collage>();
  // Single is still null. The save must throw and leave no ProjectItem row behind, and the same
  // object must be storable once it has a page.
  EXPECT_THROW(collage->Save(), FException);
  EXPECT_EQ(Rows("SELECT * FROM ProjectItem"), 0);
  collage->Single = PersistentObject::New<Page>();
  collage->Single->ProjectItemId = collage->Id;
  EXPECT_TRUE(collage->Save());
  EXPECT_EQ(Rows("SELECT * FROM Page WHERE ProjectItem = '" + Id(collage) + "'"), 1);
}
