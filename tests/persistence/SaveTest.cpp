// Saving whole trees: order of writes, renumbering, changed columns only, orphans, failures.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include "FullDisk.h"
#include "TestDatabases.h"
#include "foundation/FException.h"
#include "persistence/WriteFailure.h"
#include "platform/Picture.h"
#include "platform/Threads.h"

using namespace model;

namespace {

class SaveTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    TestDatabases::TraceWrites(ProjectFile());
  }
  std::vector<std::string> Writes() { return TestDatabases::Writes(ProjectFile()); }
  void ClearWrites() { TestDatabases::Exec(ProjectFile(), "DELETE FROM Writes"); }
  int Rows(const std::string& sql) { return TestDatabases::Rows(ProjectFile(), sql); }
  std::vector<std::string> Column(const std::string& sql) {
    return TestDatabases::Column(ProjectFile(), sql);
  }
  template <class T>
  static std::string Id(const std::shared_ptr<T>& o) {
    return std::dynamic_pointer_cast<PersistentObject>(o)->Id->GuidString();
  }
};

}  // namespace

TEST_F(SaveTest, MembersAreWrittenDeepestFirstAndTheParentLast) {
  auto page = MakePage(2, 1);
  auto z0 = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  auto z1 = std::dynamic_pointer_cast<Zone>(page->Children[1]);
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Writes(),
            (std::vector<std::string>{"insert ImageFrame " + Id(z0->ImageFrames[0]),
                                      "insert Dropzones " + Id(z0),
                                      "insert ImageFrame " + Id(z1->ImageFrames[0]),
                                      "insert Dropzones " + Id(z1), "insert Page " + Id(page)}));
  EXPECT_TRUE(page->CachedCopy);
  EXPECT_TRUE(z1->ImageFrames[0]->CachedCopy);
}

TEST_F(SaveTest, SortIndexesAreRenumberedInCollectionOrder) {
  auto page = MakePage(3, 0);
  const int given[] = {5, 2, 9};
  for (int i = 0; i < 3; ++i) std::dynamic_pointer_cast<Zone>(page->Children[i])->Index = given[i];
  ASSERT_TRUE(page->Save());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::dynamic_pointer_cast<Zone>(page->Children[i])->Index, i);
  EXPECT_EQ(Column("SELECT Id FROM Dropzones ORDER BY ItemIndex"),
            (std::vector<std::string>{Id(page->Children[0]), Id(page->Children[1]),
                                      Id(page->Children[2])}));
}

TEST_F(SaveTest, AnUnchangedTreeIsNotWrittenAgain) {
  auto page = MakePage(2, 3, 1);
  ASSERT_TRUE(page->Save());
  ClearWrites();
  ASSERT_TRUE(page->Save());
  EXPECT_TRUE(Writes().empty());
}

TEST_F(SaveTest, AnUpdateWritesOnlyTheColumnsThatDiffer) {
  auto page = MakePage(1, 1);
  auto zone = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  zone->Opacity = 0.1;
  ASSERT_TRUE(page->Save());
  // Another writer changes a column behind the object's back: the object's value wins.
  TestDatabases::Exec(ProjectFile(),
                      "UPDATE Dropzones SET Keyline = 1, Opacity = 0.1; DELETE FROM Writes;"
                      "CREATE TRIGGER opacity AFTER UPDATE OF Opacity ON Dropzones BEGIN "
                      "INSERT INTO Writes VALUES ('opacity', 'Dropzones', NEW.Id); END;");
  page->PageType = "Cover";  // differs only in this column
  zone->ImageFrames[0]->Scale = 3.0;
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Writes(),
            (std::vector<std::string>{"update ImageFrame " + Id(zone->ImageFrames[0]),
                                      "update Dropzones " + Id(zone), "update Page " + Id(page)}));
  EXPECT_EQ(Rows("SELECT * FROM Dropzones WHERE Keyline = 0"), 1);
  EXPECT_EQ(Column("SELECT PageType FROM Page"), (std::vector<std::string>{"Cover"}));

  ClearWrites();
  page->PageType = "cover";  // letter case counts
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Writes(), (std::vector<std::string>{"update Page " + Id(page)}));
}

