// Sub-projects of an open project: default names with gaps, loading by kind, deleting and
// duplicating with the project map following.
#include <fstream>
#include <functional>

#include "FullDisk.h"
#include "LifecycleFixture.h"
#include "album/Album.h"
#include "branding/Stampra.h"
#include "branding/StampraPage.h"
#include "collage/Collage.h"
#include "collage/CollagePage.h"
#include "foundation/FException.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/StampraLook.h"
#include "platform/Picture.h"
#include "projects/ProjectItemData.h"
#include "shell/ModuleManager.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Kind = GlobalDefs::EnumSubProjects;

// Every test starts with the project Alpha open and an empty journal.
class SubProjectsTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    // Without an open project no test below makes sense; a fatal failure in SetUp keeps the test
    // body from running.
    ASSERT_TRUE(Manager().AddProject("Alpha"));
    // Throws away what opening the project announced, so a test finds only its own entries.
    TakeJournal();
  }
  // A plain row of the kind, as the open project's map holds them.
  void AddRow(Kind kind, const std::string& name) {
    // The row goes into the map alone and nothing is stored, which is enough for the choice of a
    // name.
    auto row = PersistentObject::New<ProjectItem>();
    row->ItemType = kind;
    row->Name = name;
    Manager().SubProjectMap()[static_cast<int>(kind)].push_back(row);
  }
  // Reads the project file itself and not the manager's state. The names come sorted, so the order
  // of creation cannot be seen here, but equal names each appear.
  std::vector<std::string> StoredNames() {
    return Column(FileOf("Alpha"), "SELECT Name FROM ProjectItem ORDER BY Name");
  }
};

TEST_F(SubProjectsTest, ANewSubProjectTakesTheLowestFreeNumberOfItsKind) {
  // The cases show the rules: with 1 and 3 taken the gap 2 is used, "album 1" blocks "Album 1"
  // because case is ignored, and a name held by another kind blocks nothing. The word in the name
  // need not be that of the kind: branding counts as "Stampra" and canvas prints as "Gallery".
  struct Case {
    std::vector<std::pair<Kind, std::string>> existing;
    Kind kind;
    std::string expected;
  } cases[] = {
      {{}, Kind::Album, "Album 1"},
      {{{Kind::Album, "Album 1"}, {Kind::Album, "Album 3"}}, Kind::Album, "Album 2"},
      {{{Kind::Album, "Album 1"}, {Kind::Album, "Album 2"}}, Kind::Album, "Album 3"},
      {{{Kind::Album, "album 1"}}, Kind::Album, "Album 2"},
      {{{Kind::Collage, "Album 1"}}, Kind::Album, "Album 1"},
      {{{Kind::Branding, "Stampra 2"}}, Kind::Branding, "Stampra 1"},
      {{{Kind::Collage, "Collage 1"}, {Kind::Album, "Collage 2"}}, Kind::Collage, "Collage 2"},
      {{{Kind::CanvasPrint, "Gallery 1"}}, Kind::CanvasPrint, "Gallery 2"},
  };
  for (const Case& c : cases) {
    // Only the map is emptied; sub-projects stored by earlier cases remain in the file. That
    // "Album 1" can be expected again shows that the number is chosen from the map.
    Manager().SubProjectMap().clear();
    for (const auto& [kind, name] : c.existing) AddRow(kind, name);
    Manager().AddSubProject(c.kind);
    // Each kind has its own current item, so the one to look at depends on the kind just added.
    ProjectItemPtr current = c.kind == Kind::Album      ? Manager().CurrentAlbum()
                             : c.kind == Kind::Collage  ? Manager().CurrentCollage()
                             : c.kind == Kind::Branding ? Manager().CurrentStampra()
                                                        : Manager().CurrentPrint();
    ASSERT_NE(current, nullptr) << c.expected;
    EXPECT_EQ(current->Name, c.expected);
  }
}

