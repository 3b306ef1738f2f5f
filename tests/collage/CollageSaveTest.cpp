// A collage in a real project file: showing the layout alternatives writes nothing, since
// the copies never join the collage; a chosen one is stored as the collage's zone.
#include <gmock/gmock.h>

#include <filesystem>

#include "CollageFixture.h"
#include "canvas/KorvoCanvas.h"
#include "collage/CollageLayoutArray.h"
#include "common/ProjectStoreSupport.h"
#include "database/DatabaseKeys.h"
#include "foundation/FException.h"
#include "pages/StampraLook.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "projects/History.h"

namespace {

// These tests run a collage through a real project file. SetUp opens a project store, adds a
// collage and saves it with seven framed images, so each test starts from rows already on disk.
// Alternatives() then builds the layout overlay over that same page, a test picks or ignores a
// tile, and Save() writes the result. What was stored is read back over a separate SqlConnection
// or by loading the collage again.
class CollageSaveTest : public CollageFixture {
 protected:
  void SetUp() override {
    testsupport::ResetProjectStore();
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    plat::MessageBox::SetInstance(std::make_shared<plat::MessageBoxFake>());
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    mFolder = testsupport::OpenProjectStore();
    CollageFixture::SetUp();
    // A fatal assertion in SetUp keeps the test body from running, so no test works on a missing
    // project or a null mCollage. TearDown still runs.
    ASSERT_TRUE(ProjectManager::Instance()->AddProject("Alpha"));
    ProjectManager::Instance()->AddSubProject(GlobalDefs::EnumSubProjects::Collage);
    mCollage = std::dynamic_pointer_cast<Collage>(ProjectManager::Instance()->CurrentCollage());
    ASSERT_NE(mCollage, nullptr);
    AddZone(*mCollage->Page, Photos(7));
    mCollage->Save(false);
  }
  // Undoes SetUp in exactly the reverse order: the base fixture goes first, and the fake services
  // go only after the store is closed.
  void TearDown() override {
    CollageFixture::TearDown();
    testsupport::CloseProjectStore();
    plat::Desktop::SetResourcesFolder({});
    plat::MessageBox::SetInstance(nullptr);
    plat::TimerService::SetInstance(nullptr);
  }
  // Every row of the page, zone, frame and look tables, all columns, in a fixed order.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // Failures below throw because the fatal ASSERT macros need a function returning void.
    auto db = SqlConnection::Make(mFolder / "Alpha.ksd", DatabaseKeys::ProjectKey());
    if (!db->Connect()) throw FException("cannot open the project file");
    for (const char* table : {"ProjectItem", "Page", "Dropzones", "ImageFrame", "StampraLook"}) {
      // Ordering by Id makes two snapshots comparable with ==, whatever order the database would
      // otherwise return the rows in.
      auto rs = db->Select(std::string("SELECT * FROM \"") + table + "\" ORDER BY Id");
      if (!rs) throw FException("test query failed: " + db->ErrorMessage());
      for (; !rs->AtEnd(); rs->MoveNext()) {
        std::string row = table;
        for (int c = 0; c < rs->ColumnCount(); ++c)
          row += "|" + rs->ColumnName(c) + "=" +
                 (rs->Value(c).IsNull() ? "NULL" : rs->Value(c).AsText());
        rows.push_back(row);
      }
    }
    return rows;
  }
  // Lays the overlay out over the collage's own page and returns it with its tiles made. The
  // canvas and the parent view are kept in members, so they outlive this call and last for the
  // whole test.
  CollageLayoutArrayPtr Alternatives() {
    auto canvas = KorvoCanvas::Create<KorvoCanvas>();
    canvas->SetPage(mCollage->Page);
    canvas->ScaleToExact(300, 600);
    mCanvas = canvas;
    auto overlay = std::make_shared<CollageLayoutArray>();
    overlay->Canvas = canvas;
    mView->AddChild(overlay);
    overlay->SetWidth(1000);
    overlay->SetHeight(700);
    overlay->RemakePages();
    return overlay;
  }

  std::filesystem::path mFolder;
  CollagePtr mCollage;
  KorvoCanvasPtr mCanvas;
  FlatUIObjectPtr mView = std::make_shared<FlatUIObject>();
};

TEST_F(CollageSaveTest, ShowingTheAlternativesChangesNoStoredRow) {
  const auto before = Rows();
  // Two empty snapshots would also compare equal, so the baseline must hold rows.
  ASSERT_FALSE(before.empty());
  auto overlay = Alternatives();
  // Without a page in the first tile nothing would have been shown, and unchanged rows would prove
  // nothing.
  ASSERT_NE(overlay->Thumbnails.front()->Page, nullptr);
  mCollage->Save(false);
  EXPECT_EQ(Rows(), before);
  // Not even when the look of a copy was read: it is the collage's own.
  overlay->Thumbnails.front()->Page->Look();
  mCollage->Save(false);
  EXPECT_EQ(Rows(), before);
}