TEST_F(SaveTest, PicturesAreRewrittenOnlyWhenTheyChanged) {
  auto image = PersistentObject::New<Image>();
  image->Thumb = plat::Picture::Create(4, 4);
  image->Proxy = plat::Picture::Create(8, 8);
  ASSERT_TRUE(image->Save());
  ClearWrites();
  ASSERT_TRUE(image->Save());
  EXPECT_TRUE(Writes().empty());

  image->Thumb->Fill(plat::Color::RGB(1, 2, 3));  // same object, new pixels
  ASSERT_TRUE(image->Save());
  EXPECT_EQ(Writes().size(), 1u);
  auto loaded = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
  loaded->Load(false);
  EXPECT_EQ(loaded->Thumb->Pixel(0, 0), plat::Color::RGB(1, 2, 3));

  image->Thumb = nullptr;  // an absent picture clears the column
  ASSERT_TRUE(image->Save());
  EXPECT_EQ(Rows("SELECT * FROM Images WHERE Thumb IS NULL"), 1);
}

TEST_F(SaveTest, APictureIsWrittenIntoTheOtherDatabaseWhenTheObjectMovesThere) {
  TestDatabases::Exec(mDb->AppFile(),
                      "CREATE TABLE Images (Id TEXT PRIMARY KEY, FileName TEXT, CaptureDate TEXT, "
                      "Width INTEGER, Thumb BLOB, Proxy BLOB)");
  auto image = PersistentObject::New<Image>();
  image->Thumb = plat::Picture::Create(2, 2);
  image->Thumb->Fill(plat::Color::RGB(0, 0, 255));
  ASSERT_TRUE(image->Save());
  // The application database holds a row of the same id with another picture.
  auto stale = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
  stale->ProjectDb = false;
  stale->Thumb = plat::Picture::Create(2, 2);
  stale->Thumb->Fill(plat::Color::RGB(255, 0, 0));
  ASSERT_TRUE(stale->Save());

  image->ProjectDb =
      false;  // the unchanged picture is what the project's row holds, not this one's
  ASSERT_TRUE(image->Save());
  auto back = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
  back->ProjectDb = false;
  back->Load(false);
  ASSERT_TRUE(back->Thumb);
  EXPECT_EQ(back->Thumb->Pixel(0, 0), plat::Color::RGB(0, 0, 255));
}

TEST_F(SaveTest, ALazyColumnNeverLoadedIsNotCleared) {
  auto image = PersistentObject::New<Image>();
  image->FileName = "a.jpg";
  image->Proxy = plat::Picture::Create(8, 8);
  ASSERT_TRUE(image->Save());

  // An image made from a row of some columns only, as the image lists of a project make theirs.
  auto fromColumns = [&](const std::string& columns, bool includeLazy) {
    RecordSetPtr rs =
        TestDatabases::Open(ProjectFile())->Select("SELECT " + columns + " FROM Images");
    auto i = PersistentObject::New<Image>();
    i->FromRecord(*rs, includeLazy, true);
    return i;
  };
  const std::string smallColumns =
      "Id, FileName, CaptureDate, LastModified, Height, Width, FolderPath";
  // Ways an image reaches memory without its proxy; none of them may clear the stored one.
  struct Case {
    const char* how;
    std::function<ImagePtr()> read;
  };
  const Case cases[] = {
      {"load without lazy columns",
       [&] {
         auto i = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
         i->Load(false);
         return i;
       }},
      {"light list", [&] { return fromColumns(smallColumns, false); }},
      {"light list asking for lazy columns it does not select",
       [&] { return fromColumns(smallColumns, true); }},
      {"sample of thumbnails", [&] { return fromColumns("Id, FileName, Thumb", false); }},
  };
  for (const Case& c : cases) {
    ImagePtr light = c.read();
    ASSERT_EQ(light->Proxy, nullptr) << c.how;
    light->FileName = std::string("renamed after ") + c.how;
    ASSERT_TRUE(light->Save()) << c.how;
    EXPECT_EQ(Column("SELECT FileName FROM Images WHERE Proxy IS NOT NULL"),
              (std::vector<std::string>{light->FileName}))
        << c.how;
  }

  auto full = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
  full->Load(true);
  full->Proxy = nullptr;  // loaded and then removed: a real change
  ASSERT_TRUE(full->Save());
  EXPECT_EQ(Rows("SELECT * FROM Images WHERE Proxy IS NULL"), 1);

  // The object that inserted the row knows what it holds, so removing its proxy clears it too.
  auto inserted = PersistentObject::New<Image>();
  inserted->Proxy = plat::Picture::Create(2, 2);
  ASSERT_TRUE(inserted->Save());
  inserted->Proxy = nullptr;
  ASSERT_TRUE(inserted->Save());
  EXPECT_EQ(Rows("SELECT * FROM Images WHERE Proxy IS NULL"), 2);
}