TEST_F(SubProjectsTest, ANewSubProjectIsStoredCurrentAndAnnouncedBeforeItsModuleShows) {
  // Starts from another module, so that the change to the album designer can be seen.
  ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::ProjectHome);
  Manager().AddSubProject(Kind::Album);

  ProjectItemPtr album = Manager().CurrentAlbum();
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->Description, "Short Description");
  EXPECT_THAT(StoredNames(), ElementsAre("Album 1"));
  // Exactly one entry: adding a sub-project must not announce it twice.
  EXPECT_THAT(TakeJournal(), ElementsAre("sub-project 0"));
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::AlbumDesigner);
  // The current one is loaded fresh, never the row of the map.
  EXPECT_NE(album, Manager().SubProjectMap()[0].front());
  // The project's own item keeps a list of its sub-projects besides the map, and both must gain
  // the new one.
  ASSERT_EQ(Manager().ProjectMap().front().second->SubProjects.size(), 1u);
}

TEST_F(SubProjectsTest, AlbumAndBrandingExcludeEachOtherAndThePrintStands) {
  Manager().AddSubProject(Kind::Album);
  Manager().AddSubProject(Kind::CanvasPrint);
  // The order matters: the branding comes last and has to push out the album, while the print
  // added between them stays current.
  Manager().AddSubProject(Kind::Branding);
  EXPECT_EQ(Manager().CurrentAlbum(), nullptr);
  EXPECT_EQ(Manager().CurrentCollage(), nullptr);
  EXPECT_NE(Manager().CurrentStampra(), nullptr);
  EXPECT_NE(Manager().CurrentPrint(), nullptr);

  const ProjectItemPtr batch = Manager().CurrentStampra();
  // The two lookups give different objects for one id: this one the loaded current item,
  // GetSubProject the plain row of the map.
  EXPECT_EQ(Manager().GetCurrentProjectItem(*batch->Id), batch);
  EXPECT_EQ(Manager().GetSubProject(Kind::Branding, *batch->Id),
            Manager().SubProjectMap()[2].front());
  // The id exists, but under another kind; the kind has to match as well.
  EXPECT_EQ(Manager().GetSubProject(Kind::Album, *batch->Id), nullptr);
}

TEST_F(SubProjectsTest, ANewCollageIsStoredWithItsPageAndLookAndReadsBack) {
  Manager().AddSubProject(Kind::Collage);
  auto collage = std::dynamic_pointer_cast<Collage>(Manager().CurrentCollage());
  ASSERT_NE(collage, nullptr);
  ASSERT_NE(collage->Page, nullptr);
  // The ids are compared as text, since the two pointers need not be the same object.
  EXPECT_EQ(collage->Page->ProjectItemId->GuidString(), collage->Id->GuidString());
  EXPECT_TRUE(collage->Page->Children.empty());
  ASSERT_NE(collage->Page->Look(), nullptr);
  const std::string id = collage->Id->GuidString();
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT ProjectItem FROM Page"), ElementsAre(id));
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT Id FROM StampraLook"),
              ElementsAre(collage->Page->LookId->GuidString()));

  // Clears the current collage first, so that the one found afterwards must come from the load.
  Manager().SetCurrentCollage(nullptr);
  Manager().LoadSubProject(Manager().SubProjectMap()[1].front());
  auto loaded = std::dynamic_pointer_cast<Collage>(Manager().CurrentCollage());
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Page, nullptr);
  EXPECT_EQ(loaded->Page->Id->GuidString(), collage->Page->Id->GuidString());
  ASSERT_NE(loaded->Page->Look(), nullptr);
  EXPECT_EQ(loaded->Page->Look()->Id->GuidString(), collage->Page->LookId->GuidString());
  // Saving what was just loaded must update the stored page. An insert would raise the count below
  // to 2.
  EXPECT_NO_THROW(loaded->Save(false));
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT count(*) FROM Page"), ElementsAre("1"));
}

