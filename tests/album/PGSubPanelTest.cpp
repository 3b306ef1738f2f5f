/*
 * Drives the set-up panel and the lists it opens through clicks, wheel turns and sync events, and
 * checks the rows, the scrolling and what a choice hands back. A test first fills the lab
 * catalogue or the project map, because a list takes its rows when it opens and is refreshed later
 * only by a sync of its own kind. A click on a row then closes the list and passes the lab or size
 * to the set-up panel held in mSetup. Choosing a lab also opens a second list with that lab's
 * sizes.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "PGPanelFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "projects/PrintSizeJson.h"
#include "projects/ProjectManager.h"
#include "webservice/DataSyncEvent.h"

namespace {

using SyncType = DataSyncEvent::DataTypeEnum;

class PGSubPanelTest : public PGPanelFixture {
 public:
  // The set-up panel opened and its action row clicked; the list it opened.
  std::shared_ptr<PGSubPanel> OpenList(const std::string& actionRow) {
    auto setup = OpenSetupPanel();
    Click(RowNamed(setup->MenuItems(), actionRow));
    return Second<PGSubPanel>();
  }
  // The list of the lab's sizes, as choosing the lab in the labs list opens it.
  std::shared_ptr<PGSubPanel> OpenSizesOf(const std::string& labName) {
    // Goes through the labs list as a user would, so the set-up panel already holds this lab when
    // the sizes list appears.
    auto labs = OpenList("Select Lab");
    Click(RowNamed(labs->MenuItems(), labName));
    return Second<PGSubPanel>();
  }
  static std::vector<std::string> Captions(const PGSubPanel& list) {
    std::vector<std::string> out;
    for (const auto& row : list.MenuItems()) out.push_back(Caption(*row));
    return out;
  }
  static void Sync(SyncType type) {
    AppServices::GetEventManager()->FireEvent(std::make_shared<DataSyncEvent>(type));
  }
  // Two digits keep text order equal to number order: "Lab 02" sorts before "Lab 10", where "Lab
  // 2" would sort after it. This holds up to 99.
  static std::string Numbered(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d", prefix, n);
    return text;
  }
};

// ---------------------------------------------------------------- labs and scrolling

TEST_F(PGSubPanelTest, TheLabsListScrollsByTheWheelWithinItsRows) {
  // The maximum is the height of the rows less the visible page, never below zero: 30 rows of 30
  // px make 900, and 900 - 728 = 172. Ten rows make 300, which fits, so there is nothing to
  // scroll.
  const struct {
    int labs;
    int maximum;
  } cases[] = {{30, 172}, {10, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labs);
    // The labs of the round before would otherwise be counted again, and the row total would not
    // match c.labs.
    ClearCatalogue();
    for (int i = 1; i <= c.labs; ++i) AddLab(Numbered("Lab", i));
    auto list = OpenList("Select Lab");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->MenuItems().size(), static_cast<size_t>(c.labs));
    EXPECT_EQ(list->ScrollBar()->Maximum(), c.maximum);
    EXPECT_EQ(list->ScrollBar()->PageSize, 728);
    for (size_t i = 0; i < list->MenuItems().size(); ++i) {
      EXPECT_EQ(list->MenuItems()[i]->Top(), static_cast<int>(30 * i));
      EXPECT_EQ(list->MenuItems()[i]->Width(), 235);
    }
    // Six pixels a line of the wheel: a notch of three lines moves 18 px.
    Wheel(list->ListArea(), 3);
    // A short or empty list cannot move at all, so the expected offset is 18 with 30 labs and 0 in
    // the other two cases.
    EXPECT_EQ(list->VScroll(), std::min(18, c.maximum));
    // 500 lines would be 3000 px, far past the end, so the offset has to stop at the maximum.
    Wheel(list->ListArea(), 500);
    EXPECT_EQ(list->VScroll(), c.maximum);
    // front() on an empty vector is undefined, so the case without labs skips this. Scrolling
    // moves the rows themselves: at offset 172 the first one stands at -172.
    if (c.labs > 0) {
      EXPECT_EQ(list->MenuItems().front()->Top(), -c.maximum);
    }
    Wheel(list->ListArea(), -1000);
    EXPECT_EQ(list->VScroll(), 0);
  }
}

// "beta" is added first yet listed second, and "Gamma", added with false, does not appear at all.
TEST_F(PGSubPanelTest, LabsAreListedByNameWithoutCaseAndAClickOpensTheLabsSizes) {
  AddLab("beta");
  const CompanyPtr alpha = AddLab("Alpha");
  AddLab("Gamma", false);
  auto labs = OpenList("Select Lab");
  EXPECT_EQ(Captions(*labs), (std::vector<std::string>{"Alpha", "beta"}));

  Click(RowNamed(labs->MenuItems(), "Alpha"));
  EXPECT_FALSE(IsOpen(*labs));
  EXPECT_EQ(mSetup->Lab->Id->GuidString(), alpha->Id->GuidString());
  auto sizes = Second<PGSubPanel>();
  ASSERT_TRUE(sizes);
  EXPECT_EQ(sizes->PanelType(), "Alpha");
  // The sizes list stands flush against the right edge of the set-up panel.
  EXPECT_EQ(sizes->AbsoluteLeft(), mSetup->AbsoluteLeft() + mSetup->Width());
}

TEST_F(PGSubPanelTest, ALabsListShowsItsActiveNonDirectSizesAndHandsACopyBack) {
  const CompanyPtr lab = AddLab("Lab A");
  AddLabSize(lab, "b 10 x 10");
  const PrintSizePtr chosen = AddLabSize(lab, "A 12 x 8");
  // The third argument set to true makes a direct size and the fourth set to false an inactive
  // one. Either is enough to keep the row out of the list.
  AddLabSize(lab, "Direct 8 x 8", true);
  AddLabSize(lab, "Old 6 x 6", false, false);
  auto sizes = OpenSizesOf("Lab A");
  ASSERT_TRUE(sizes);
  EXPECT_EQ(Captions(*sizes), (std::vector<std::string>{"A 12 x 8", "b 10 x 10"}));
  EXPECT_EQ(sizes->MenuItems()[0]->ToolTip, "A 12 x 8");

  Click(sizes->MenuItems()[0]);
  EXPECT_FALSE(IsOpen(*sizes));
  ASSERT_TRUE(mSetup->LabSize);
  // The ids are compared, not the pointers, since the panel receives a copy of the chosen size.
  EXPECT_EQ(mSetup->LabSize->Id->GuidString(), chosen->Id->GuidString());
  EXPECT_EQ(mSetup->LabLabel()->Text(), "Lab A");
  EXPECT_TRUE(mSetup->SaveButton()->Visible());
}

// ---------------------------------------------------------------- catalogue synchronisation

TEST_F(PGSubPanelTest, ASyncRebuildsOnlyTheListOfItsKind) {
  const CompanyPtr lab = AddLab("Lab A");
  AddLabSize(lab, "12 x 8");
  const struct {
    const char* list;  // the action row that opens it, or the lab whose sizes it lists
    SyncType sync;
    bool rebuilt;
  } cases[] = {
      {"Select Lab", SyncType::Companies, true},
      {"Select Lab", SyncType::PrintSizes, false},
      {"Lab A", SyncType::PrintSizes, true},
      {"Lab A", SyncType::Companies, false},
      {"Previous Sizes", SyncType::Companies, false},
      {"Previous Sizes", SyncType::PrintSizes, false},
  };
  // Counts on through all cases, because the catalogue is not cleared between them and every added
  // lab and size needs a name of its own.
  int added = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + (c.sync == SyncType::Companies ? " / labs" : " / sizes"));
    auto list = std::string(c.list) == "Lab A" ? OpenSizesOf("Lab A") : OpenList(c.list);
    ASSERT_TRUE(list);
    // A copy of the row pointers, taken before the change. It lets the old rows be compared with
    // the new ones and asked afterwards whether they are still open.
    const auto before = list->MenuItems();
    // The catalogue changes behind the list, then the synchroniser reports it.
    ++added;
    AddLab(Numbered("New Lab", added));
    AddLabSize(lab, Numbered("New Size", added));
    Sync(c.sync);
    // This compares pointers, so rows built anew count as a rebuild even where their captions are
    // the same.
    EXPECT_EQ(list->MenuItems() != before, c.rebuilt);
    // Old rows must leave the list area as well as MenuItems(); one left behind would make the two
    // counts differ.
    EXPECT_EQ(list->ListArea()->Children.size(), list->MenuItems().size());
    if (c.rebuilt) {
      for (const auto& old : before) EXPECT_FALSE(IsOpen(*old));
      // One entry of the list's kind was added since it opened, hence exactly one more row.
      EXPECT_EQ(list->MenuItems().size(), before.size() + 1);
    }
  }
}

TEST_F(PGSubPanelTest, ARebuiltListStartsAtTheTopAgain) {
  for (int i = 1; i <= 30; ++i) AddLab(Numbered("Lab", i));
  auto list = OpenList("Select Lab");
  Wheel(list->ListArea(), 10);
  // Ten lines at 6 px give 60, well below the maximum of 172, so this is a real offset and not a
  // clamped one.
  ASSERT_EQ(list->VScroll(), 60);
  Sync(SyncType::Companies);
  EXPECT_EQ(list->VScroll(), 0);
  EXPECT_EQ(list->ScrollBar()->Value(), 0);
  EXPECT_EQ(list->MenuItems().front()->Top(), 0);
  EXPECT_EQ(list->ScrollBar()->Maximum(), 172);
}

// ---------------------------------------------------------------- previous sizes

TEST_F(PGSubPanelTest, PreviousSizesListEveryReadableAlbumSizeOfTheProjectsWithoutWritingAny) {
  ProjectManager& manager = *ProjectManager::Instance();
  mAlbum->SetPrintSize(Size(30, 20, 300, "Millimeters"));
  mAlbum->Save(false);
  // The list is built from the project map, so the saved album has to be entered there before
  // "Beach Day" becomes the current project.
  manager.UpdateProjectMap(manager.CurrentProject());
  ASSERT_TRUE(manager.AddProject("Beach Day"));
  // Albums 1 and 2 have equal sizes in separate objects, and both must be listed: equal sizes are
  // not merged. The null pointer marks the album that gets an unreadable size.
  const std::pair<const char*, PrintSizePtr> albums[] = {
      {"Album 1", Size(12, 8)}, {"Album 2", Size(12, 8)}, {"Album 3", nullptr}};
  for (const auto& [name, size] : albums) {
    manager.AddSubProject(GlobalDefs::EnumSubProjects::Album);
    auto album = std::dynamic_pointer_cast<Album>(manager.CurrentAlbum());
    ASSERT_EQ(album->Name, name);
    if (size) {
      album->SetPrintSize(size);
    } else {
      // A stored size that cannot be read leaves the album out.
      album->GetPrintSize();
      album->SetItemData("PrintSize", std::string("{not a size"));
    }
    album->Save(false);
  }
  // A collage sits in the same project and must not add a row.
  manager.AddSubProject(GlobalDefs::EnumSubProjects::Collage);
  manager.UpdateProjectMap(manager.CurrentProject());

  auto list = OpenList("Previous Sizes");
  ASSERT_TRUE(list);
  EXPECT_EQ(Captions(*list), (std::vector<std::string>{"Beach Day: Album 1", "Beach Day: Album 2",
                                                       "Trip: Album 1"}));
  // Each row carries its size in Data. any_cast throws if that holds another type, so this also
  // fixes the type a row must store.
  auto sizeOf = [&](size_t i) { return std::any_cast<PrintSizePtr>(list->MenuItems()[i]->Data); };
  EXPECT_EQ(sizeOf(0)->Width, 12);
  EXPECT_EQ(sizeOf(2)->Units, "Millimeters");
  EXPECT_NE(sizeOf(0), sizeOf(1));
  // The map's rows were read, not given sizes of their own.
  for (const auto& [id, preview] : manager.ProjectMap())
    for (const auto& object : preview->SubProjects)
      EXPECT_TRUE(std::dynamic_pointer_cast<ProjectItem>(object)->ItemData.empty());

  Click(list->MenuItems()[2]);
  EXPECT_FALSE(IsOpen(*list));
  EXPECT_EQ(mSetup->LabSize->Width, 30);
  // A previous size comes from an album and not from a lab's list, so no lab is set along with it.
  EXPECT_FALSE(mSetup->Lab);
}

TEST_F(PGSubPanelTest, SizesStoredWithNumbersOutOfRangeAreNotOfferedNorTaken) {
  // Rows the catalogue stored before the sync checked them, and an album that kept one.
  const CompanyPtr lab = AddLab("Lab A");
  AddLabSize(lab, "Good 12 x 8");
  // Zero, negative and too large: a resolution can be out of range on either side. The value is
  // set and saved after the row exists, so it reaches the catalogue as stored data.
  for (const std::int32_t dpi : {0, -300, 100000}) {
    PrintSizePtr bad = AddLabSize(lab, "Dpi " + std::to_string(dpi));
    bad->Dpi = dpi;
    bad->Save();
  }
  ProjectManager& manager = *ProjectManager::Instance();
  mAlbum->SetPrintSize(Size(12, 8, 0));
  mAlbum->Save(false);
  manager.UpdateProjectMap(manager.CurrentProject());

  auto sizes = OpenSizesOf("Lab A");
  ASSERT_TRUE(sizes);
  EXPECT_EQ(Captions(*sizes), std::vector<std::string>{"Good 12 x 8"});
  // Closed so that OpenList starts from a newly opened set-up panel.
  mSetup->Close();
  auto previous = OpenList("Previous Sizes");
  ASSERT_TRUE(previous);
  EXPECT_TRUE(previous->MenuItems().empty());

  // A size handed to the set-up panel anyway does not become the album's.
  const PrintSizePtr before = mSetup->LabSize;
  mSetup->SetLabSize(Size(12, 8, 0));
  EXPECT_EQ(mSetup->LabSize, before);
  // In pixels the number is the page's own measure, so 30000 is out of range although the
  // resolution is fine.
  mSetup->SetLabSize(Size(10, 30000, 300, "Pixels"));
  EXPECT_EQ(mSetup->LabSize, before);
}

TEST_F(PGSubPanelTest, AnAlbumWithoutAPrintSizeIdIsNotAPreviousSize) {
  ProjectManager& manager = *ProjectManager::Instance();
  mAlbum->GetPrintSize();
  // The size itself stays readable here; the missing id alone keeps the album off the list.
  mAlbum->PrintSizeId = nullptr;
  mAlbum->Save(false);
  manager.UpdateProjectMap(manager.CurrentProject());
  auto list = OpenList("Previous Sizes");
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->MenuItems().empty());
  EXPECT_EQ(list->ScrollBar()->Maximum(), 0);
}

}  // namespace