TEST_F(SaveTest, ColumnsAReadLeftOutKeepTheirStoredValues) {
  auto image = PersistentObject::New<Image>();
  image->FileName = "a.jpg";
  image->CaptureDate = Date::FromSqlText("2024-05-06 07:08:09");
  image->Width = 4000;
  image->Thumb = plat::Picture::Create(4, 4);
  image->Thumb->Fill(plat::Color::RGB(10, 20, 30));
  image->Proxy = plat::Picture::Create(8, 8);
  ASSERT_TRUE(image->Save());
  const std::string kRest =
      "SELECT CaptureDate || ' ' || Width || ' ' || hex(Thumb) || ' ' || hex(Proxy) FROM Images";
  const std::vector<std::string> stored = Column(kRest);
  ASSERT_EQ(stored.size(), 1u);

  // An image made from the first row of a select of some columns, as the image lists of a
  // project make theirs.
  auto first = [&](const std::string& sql, bool includeLazy) {
    RecordSetPtr rs = TestDatabases::Open(ProjectFile())->Select(sql);
    auto i = PersistentObject::New<Image>();
    i->FromRecord(*rs, includeLazy, true);
    return i;
  };
  const std::string kLightList =
      "SELECT Id, FileName, CaptureDate, LastModified, Height, Width, FolderPath FROM Images";
  const std::string kThumbSample = "SELECT Id, FileName, Thumb FROM Images LIMIT 15";
  // Record sets that select some columns only: the light list has no pictures, the sample
  // has no capture date or width.
  struct Case {
    const char* how;
    std::function<ImagePtr()> read;
  };
  const Case cases[] = {
      {"light list", [&] { return first(kLightList, false); }},
      {"sample of thumbnails", [&] { return first(kThumbSample, false); }},
      {"sample of whole rows", [&] { return first("SELECT * FROM Images LIMIT 15", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ImagePtr listed = c.read();
    listed->FileName = std::string("renamed after ") + c.how;
    ASSERT_TRUE(listed->Save());
    EXPECT_EQ(Column("SELECT FileName FROM Images"), (std::vector<std::string>{listed->FileName}));
    EXPECT_EQ(Column(kRest), stored);
    ASSERT_TRUE(listed->Save());  // and again, once the first save has written
    EXPECT_EQ(Column(kRest), stored);
  }

  // A column left out is still written once the object is given a value of its own.
  ImagePtr sample = first(kThumbSample, false);
  sample->Width = 6000;
  ASSERT_TRUE(sample->Save());
  EXPECT_EQ(Column("SELECT Width FROM Images"), (std::vector<std::string>{"6000"}));
  const std::vector<std::string> thumb = Column("SELECT hex(Thumb) FROM Images");
  ImagePtr light = first(kLightList, false);
  light->Thumb = plat::Picture::Create(2, 2);
  ASSERT_TRUE(light->Save());
  EXPECT_NE(Column("SELECT hex(Thumb) FROM Images"), thumb);
  EXPECT_EQ(Rows("SELECT * FROM Images WHERE Thumb IS NOT NULL"), 1);
}

namespace {

// Two pictures of the same size whose stored PNGs differ in the middle only: a noise
// picture (as large in bytes as a thumbnail of hundreds of kilobytes) and the same with the
// red and green of one middle pixel swapped, grey pixels above and below it. Predicted from
// the row above, the two files' filtered bytes are the same values in other places, so the
// coded data keeps its length and the zlib checksum its value: only a few bytes in the
// middle of the files differ.
std::pair<PicturePtr, PicturePtr> PicturesDifferingInTheMiddle() {
  constexpr int kSide = 200;
  QImage image(kSide, kSide, QImage::Format_RGB32);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      noise = noise * 1664525u + 1013904223u;
      image.setPixel(x, y, 0xFF000000u | (noise >> 8));
    }
  const int middle = kSide / 2;
  image.setPixel(middle, middle - 1, qRgb(50, 50, 0));
  image.setPixel(middle, middle + 1, qRgb(50, 50, 0));
  image.setPixel(middle, middle, qRgb(10, 200, 0));
  QImage swapped = image.copy();
  swapped.setPixel(middle, middle, qRgb(200, 10, 0));
  return {plat::Picture::FromImage(image), plat::Picture::FromImage(swapped)};
}

}  // namespace

TEST_F(SaveTest, TwoLoadedCopiesOfARowNeverLeaveItMixed) {
  auto filled = [](plat::Color colour) {
    PicturePtr picture = plat::Picture::Create(4, 4);
    picture->Fill(colour);
    return picture;
  };
  const auto [large, largeOther] = PicturesDifferingInTheMiddle();
  struct Case {
    const char* name;
    PicturePtr first, other;  // of the same size: only their data differs
  } const cases[] = {
      {"small", filled(plat::Color::RGB(0, 0, 255)), filled(plat::Color::RGB(255, 0, 0))},
      {"large, differing in the middle", large, largeOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.first->ToPng().size(), c.other->ToPng().size());
    auto image = PersistentObject::New<Image>();
    image->FileName = "a.jpg";
    image->Thumb = c.first->Copy();
    ASSERT_TRUE(image->Save());
    auto load = [&] {
      auto copy = PersistentObject::New<Image>(std::make_shared<Guid>(image->Id->GuidString()));
      copy->Load(false);
      return copy;
    };
    ImagePtr a = load(), b = load();
    a->Thumb = c.other->Copy();
    a->FileName = "by a.jpg";
    ASSERT_TRUE(a->Save());

    // b's thumbnail is the one it read, but no longer the one the row holds: b writes all of
    // itself, as it does for every other column that differs from the row.
    b->FileName = "by b.jpg";
    ASSERT_TRUE(b->Save());
    ImagePtr back = load();
    EXPECT_EQ(back->FileName, "by b.jpg");
    ASSERT_TRUE(back->Thumb);
    EXPECT_TRUE(back->Thumb->Image() == c.first->Image()) << "the row keeps a's picture";

    ClearWrites();
    ASSERT_TRUE(b->Save());  // b's own picture is now what the row holds
    EXPECT_TRUE(Writes().empty());
  }
}

TEST_F(SaveTest, MembersLeftOutOfACollectionAreDeletedWithTheirChildren) {
  auto page = MakePage(2, 2, 1);
  ASSERT_TRUE(page->Save());
  auto removedZone = page->Children[0];
  page->Children.erase(page->Children.begin());  // a zone and its frames
  page->Children.pop_back();                     // and the text
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Rows("SELECT * FROM Dropzones"), 1);
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 2);
  EXPECT_EQ(Rows("SELECT * FROM CanvasText"), 0);
  EXPECT_EQ(Rows("SELECT * FROM Dropzones WHERE Id = '" + Id(removedZone) + "'"), 0);

  page->Children.clear();
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Rows("SELECT * FROM Dropzones"), 0);
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 0);
  EXPECT_EQ(Rows("SELECT * FROM Page"), 1);
}