TEST_F(SubProjectsTest, DeletingRemovesTheRowsAndFreesTheName) {
  Manager().AddSubProject(Kind::Album);
  Manager().AddSubProject(Kind::Album);
  const ProjectItemPtr second = Manager().CurrentAlbum();
  // Held here because the row leaves the map when it is deleted, while its id is still needed for
  // the lookup afterwards.
  const ProjectItemPtr firstRow = Manager().SubProjectMap()[0].front();

  // Another album than the current one: the current one stays.
  Manager().DeleteSubProject(firstRow);
  EXPECT_EQ(Manager().CurrentAlbum(), second);
  EXPECT_THAT(StoredNames(), ElementsAre("Album 2"));
  EXPECT_EQ(Manager().GetSubProject(Kind::Album, *firstRow->Id), nullptr);
  // The project's own list must shrink along with the map, from two to one.
  EXPECT_EQ(Manager().ProjectMap().front().second->SubProjects.size(), 1u);

  // The front row is now that of the second album, which is current. Row and current album are
  // separate objects, yet deleting by the row has to clear the current one too.
  Manager().DeleteSubProject(Manager().SubProjectMap()[0].front());
  EXPECT_EQ(Manager().CurrentAlbum(), nullptr);
  EXPECT_THAT(StoredNames(), IsEmpty());

  Manager().AddSubProject(Kind::Album);
  // With both rows gone the numbering starts at 1 again, although "Album 2" was the last name
  // given.
  EXPECT_EQ(Manager().CurrentAlbum()->Name, "Album 1");
}

TEST_F(SubProjectsTest, ADeleteTheDiskRefusesIsToldAndKeepsTheItem) {
  Manager().AddSubProject(Kind::Album);
  const ProjectItemPtr album = Manager().CurrentAlbum();
  {
    // Lives in a block of its own, so the full disk lasts for the delete only and the checks below
    // read the file under normal conditions.
    FullDisk full;
    Manager().DeleteSubProject(Manager().SubProjectMap()[0].front());
  }
  EXPECT_THAT(mBoxes->Texts(), ElementsAre(::testing::HasSubstr("the disk is full.")));
  // The same object stays current: a refused delete must not unload or reload the album.
  EXPECT_EQ(Manager().CurrentAlbum(), album);
  EXPECT_THAT(StoredNames(), ElementsAre("Album 1"));
  EXPECT_EQ(Manager().SubProjectMap()[0].size(), 1u);
}

TEST_F(SubProjectsTest, DuplicatingAnAlbumStoresACopyWithItsOwnRowsAndLeavesTheSource) {
  Manager().AddSubProject(Kind::Album);
  auto album = std::dynamic_pointer_cast<Album>(Manager().CurrentAlbum());
  ASSERT_NE(album, nullptr);
  album->Name = "Wedding";
  // Stored as a row of its own in ProjectItemData, which allows the check below that the copy gets
  // such a row too.
  album->SetImageSpacing(20);
  auto page = PersistentObject::New<AlbumPage>();
  auto zone = PersistentObject::New<DropZone>();
  auto frame = PersistentObject::New<ImageFrame>();
  frame->ImageId = std::make_shared<Guid>();
  zone->ImageFrames.push_back(frame);
  page->Children.push_back(zone);
  album->Pages.push_back(page);
  album->Save(false);
  const std::string sourceId = album->Id->GuidString();

  Manager().DuplicateSubProject(Manager().SubProjectMap()[0].front());

  // Duplicating does not switch to the copy; the source stays current as the same object, with its
  // id and name unchanged.
  EXPECT_EQ(Manager().CurrentAlbum(), album);
  EXPECT_EQ(album->Id->GuidString(), sourceId);
  EXPECT_EQ(album->Name, "Wedding");
  EXPECT_THAT(StoredNames(), ElementsAre("Wedding", "Wedding - Copy"));
  // at(0) throws when no such row was stored, so the test fails here and does not go on with an
  // empty id.
  const std::string copyId =
      Column(FileOf("Alpha"), "SELECT Id FROM ProjectItem WHERE Name = 'Wedding - Copy'").at(0);
  // One settings row for each owner: the copy must not take over the row of the source.
  EXPECT_THAT(
      Column(FileOf("Alpha"), "SELECT ItemId FROM ProjectItemData WHERE Name = 'ImageSpacing'"),
      UnorderedElementsAre(sourceId, copyId));
  // Counts distinct ids, so a second page row under the same id would not pass.
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT count(DISTINCT Id) FROM Page"), ElementsAre("2"));
  EXPECT_THAT(
      Column(FileOf("Alpha"), "SELECT count(*) FROM Page WHERE ProjectItem = '" + copyId + "'"),
      ElementsAre("1"));
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT count(DISTINCT Id) FROM ImageFrame"),
              ElementsAre("2"));
  // Two frames but one image id: the copy's frame is new, while the image it shows is referred to
  // and not duplicated.
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT count(DISTINCT ImageId) FROM ImageFrame"),
              ElementsAre("1"));
  EXPECT_EQ(Manager().SubProjectMap()[0].size(), 2u);
  EXPECT_EQ(Manager().ProjectMap().front().second->SubProjects.size(), 2u);
}