TEST_F(CollageSaveTest, AChosenAlternativeIsStoredAsTheCollagesZone) {
  auto overlay = Alternatives();
  const auto chosen = overlay->Thumbnails[3]->Page->DZ();
  overlay->Thumbnails[3]->MouseDown(1, 1);
  mCollage->Save(false);
  const auto zone = mCollage->Page->DZ();
  std::vector<std::string> frameIds;
  // The frames of a copied page have ids of their own, so finding exactly these ids in the file
  // shows that the seven frames saved by SetUp are gone.
  for (const auto& frame : chosen->ImageFrames) frameIds.push_back(frame->Id->GuidString());
  std::sort(frameIds.begin(), frameIds.end());
  auto db = SqlConnection::Make(mFolder / "Alpha.ksd", DatabaseKeys::ProjectKey());
  ASSERT_TRUE(db->Connect());
  // Returns the first column of the first row, whatever the query selects. A failed or empty query
  // gives "?", which then shows up in the failed comparison.
  auto count = [&](const std::string& sql) {
    auto rs = db->Select(sql);
    return rs && !rs->AtEnd() ? rs->Value(0).AsText() : std::string("?");
  };
  EXPECT_EQ(count("SELECT count(*) FROM Page"), "1");
  EXPECT_EQ(count("SELECT count(*) FROM Dropzones"), "1");
  EXPECT_EQ(count("SELECT RowSize FROM Dropzones"), zone->RowSizeString());
  std::vector<std::string> stored;
  auto rs = db->Select("SELECT Id FROM ImageFrame ORDER BY Id");
  ASSERT_TRUE(rs);
  for (; !rs->AtEnd(); rs->MoveNext()) stored.push_back(rs->Value(0).AsText());
  std::vector<std::string> expected = frameIds;
  for (auto& id : expected) std::transform(id.begin(), id.end(), id.begin(), ::toupper);
  for (auto& id : stored) std::transform(id.begin(), id.end(), id.begin(), ::toupper);
  // Sorted again because changing case can change the order: "B" sorts before "a", but "A" before
  // "B".
  std::sort(stored.begin(), stored.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored, expected);
}

TEST_F(CollageSaveTest, AReopenedCollageShowsTheChosenLayoutOnItsBlackPage) {
  auto overlay = Alternatives();
  overlay->Thumbnails[2]->MouseDown(1, 1);
  const DropZonePtr zone = mCollage->Page->DZ();
  std::vector<std::string> order;
  for (const auto& frame : zone->ImageFrames) order.push_back(frame->ImageId->GuidString());
  mCollage->Save(false);

  auto manager = ProjectManager::Instance();
  // Cleared first, so that a collage found afterwards can only come from the load.
  manager->SetCurrentCollage(nullptr);
  manager->LoadSubProject(manager->SubProjectMap()[1].front());
  auto loaded = std::dynamic_pointer_cast<Collage>(manager->CurrentCollage());
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Page, nullptr);
  // mCollage still holds the old page, so a different pointer means the values below were read
  // from the file and not from memory.
  EXPECT_NE(loaded->Page, mCollage->Page);
  EXPECT_EQ(loaded->Page->GetWidth(), 5000);
  EXPECT_EQ(loaded->Page->GetHeight(), 10000);
  EXPECT_EQ(loaded->Page->GetBackgroundColor(), plat::Color(0x00000000u));
  ASSERT_NE(loaded->Page->Look(), nullptr);
  EXPECT_EQ(*loaded->Page->Look()->Id, *mCollage->Page->LookId);
  ASSERT_EQ(loaded->Page->Children.size(), 1u);
  const DropZonePtr back = loaded->Page->DZ();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back->Id, *zone->Id);
  EXPECT_EQ(back->LineStyle, 0);
  EXPECT_EQ(back->LineCount, zone->LineCount);
  EXPECT_FALSE(back->DynamicLineCount);
  EXPECT_EQ(back->AspectRatio, zone->AspectRatio);
  EXPECT_EQ(back->RowSizes, zone->RowSizes);
  EXPECT_EQ(back->RowSizeLocked, zone->RowSizeLocked);
  std::vector<std::string> backOrder;
  for (const auto& frame : back->ImageFrames) {
    ASSERT_NE(frame->ImageId, nullptr);
    backOrder.push_back(frame->ImageId->GuidString());
  }
  // The order matters as much as the set: rows take frames in sequence, so with row sizes 2, 1 the
  // third frame stands alone.
  EXPECT_EQ(backOrder, order);
}

}  // namespace