TEST_F(SaveTest, AMemberMovedToAnotherParentEndsAsOneRowUnderIt) {
  auto page = MakePage(2, 1);
  ASSERT_TRUE(page->Save());
  auto from = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  auto to = std::dynamic_pointer_cast<Zone>(page->Children[1]);
  auto frame = from->ImageFrames[0];
  from->ImageFrames.clear();
  frame->DropzoneId = to->Id;
  to->ImageFrames.push_back(frame);
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Column("SELECT DropzoneId FROM ImageFrame WHERE Id = '" + Id(frame) + "'"),
            (std::vector<std::string>{Id(to)}));
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 2);
}

TEST_F(SaveTest, AFailedStatementRollsBackTheWholeTree) {
  auto page = MakePage(2, 2);
  page->PageType = "first";
  ASSERT_TRUE(page->Save());
  // The second zone's frames will collide with a row that already holds their id.
  auto zone = std::dynamic_pointer_cast<Zone>(page->Children[1]);
  auto frame = PersistentObject::New<Frame>();
  frame->DropzoneId = zone->Id;
  zone->ImageFrames.push_back(frame);
  TestDatabases::Exec(
      ProjectFile(),
      "CREATE TRIGGER refuse BEFORE INSERT ON ImageFrame WHEN NEW.Id = '" + Id(frame) +
          "' BEGIN SELECT RAISE(ABORT, 'refused by test'); END; DELETE FROM Writes;");
  page->PageType = "second";
  std::dynamic_pointer_cast<Zone>(page->Children[0])->Opacity = 0.5;
  EXPECT_THROW(page->Save(), FException);
  EXPECT_TRUE(LogHas("Error inserting record: refused by test (table ImageFrame)"));
  EXPECT_TRUE(Writes().empty());  // the rolled-back writes left no trace
  EXPECT_EQ(Column("SELECT PageType FROM Page"), (std::vector<std::string>{"first"}));
  EXPECT_EQ(Rows("SELECT * FROM Dropzones WHERE Opacity = 0.5"), 0);
  // The lock was released: the next save goes ahead.
  TestDatabases::Exec(ProjectFile(), "DROP TRIGGER refuse");
  EXPECT_TRUE(page->Save());
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 5);
}