TEST_F(SubProjectsTest, DuplicatingOtherKindsStoresNothing) {
  // Each kind is added first, so there is a row to duplicate and the names in the file are
  // compared with the state just before the call.
  for (Kind kind : {Kind::Branding, Kind::CanvasPrint, Kind::Collage}) {
    Manager().AddSubProject(kind);
    const auto before = StoredNames();
    Manager().DuplicateSubProject(Manager().SubProjectMap()[static_cast<int>(kind)].front());
    EXPECT_EQ(StoredNames(), before) << static_cast<int>(kind);
  }
}

TEST_F(SubProjectsTest, ThePathCheckReportsEachMissingPlacedFileOnce) {
  const auto present = Folder() / "present.jpg";
  // The temporary stream closes at the end of the statement, so the file is on the disk before any
  // check. Its content is no picture, which does not matter: the images get theirs from memory and
  // only record the path.
  std::ofstream(present) << "x";
  auto imageAt = [&](const std::string& path) {
    auto image = Image::FromPicture(plat::Picture::Create(8, 8), "f.jpg", path, Date(2024, 1, 1));
    Manager().AddImage(image);
    return image;
  };
  ImagePtr there = imageAt(present.string());
  ImagePtr gone = imageAt((Folder() / "gone.jpg").string());
  imageAt((Folder() / "unplaced.jpg").string());

  Manager().AddSubProject(Kind::Album);
  auto album = std::dynamic_pointer_cast<Album>(Manager().CurrentAlbum());
  auto page = PersistentObject::New<AlbumPage>();
  auto zone = PersistentObject::New<DropZone>();
  // The missing file is placed twice but must be reported once. The third image is missing as well
  // and stays out of the report because no frame uses it.
  for (const ImagePtr& placed : {there, gone, gone}) {
    auto frame = PersistentObject::New<ImageFrame>();
    frame->ImageId = placed->Id;
    zone->ImageFrames.push_back(frame);
  }
  page->Children.push_back(zone);

  // The page is not in the album yet, so the missing file does not count.
  EXPECT_THAT(ProjectManager::CheckAlbumPaths(), IsEmpty());
  album->Pages.push_back(page);
  EXPECT_THAT(ProjectManager::CheckAlbumPaths(), ElementsAre((Folder() / "gone.jpg").string()));
  // An album is open and no collage; a check without its current item throws and does not return
  // an empty list.
  EXPECT_THROW(ProjectManager::CheckCollagePaths(), FException);
}

