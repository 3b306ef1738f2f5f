// Ids that differ only in letter case are one id in every statement that compares ids,
// and a row keeps its id as it was stored.

#include <gtest/gtest.h>

#include "TestDatabases.h"

using namespace model;

namespace {

const std::string kStored = "AbCdEfGh-IjKl-MnOp-QrSt-UvWxYz012345";
// Shares all but the last character with kStored: must never be taken for it.
const std::string kNeighbour = "AbCdEfGh-IjKl-MnOp-QrSt-UvWxYz012346";

// Other spellings of kStored: the case changed in the first characters only, after them
// only, everywhere, and one starting with digits.
const char* const kSpellings[] = {
    "abcdEfGh-IjKl-MnOp-QrSt-UvWxYz012345",
    "AbCDEFGH-IJKL-MNOP-QRST-UVWXYZ012345",
    "abcdefgh-ijkl-mnop-qrst-uvwxyz012345",
    "ABCDEFGH-IJKL-MNOP-QRST-UVWXYZ012345",
};

class IdCaseTest : public PersistenceTest {
 protected:
  void Exec(const std::string& sql) { TestDatabases::Exec(ProjectFile(), sql); }
  int Rows(const std::string& sql) { return TestDatabases::Rows(ProjectFile(), sql); }
  std::vector<std::string> Column(const std::string& sql) {
    return TestDatabases::Column(ProjectFile(), sql);
  }
  static std::shared_ptr<Page> PageWithId(const std::string& id) {
    return PersistentObject::New<Page>(std::make_shared<Guid>(id));
  }
};

}  // namespace

TEST_F(IdCaseTest, EveryRowOperationFindsTheRowWhateverTheCaseOfTheId) {
  for (const char* spelling : kSpellings) {
    SCOPED_TRACE(spelling);
    Exec(
        "DELETE FROM Page; DELETE FROM ImageFrame;"
        "INSERT INTO Page (Id, PageType) VALUES ('" +
        kStored + "', 'stored'), ('" + kNeighbour +
        "', 'neighbour');"
        "INSERT INTO ImageFrame (Id, ImageId) VALUES ('f1', '" +
        kStored + "')");

    auto read = PageWithId(spelling);
    pm().Retrieve(*read, false, nullptr);
    EXPECT_EQ(read->PageType, "stored");
    EXPECT_EQ(
        pm().Count("ImageFrame", "ImageId", Variant(std::string(spelling)), DatabaseKind::Project),
        1);

    // The save updates the stored row under its own spelling instead of adding a second.
    auto saved = PageWithId(spelling);
    saved->PageType = "saved";
    ASSERT_TRUE(saved->Save());
    EXPECT_EQ(Column("SELECT Id || ' ' || PageType FROM Page ORDER BY PageType"),
              (std::vector<std::string>{kNeighbour + " neighbour", kStored + " saved"}));

    saved->Delete();
    EXPECT_EQ(Column("SELECT Id FROM Page"), (std::vector<std::string>{kNeighbour}));
    Exec("INSERT INTO Page (Id) VALUES ('" + kStored + "')");
    EXPECT_TRUE(pm().Delete("Page", Guid(spelling), DatabaseKind::Project));
    EXPECT_EQ(Column("SELECT Id FROM Page"), (std::vector<std::string>{kNeighbour}));
  }
}

TEST_F(IdCaseTest, ChildrenLinkedInAnotherCaseAreLoadedAndKeptBySaving) {
  const std::string zone = "zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz";
  Exec("INSERT INTO Page (Id, PageType) VALUES ('" + kStored +
       "', 'stored');"
       "INSERT INTO Dropzones (Id, PageId, ItemIndex) VALUES ('" +
       zone + "', '" + kSpellings[2] +
       "', 0);"
       "INSERT INTO CanvasText (Id, PageId, ItemIndex, Content) VALUES "
       "('tttttttt-tttt-tttt-tttt-tttttttttttt', '" +
       kSpellings[3] +
       "', 1, 'caption');"
       "INSERT INTO ImageFrame (Id, DropzoneId, FrameIndex) VALUES "
       "('ffffffff-ffff-ffff-ffff-ffffffffffff', 'ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ', 0)");

  auto page = PageWithId(kSpellings[0]);
  page->Load(false);
  ASSERT_EQ(page->Children.size(), 2u);
  auto loadedZone = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  ASSERT_TRUE(loadedZone);
  EXPECT_EQ(loadedZone->ImageFrames.size(), 1u);

  // Saving finds every child row as its own: none is taken for an orphan or written twice.
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(Rows("SELECT * FROM Page"), 1);
  EXPECT_EQ(Rows("SELECT * FROM Dropzones"), 1);
  EXPECT_EQ(Rows("SELECT * FROM CanvasText"), 1);
  EXPECT_EQ(Rows("SELECT * FROM ImageFrame"), 1);
  EXPECT_EQ(Column("SELECT Id FROM Page"), (std::vector<std::string>{kStored}));
}