// Several trees saved together: written in the order given, and all or none committed.
TEST_F(SaveTest, TreesSavedTogetherAreCommittedAllOrNone) {
  auto first = MakePage(1, 0);
  auto second = MakePage(1, 0);
  auto third = MakePage(1, 1);
  const std::vector<PersistentObjectPtr> pages{first, second, third};
  // The last tree's frame collides with the trigger; nothing of the first two may stay.
  auto frame = std::dynamic_pointer_cast<Zone>(third->Children[0])->ImageFrames[0];
  TestDatabases::Exec(ProjectFile(),
                      "CREATE TRIGGER refuse BEFORE INSERT ON ImageFrame WHEN "
                      "NEW.Id = '" +
                          Id(frame) + "' BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");
  EXPECT_THROW(PersistentObject::SaveTogether(pages), FException);
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(Rows("SELECT * FROM Page"), 0);

  TestDatabases::Exec(ProjectFile(), "DROP TRIGGER refuse");
  ASSERT_TRUE(PersistentObject::SaveTogether(pages));
  EXPECT_EQ(Column("SELECT Id FROM Page ORDER BY rowid"),
            (std::vector<std::string>{Id(first), Id(second), Id(third)}));
  EXPECT_TRUE(third->CachedCopy);

  // One object without a row to write: nothing is begun, nothing written.
  ClearWrites();
  first->PageType = "changed";
  EXPECT_FALSE(PersistentObject::SaveTogether({first, PersistentObject::New<NoTable>()}));
  EXPECT_FALSE(PersistentObject::SaveTogether({}));
  EXPECT_TRUE(Writes().empty());
}