TEST_F(SubProjectsTest, ThePathChecksTellNamesApartByTheirCase) {
  // Here two names that differ only in the case of their letters are two files.
  const auto present = Folder() / "IMG_0001.JPG";
  // Never written to the disk; it differs from the existing file only in the case of its letters.
  const auto missing = Folder() / "img_0001.jpg";
  std::ofstream(present) << "x";
  // One zone with both frames serves all three cases, each of which puts it on a page of its own
  // kind.
  auto zone = PersistentObject::New<DropZone>();
  for (const auto& path : {present, missing}) {
    auto image = Image::FromPicture(plat::Picture::Create(8, 8), path.filename().string(),
                                    path.string(), Date(2024, 1, 1));
    Manager().AddImage(image);
    auto frame = PersistentObject::New<ImageFrame>();
    frame->ImageId = image->Id;
    zone->ImageFrames.push_back(frame);
  }
  // Each case pairs a way to place the zone in the current item with the static check that reads
  // that item.
  struct Case {
    Kind kind;
    std::function<void(const DropZonePtr&)> place;
    std::vector<std::string> (*check)();
  } cases[] = {
      {Kind::Album,
       [](const DropZonePtr& placed) {
         auto page = PersistentObject::New<AlbumPage>();
         page->Children.push_back(placed);
         // The current album is handed out as a more general type, and Pages has to be reached
         // through the cast to Album.
         std::dynamic_pointer_cast<Album>(ProjectManager::Instance()->CurrentAlbum())
             ->Pages.push_back(page);
       },
       &ProjectManager::CheckAlbumPaths},
      {Kind::Branding,
       [](const DropZonePtr& placed) {
         auto page = PersistentObject::New<StampraPage>();
         page->Children.push_back(placed);
         std::dynamic_pointer_cast<Stampra>(ProjectManager::Instance()->CurrentStampra())
             ->Pages.push_back(page);
       },
       &ProjectManager::CheckStampraPaths},
      {Kind::Collage,
       [](const DropZonePtr& placed) {
         auto page = PersistentObject::New<CollagePage>();
         page->Children.push_back(placed);
         std::dynamic_pointer_cast<Collage>(ProjectManager::Instance()->CurrentCollage())->Page =
             page;
       },
       &ProjectManager::CheckCollagePaths},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Has to come before the placing, which puts its page into whatever item of that kind is
    // current.
    Manager().AddSubProject(c.kind);
    c.place(zone);
    // Exactly the missing one: a comparison that ignored case would take the two paths for the
    // same file.
    EXPECT_THAT(c.check(), ElementsAre(missing.string()));
  }
}

TEST_F(SubProjectsTest, APanelSavesOnlyACurrentSubProject) {
  Manager().AddSubProject(Kind::Album);
  ProjectItemPtr album = Manager().CurrentAlbum();
  // Changed in memory only, so the new name can reach the file through nothing but the save below.
  album->Name = "Renamed";
  auto stranger = PersistentObject::New<Album>();
  stranger->Name = "Stranger";

  // Has an id and a name like any album, but is not a current item, so no row may appear for it.
  Manager().SaveCurrentItem(stranger);
  // Passed as a pointer without a type; the album must still be recognised as the current one.
  Manager().SaveCurrentItem(std::shared_ptr<void>(album));
  EXPECT_THAT(StoredNames(), ElementsAre("Renamed"));
}