TEST_F(SaveTest, ObjectsWithoutTableOrValidIdAreNotWrittenAndTheSaveSaysSo) {
  struct Case {
    const char* name;
    PersistentObjectPtr object;
  };
  const Case cases[] = {
      {"no table", PersistentObject::New<NoTable>()},
      {"short id", PersistentObject::New<Page>(std::make_shared<Guid>("short-id"))},
      {"empty id", PersistentObject::New<Page>(std::make_shared<Guid>(true))},
      {"non-ASCII id",
       PersistentObject::New<Page>(std::make_shared<Guid>("\xc3\xa9t\xc3\xa9-id-of-a-page"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.object->Save());
    EXPECT_FALSE(c.object->Save({.mForm = SaveForm::Try}));
  }
  EXPECT_TRUE(LogHas("Not saved: no table or no valid id"));
  EXPECT_EQ(Rows("SELECT * FROM Page"), 0);
}

TEST_F(SaveTest, AFullDiskFailsTheSaveAsSuchAndLeavesTheStoredTreeAsItWas) {
  auto page = MakePage(1, 1);
  page->PageType = "first";
  ASSERT_TRUE(page->Save());
  ClearWrites();
  page->PageType = "second";
  auto zone = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  zone->ImageFrames.push_back(PersistentObject::New<Frame>());
  zone->ImageFrames.back()->DropzoneId = zone->Id;
  {
    FullDisk full;
    try {
      page->Save();
      ADD_FAILURE() << "a save onto a full disk returned";
    } catch (const WriteFailure& failure) {
      EXPECT_EQ(failure.GetCause(), WriteFailure::Cause::DiskFull) << failure.what();
    }
  }
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(Column("SELECT PageType FROM Page"), (std::vector<std::string>{"first"}));
  // With space again, the same objects are stored in full.
  EXPECT_TRUE(page->Save());
  EXPECT_EQ(Column("SELECT PageType FROM Page"), (std::vector<std::string>{"second"}));
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 2);
}

TEST_F(SaveTest, AnIdWithAQuoteIsMatchedLiterally) {
  auto page =
      PersistentObject::New<Page>(std::make_shared<Guid>("ab'cdefg-ijkl-mnop-qrst-uvwxyz' OR 1"));
  ASSERT_TRUE(Guid::ValidGuid(page->Id->GuidString()));
  auto other = MakePage(0, 0);
  ASSERT_TRUE(other->Save());
  ASSERT_TRUE(page->Save());
  page->Delete();
  EXPECT_EQ(Column("SELECT Id FROM Page"), (std::vector<std::string>{Id(other)}));
}

TEST_F(SaveTest, TheTryFormSkipsWhileTheLockIsHeld) {
  auto page = MakePage(1, 1);
  mDb->ProjDbLock().Enter();
  bool saved = true;
  std::thread background([&] {
    plat::Threads::SetCurrentName("BackgroundSaveThread");
    saved = page->Save({.mForm = SaveForm::Try});
  });
  background.join();
  mDb->ProjDbLock().Leave();
  EXPECT_FALSE(saved);
  EXPECT_EQ(Rows("SELECT * FROM Page"), 0);
  EXPECT_TRUE(LogHas(mDb->ProjDbLock().Name() + " lock unavailable to BackgroundSaveThread"));
  EXPECT_TRUE(page->Save({.mForm = SaveForm::Try}));
  EXPECT_EQ(Rows("SELECT * FROM Page"), 1);
}

TEST_F(SaveTest, SavedDataIsEncryptedOnDisk) {
  auto page = MakePage(0, 0);
  page->PageType = "PlainTextMarker";
  ASSERT_TRUE(page->Save());
  SqlConnection::ReleaseCachedHandles();
  std::ifstream in(ProjectFile(), std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(raw.find("PlainTextMarker"), std::string::npos);
  EXPECT_FALSE(SqlConnection(ProjectFile(), "another key").Connect());
  EXPECT_EQ(TestDatabases::Column(ProjectFile(), "SELECT PageType FROM Page"),
            (std::vector<std::string>{"PlainTextMarker"}));
}

TEST_F(SaveTest, AnUnreadableDatabaseFailsEveryTreeOperationWithoutHarm) {
  auto page = MakePage(1, 1);
  const std::string id = Id(page);
  const auto junk = mDb->ProjectDataFolder() / "Junk.ksd";
  { std::ofstream(junk, std::ios::binary) << std::string(2048, 'j'); }
  struct Operation {
    const char* name;
    std::function<void()> run;
  };
  const Operation operations[] = {
      {"save", [&] { page->Save(); }},
      {"copy", [&] { page->Copy(true); }},
      {"delete", [&] { page->Delete(); }},
      {"load", [&] { page->Load(false); }},
  };
  for (const auto& file : {junk, mDb->ProjectDataFolder() / "gone.ksd"}) {
    mDb->SetCurrent(file);
    for (const Operation& op : operations) {
      EXPECT_THROW(op.run(), FException) << op.name << " on " << file.filename();
      EXPECT_FALSE(mDb->ProjDbLock().Locked()) << op.name;
      EXPECT_EQ(Id(page), id) << op.name;  // a copy that never began keeps the old ids
    }
  }
  EXPECT_FALSE(std::filesystem::exists(mDb->ProjectDataFolder() / "gone.ksd"));
}