// A copy's pages keep their look: each names the copy's own copy of it.
TEST_F(SubProjectsTest, DuplicatedPagesNameTheCopysOwnLooks) {
  Manager().AddSubProject(Kind::Album);
  auto album = std::dynamic_pointer_cast<Album>(Manager().CurrentAlbum());
  // Each page gets a look of its own, so one album accounts for two looks. They are not added to
  // the album by hand; saving it has to list them.
  for (int i = 0; i < 2; ++i) {
    auto page = PersistentObject::New<AlbumPage>();
    page->ProjectItemId = album->Id;
    page->SetLook(PersistentObject::New<StampraLook>());
    album->Pages.push_back(page);
  }
  album->Save(false);
  // Twice from the source, then once from a copy.
  Manager().DuplicateSubProject(Manager().SubProjectMap()[0].front());
  // The second copy gets the same name as the first: copies are not numbered, and equal names are
  // allowed.
  Manager().DuplicateSubProject(Manager().SubProjectMap()[0].front());
  // The last row is the copy just made, which explains the name ending in "- Copy - Copy".
  Manager().DuplicateSubProject(Manager().SubProjectMap()[0].back());

  EXPECT_THAT(StoredNames(),
              ElementsAre("Album 1", "Album 1 - Copy", "Album 1 - Copy", "Album 1 - Copy - Copy"));
  // Four albums with two looks each make eight. Fewer would mean that a copy shares looks with its
  // source.
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT count(*) FROM StampraLook"), ElementsAre("8"));
  // Every page's look is a look of the page's own sub-project.
  EXPECT_THAT(Column(FileOf("Alpha"),
                     "SELECT count(*) FROM Page JOIN StampraLook ON Page.LookId = StampraLook.Id "
                     "AND Page.ProjectItem = StampraLook.ProjectItemId"),
              ElementsAre("8"));
  // Loads each album in turn and asks its pages for their looks, so the ids are shown to lead to a
  // look after loading too, not just to match in the tables.
  for (const ProjectItemPtr& row : Manager().SubProjectMap()[0]) {
    Manager().LoadSubProject(row);
    for (const CanvasContentPtr& page : Manager().CurrentAlbum()->GetPages())
      EXPECT_NE(page->Look(), nullptr) << row->Name;
  }
}

// A save that writes nothing (here a row without a valid id) is a failed save: the user is
// told, the switch does not go on, and nothing passes for stored.
TEST_F(SubProjectsTest, ASaveThatWritesNothingIsToldAndStopsTheSwitch) {
  Manager().AddSubProject(Kind::Album);
  const ProjectItemPtr album = Manager().CurrentAlbum();
  ASSERT_NE(album, nullptr);
  // Opening another project saves the open one first, so a failed save has to show as false here.
  const auto forSwitch = [this] { return Manager().AddProject("Beta"); };
  const auto onItsOwn = [this, &album] {
    Manager().SaveCurrentItem(album);
    return false;  // tells, returns nothing
  };
  // The row is a plain pointer that owns nothing; the manager and the local album keep the objects
  // alive while the cases run.
  struct Case {
    const char* name;
    PersistentObject* row;
    std::function<bool()> save;
    const char* told;
  };
  // A failed switch names the project, even when the album is what could not be written; a save of
  // the album alone names the album.
  const Case cases[] = {
      {"the project row, for a switch", Manager().CurrentProject().get(), forSwitch,
       "The project Alpha could not be saved: it could not be written to the disk."},
      {"the album, for a switch", album.get(), forSwitch,
       "The project Alpha could not be saved: it could not be written to the disk."},
      {"the album, saved on its own", album.get(), onItsOwn,
       "The album \"Album 1\" could not be saved: it could not be written to the disk."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The boxes of earlier cases stay in the list, so each case checks that exactly one more was
    // shown.
    const size_t shown = mBoxes->Texts().size();
    const GuidPtr id = c.row->Id;
    // Without an id the row cannot be written, so the save goes through without storing anything.
    c.row->Id = nullptr;
    EXPECT_FALSE(c.save());
    // Put back before the fatal check, which could leave the test, and before the next case, which
    // needs this row to be valid again.
    c.row->Id = id;
    ASSERT_EQ(mBoxes->Texts().size(), shown + 1);
    EXPECT_THAT(mBoxes->Texts().back(), ::testing::StartsWith(c.told));
    EXPECT_EQ(Manager().ProjectName(), "Alpha") << "the project stays open";
  }
}
