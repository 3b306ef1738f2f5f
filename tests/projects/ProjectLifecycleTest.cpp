// Creating, opening, saving, autosaving, unloading and deleting projects against a fresh
// projects folder: the events in order, the files made, the map most recent first.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "FullDisk.h"
#include "LifecycleFixture.h"
#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/ProjectQueries.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "foundation/events/ImageImportedEvent.h"
#include "images/Image.h"
#include "persistence/DerivedKeys.h"
#include "persistence/SqlConnection.h"
#include "persistence/WriteFailure.h"
#include "platform/Picture.h"
#include "projects/History.h"
#include "shell/ModuleManager.h"
#include "shell/UserSave.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ProjectLifecycleTest : public LifecycleFixture {};

TEST_F(ProjectLifecycleTest, CreatingAndOpeningAnnounceTheSwitchAndKeepTheMapMostRecentFirst) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  EXPECT_THAT(TakeJournal(), ElementsAre("unloading none", "loaded Alpha"));
  EXPECT_TRUE(fs::is_regular_file(FileOf("Alpha")));
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT Desc FROM Project"), ElementsAre("."));
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT ifnull(CreatedBy, '') FROM Project"),
              ElementsAre(""));
  ProjectPtr alpha = Manager().CurrentProject();

  // Creating closes the open project exactly as opening does.
  ASSERT_TRUE(Manager().AddProject("Beta"));
  EXPECT_THAT(TakeJournal(), ElementsAre("unloading Alpha", "loaded Beta"));
  EXPECT_THAT(TakeOverlays(), ElementsAre("Saving: Alpha"));
  EXPECT_THAT(MapNames(), ElementsAre("Beta", "Alpha"));
  EXPECT_THAT(Column(FileOf("Beta"), "SELECT Name FROM Project"), ElementsAre("Beta"));

  const ProjectPreviewPtr oldPreview = Manager().PreviewOf(*alpha->Id);
  ASSERT_TRUE(Manager().LoadProject(alpha));
  EXPECT_THAT(TakeJournal(), ElementsAre("unloading Beta", "loaded Alpha"));
  EXPECT_THAT(TakeOverlays(), ElementsAre("Saving: Beta", "Loading: Alpha"));
  EXPECT_THAT(MapNames(), ElementsAre("Alpha", "Beta"));
  EXPECT_NE(Manager().PreviewOf(*alpha->Id), oldPreview);
  EXPECT_EQ(Manager().CurrentProject(), alpha);
  EXPECT_EQ(DatabaseManager::Instance()->ProjectDataFile(), FileOf("Alpha"));
}

TEST_F(ProjectLifecycleTest, OpeningTheOpenProjectOnlySavesIt) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ASSERT_TRUE(Manager().AddProject("Beta"));
  ProjectPtr beta = Manager().CurrentProject();
  const ProjectPreviewPtr preview = Manager().PreviewOf(*beta->Id);
  TakeJournal();
  TakeOverlays();

  EXPECT_TRUE(Manager().LoadProject(beta));
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(TakeOverlays(), ElementsAre("Saving: Beta"));
  EXPECT_EQ(Manager().PreviewOf(*beta->Id), preview);
  EXPECT_THAT(MapNames(), ElementsAre("Beta", "Alpha"));
}

TEST_F(ProjectLifecycleTest, TheMapIsReadFromTheFolderNewestFirst) {
  ASSERT_TRUE(Manager().AddProject("Old"));
  ASSERT_TRUE(Manager().AddProject("New"));
  Exec(FileOf("Old"), "UPDATE Project SET LastModified = '2020-01-01 10:00:00'");
  Exec(FileOf("New"), "UPDATE Project SET LastModified = '2024-05-01 10:00:00'");
  ProjectManager::ResetInstance();

  EXPECT_THAT(MapNames(), ElementsAre("New", "Old"));
  EXPECT_THAT(Manager().ProjectMapFiles(), ElementsAre(FileOf("New"), FileOf("Old")));
}

// The map's files are read on worker threads, each open a key derivation. At the run's end
// none of them may still be deriving once CloseAtExit has returned: the process's exit tears
// the crypto library down next.
TEST_F(ProjectLifecycleTest, TheRunsEndWaitsForTheMapsReaders) {
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
    ASSERT_TRUE(Manager().AddProject(name));
  ProjectManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  DerivedKeys::Clear();  // a new start has derived no key yet
  std::atomic<bool> ended{false};
  std::atomic<int> derivations{0}, pastTheEnd{0};
  DerivedKeys::SetDuringDerivationForTests([&] {
    ++derivations;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a derivation takes a while
    if (ended) ++pastTheEnd;
  });
  struct Unhook {
    ~Unhook() {
      ProjectManager::ResetInstance();  // the readers end here at the latest
      DerivedKeys::SetDuringDerivationForTests(nullptr);
    }
  } unhook;

  ASSERT_EQ(Manager().HomeProjectMap().size(), 4u);   // pending until read
  mClock->Advance(ProjectManager::kMapTickPeriodMs);  // the first tick starts the readers
  for (int i = 0; i < 10000 && derivations == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(derivations, 0);
  Manager().CloseAtExit();
  ended = true;
  ProjectManager::ResetInstance();
  EXPECT_EQ(pastTheEnd, 0) << "derivations still running after the run's end";
}

// The old subject's save may still be trying for the lock when the user quits. The run's
// end finishes it while its file is loaded, so the edit lands and no thread is left writing
// through the crypto library as the process exits.
TEST_F(ProjectLifecycleTest, TheRunsEndFinishesTheHistorysBackgroundSave) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  Manager().AddSubProject(GlobalDefs::EnumSubProjects::Album);
  ProjectItemPtr album = Manager().CurrentAlbum();
  History& history = History::Instance();
  history.Reset(album, false);
  history.TakeSnapshot("");
  album->Name = "Renamed before quitting";
  history.SetRetries(std::chrono::milliseconds(50), 1000);
  struct Restore {
    ~Restore() {
      History::Instance().FinishBackgroundSaves();
      History::Instance().SetRetries(std::chrono::milliseconds(20), 50);
    }
  } restore;
  SimpleLock& lock = DatabaseManager::Instance()->ProjDbLock();
  lock.Enter();  // the main thread is busy with the project: the save tries again later
  history.Reset(nullptr, true);
  for (int i = 0; i < 2000 && history.RunningBackgroundSaves() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(10));  // past its first try
  lock.Leave();

  Manager().CloseAtExit();
  EXPECT_EQ(history.RunningBackgroundSaves(), 0u) << "a save still running after the run's end";
  EXPECT_EQ(history.PendingBackgroundSaves(), 0u);
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT Name FROM ProjectItem"),
              ElementsAre("Renamed before quitting"));
}

TEST_F(ProjectLifecycleTest, NamesAreComparedWithoutCase) {
  EXPECT_FALSE(Manager().ProjectNameExists("Wedding"));
  ASSERT_TRUE(Manager().AddProject("Wedding"));
  struct Case {
    const char* name;
    bool exists;
  } cases[] = {{"Wedding", true}, {"wEDDING", true}, {"Wedding ", false}, {"Weddings", false}};
  for (const Case& c : cases) EXPECT_EQ(Manager().ProjectNameExists(c.name), c.exists) << c.name;
}

TEST_F(ProjectLifecycleTest, ATakenNameIsRefusedAndTheOpenProjectStays) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ProjectPtr alpha = Manager().CurrentProject();
  // A file of that name that is not in the map (no project can be read from it).
  std::ofstream(FileOf("Stray")) << "not a project";
  TakeJournal();

  for (const char* name : {"ALPHA", "Stray"}) {
    EXPECT_FALSE(Manager().AddProject(name)) << name;
    EXPECT_EQ(Manager().CurrentProject(), alpha) << name;
  }
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(MapNames(), ElementsAre("Alpha"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
}

TEST_F(ProjectLifecycleTest, ANameIsCreatedWithoutItsBlanksAndABlankNameIsRefused) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ProjectPtr alpha = Manager().CurrentProject();
  struct Case {
    const char* name;
    bool created;
    const char* stored;  // the created project's name
  } cases[] = {
      {"  Beach \t", true, "Beach"},
      {"Alpha ", false, ""},  // the same name as the open project once trimmed
      {" beach", false, ""},
      {"", false, ""},
      {"   ", false, ""},
      {"\t", false, ""},
      {"Two  words", true, "Two  words"},  // blanks inside a name stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    const ProjectPtr before = Manager().CurrentProject();
    TakeJournal();
    EXPECT_EQ(Manager().AddProject(c.name), c.created);
    if (c.created) {
      EXPECT_EQ(Manager().CurrentProject()->Name, c.stored);
      EXPECT_TRUE(fs::exists(FileOf(c.stored)));
    } else {
      EXPECT_EQ(Manager().CurrentProject(), before);
      EXPECT_THAT(TakeJournal(), IsEmpty());
    }
  }
  EXPECT_THAT(MapNames(), ElementsAre("Two  words", "Beach", "Alpha"));
  EXPECT_NE(alpha, nullptr);
}

TEST_F(ProjectLifecycleTest, AFailedCreationLeavesNoFileNoEntryAndNoProject) {
  // The projects folder is a file: the new project's database cannot be made.
  const fs::path blocked = Folder() / "blocked";
  std::ofstream(blocked) << "x";
  DatabaseManager::Instance()->SetProjectDataFolder(blocked);

  EXPECT_FALSE(Manager().AddProject("Alpha"));
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_THAT(MapNames(), IsEmpty());
  EXPECT_FALSE(fs::exists(blocked / "Alpha.ksd"));
  EXPECT_THAT(TakeJournal(), ElementsAre("unloading none"));
  EXPECT_FALSE(ManagerLog().empty());
  // Told, not only logged.
  EXPECT_THAT(mBoxes->Texts(),
              ElementsAre(::testing::StartsWith("The new project Alpha could not be saved: ")));
}

TEST_F(ProjectLifecycleTest, ANewProjectOnAFullDiskIsToldAsSuchAndLeavesNoFile) {
  {
    FullDisk full;
    EXPECT_FALSE(Manager().AddProject("Alpha"));
  }
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_THAT(MapNames(), IsEmpty());
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 0);
  EXPECT_THAT(mBoxes->Texts(), ElementsAre(::testing::StartsWith(
                                   "The new project Alpha could not be saved: the disk is full.")));
}

TEST_F(ProjectLifecycleTest, AProjectWhoseFileIsGoneOrDamagedCannotBeOpened) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> spoil;
  } cases[] = {
      {"Gone", [](const fs::path& file) { fs::remove(file); }},
      {"Damaged",
       [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << "not a database"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mBoxes = std::make_shared<plat::MessageBoxFake>();
    plat::MessageBox::SetInstance(mBoxes);
    ASSERT_TRUE(Manager().AddProject(c.name));
    ProjectPtr spoilt = Manager().CurrentProject();
    ASSERT_TRUE(Manager().AddProject(c.name + " other"));
    SqlConnection::ReleaseCachedHandles(FileOf(c.name));
    c.spoil(FileOf(c.name));
    TakeJournal();
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::Collage);

    EXPECT_FALSE(Manager().LoadProject(spoilt));
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
    EXPECT_THAT(mBoxes->Texts(), ElementsAre("The database for project '" + c.name +
                                             "' is not valid and will be removed from the list.  "
                                             "Please contact Korvo Support."));
    EXPECT_THAT(TakeJournal(), ElementsAre("unloading " + c.name + " other"));
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
    EXPECT_EQ(Manager().PreviewOf(*spoilt->Id), nullptr);
    EXPECT_EQ(MapNames().front(), c.name + " other");
  }
}

// A sound file of a version this application cannot bring to its own is refused with a
// message: it stays on the disk as it was and in the list, and the application runs on.
TEST_F(ProjectLifecycleTest, AProjectOfAVersionThatCannotBeOpenedIsRefusedAndKept) {
  struct Case {
    std::string name;
    int version;
    std::string says;
  } cases[] = {
      {"Never versioned", 0, "No Project Schema update path exists for 0 -> 8"},
      // Its tables are those of version 8 already: the first step meets its own columns.
      {"Mislabelled", 5, "duplicate column name"},
      {"From later", 999, "it was made by a newer version of Korvo Vovovoda"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mBoxes = std::make_shared<plat::MessageBoxFake>();
    plat::MessageBox::SetInstance(mBoxes);
    ASSERT_TRUE(Manager().AddProject(c.name));
    ProjectPtr refused = Manager().CurrentProject();
    ASSERT_TRUE(Manager().AddProject(c.name + " other"));
    // The project open until then is closed for the refused one, its images with it.
    auto image = Image::FromPicture(plat::Picture::Create(40, 30), "new.jpg", "/photos/new.jpg",
                                    Date(2023, 6, 1));
    image->Save();
    AppServices::GetEventManager()->FireEvent(std::make_shared<ImageImportedEvent>(image->Id));
    ASSERT_EQ(Manager().Images.size(), 1u);
    SqlConnection::ReleaseCachedHandles(FileOf(c.name));
    Exec(FileOf(c.name), "PRAGMA user_version = " + std::to_string(c.version));
    SqlConnection::ReleaseCachedHandles(FileOf(c.name));
    const std::string before = testsupport::ReadFile(FileOf(c.name));
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::Collage);

    EXPECT_FALSE(Manager().LoadProject(refused));
    // The home shows, as after closing a project, not a view of no project.
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
    ASSERT_EQ(mBoxes->Texts().size(), 1u);
    const std::string box = mBoxes->Texts().front();
    EXPECT_EQ(box.rfind("The project '" + c.name + "' could not be opened: ", 0), 0u) << box;
    EXPECT_NE(box.find(c.says), std::string::npos) << box;
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
    EXPECT_TRUE(Manager().Images.empty());
    EXPECT_EQ(testsupport::ReadFile(FileOf(c.name)), before);
    EXPECT_NE(Manager().PreviewOf(*refused->Id), nullptr);
    // The application goes on: another project opens.
    EXPECT_TRUE(Manager().AddProject(c.name + " next"));
  }
}

// A sync tool puts another project's file in place of the open one's (a copy renamed onto
// it): a save writes nothing into that file. The open project goes on in a new file beside
// it, the user is told, and a new start lists both projects.
TEST_F(ProjectLifecycleTest, AProjectWhoseFileIsReplacedWhileOpenIsKeptInAFileBesideIt) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ASSERT_TRUE(Manager().AddProject("Beta"));
  ProjectPtr beta = Manager().CurrentProject();
  const fs::path betaFile = FileOf("Beta"), incoming = fs::path(FileOf("Beta")) += ".new";
  fs::copy_file(FileOf("Alpha"), incoming);
  fs::rename(incoming, betaFile);
  const std::string replaced = testsupport::ReadFile(betaFile);

  beta->Desc = "edited";
  EXPECT_TRUE(UserSave::Run("The project Beta", [&] { Manager().SaveProject("Saving"); }));
  EXPECT_EQ(testsupport::ReadFile(betaFile), replaced) << "the file put in place was written";
  const fs::path kept = Folder() / "Beta (2).ksd";
  EXPECT_EQ(Manager().ProjectDbFile(), kept);
  EXPECT_THAT(Column(kept, "SELECT Id || '|' || Desc FROM Project"),
              ElementsAre(beta->Id->GuidString() + "|edited"));
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_NE(mBoxes->Texts()[0].find(betaFile.string()), std::string::npos) << mBoxes->Texts()[0];
  EXPECT_NE(mBoxes->Texts()[0].find(kept.string()), std::string::npos) << mBoxes->Texts()[0];

  // Saved again, the project stays in its new file, and nothing more is asked.
  beta->Desc = "edited again";
  EXPECT_TRUE(UserSave::Run("The project Beta", [&] { Manager().SaveProject("Saving"); }));
  EXPECT_THAT(Column(kept, "SELECT Desc FROM Project"), ElementsAre("edited again"));
  EXPECT_EQ(mBoxes->Texts().size(), 1u);

  Manager().UnloadProject();
  ProjectManager::ResetInstance();
  EXPECT_THAT(MapNames(), ::testing::UnorderedElementsAre("Alpha", "Beta"));
  EXPECT_EQ(testsupport::ReadFile(betaFile), replaced);
}

// A copy of the open project itself put in its place is still the project's file.
TEST_F(ProjectLifecycleTest, ACopyOfTheOpenProjectPutInItsPlaceIsSavedInto) {
  ASSERT_TRUE(Manager().AddProject("Beta"));
  ProjectPtr beta = Manager().CurrentProject();
  const fs::path betaFile = FileOf("Beta"), incoming = fs::path(FileOf("Beta")) += ".new";
  fs::copy_file(betaFile, incoming);
  fs::rename(incoming, betaFile);
  beta->Desc = "edited";
  EXPECT_TRUE(UserSave::Run("The project Beta", [&] { Manager().SaveProject("Saving"); }));
  EXPECT_EQ(Manager().ProjectDbFile(), betaFile);
  EXPECT_THAT(Column(betaFile, "SELECT Desc FROM Project"), ElementsAre("edited"));
  EXPECT_THAT(mBoxes->Texts(), IsEmpty());
  EXPECT_FALSE(fs::exists(Folder() / "Beta (2).ksd"));
}

// An older copy of the open project put in its place (as a sync tool puts a file back) is
// no longer its file: a save writes only what changed since the project was read, so
// written into the older copy it would leave a mix of the two, and what was saved since the
// copy was made would be lost from the file. The project goes on in a file beside it.
TEST_F(ProjectLifecycleTest, AnOlderCopyOfTheOpenProjectPutInItsPlaceIsKeptAsItIs) {
  ASSERT_TRUE(Manager().AddProject("Beta"));
  ProjectPtr beta = Manager().CurrentProject();
  const fs::path betaFile = FileOf("Beta"), older = fs::path(FileOf("Beta")) += ".older";
  fs::copy_file(betaFile, older);
  beta->Desc = "saved after the copy";
  ASSERT_TRUE(UserSave::Run("The project Beta", [&] { Manager().SaveProject("Saving"); }));
  fs::rename(older, betaFile);
  const std::string putBack = testsupport::ReadFile(betaFile);

  beta->Name = "Beta edited";
  EXPECT_TRUE(UserSave::Run("The project Beta", [&] { Manager().SaveProject("Saving"); }));
  EXPECT_EQ(testsupport::ReadFile(betaFile), putBack) << "the older copy was written into";
  const fs::path kept = Folder() / "Beta (2).ksd";
  EXPECT_EQ(Manager().ProjectDbFile(), kept);
  EXPECT_THAT(Column(kept, "SELECT Desc || '|' || Name FROM Project"),
              ElementsAre("saved after the copy|Beta edited"));
  EXPECT_EQ(mBoxes->Texts().size(), 1u);
}

// Opening and leaving a project log its name: only its start, so a name of megabytes
// neither fills the log (which would roll at once and lose what came before) nor costs the
// main thread the writing of it.
TEST_F(ProjectLifecycleTest, AVeryLongNameIsLoggedByItsStartOnly) {
  const std::string name = "Wedding " + std::string(1024 * 1024, 'w');
  const auto logSize = [] { return fs::file_size(Debug::AppLog()); };
  const auto before = logSize();
  ASSERT_TRUE(Manager().AddProject(name));
  ProjectPtr longNamed = Manager().CurrentProject();
  ASSERT_TRUE(Manager().AddProject("Other"));
  ASSERT_TRUE(Manager().LoadProject(longNamed));
  Manager().UnloadProject();
  EXPECT_LT(logSize() - before, name.size() / 4);
}

TEST_F(ProjectLifecycleTest, DeletingTheOpenProjectShowsTheHomeAndRemovesFileAndEntry) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ASSERT_TRUE(Manager().AddProject("Beta"));
  ProjectPtr beta = Manager().CurrentProject();
  ProjectPtr alpha = std::dynamic_pointer_cast<Project>(Manager().ProjectMap()[1].second->Project);
  ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumDesigner);

  EXPECT_TRUE(Manager().DeleteProject(alpha));
  EXPECT_EQ(Manager().CurrentProject(), beta);
  EXPECT_FALSE(fs::exists(FileOf("Alpha")));

  EXPECT_TRUE(Manager().DeleteProject(beta));
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
  EXPECT_FALSE(fs::exists(FileOf("Beta")));
  // Nothing holds the deleted file open, so its space is given back.
  for (const auto& descriptor : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = fs::read_symlink(descriptor.path(), ec).string();
    EXPECT_EQ(target.find("Beta.ksd"), std::string::npos) << target;
  }
  EXPECT_THAT(MapNames(), IsEmpty());
}

TEST_F(ProjectLifecycleTest, DeletingAnotherRecordOfTheOpenProjectUnloadsItFirst) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  // The same project read again from its file: another object with the same id.
  auto record = std::dynamic_pointer_cast<Project>(ProjectQueries::GetProject(FileOf("Alpha")));
  ASSERT_TRUE(record);
  ASSERT_NE(record, Manager().CurrentProject());
  ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumDesigner);

  EXPECT_TRUE(Manager().DeleteProject(record));
  EXPECT_EQ(Manager().CurrentProject(), nullptr);
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::ProjectHome);
  EXPECT_FALSE(fs::exists(FileOf("Alpha")));
  EXPECT_THAT(MapNames(), IsEmpty());
}

TEST_F(ProjectLifecycleTest, AFailedDeleteIsReportedAndKeepsTheEntry) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ProjectPtr alpha = Manager().CurrentProject();
  Manager().UnloadProject();
  // Something that cannot be removed stands where the file was.
  SqlConnection::ReleaseCachedHandles(FileOf("Alpha"));
  fs::remove(FileOf("Alpha"));
  fs::create_directories(FileOf("Alpha") / "inside");

  EXPECT_FALSE(Manager().DeleteProject(alpha));
  EXPECT_THAT(MapNames(), ElementsAre("Alpha"));
  EXPECT_FALSE(ManagerLog().empty());
}

TEST_F(ProjectLifecycleTest, AutosaveRepeatsWhileAProjectIsOpen) {
  mClock->Advance(ProjectManager::kAutosavePeriodMs);
  EXPECT_THAT(TakeOverlays(), IsEmpty());

  ASSERT_TRUE(Manager().AddProject("Alpha"));
  TakeOverlays();
  mClock->Advance(ProjectManager::kAutosavePeriodMs);
  mClock->Advance(ProjectManager::kAutosavePeriodMs);
  EXPECT_THAT(TakeOverlays(), ElementsAre("Autosaving: Alpha", "Autosaving: Alpha"));

  Manager().UnloadProject();
  mClock->Advance(ProjectManager::kAutosavePeriodMs);
  EXPECT_THAT(TakeOverlays(), IsEmpty());
}

TEST_F(ProjectLifecycleTest, AProjectSaveOnAFullDiskFailsAsSuchAndAutosaveTellsItAndGoesOn) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  const auto stored = [&] { return Column(FileOf("Alpha"), "SELECT Name FROM Project"); };
  Manager().CurrentProject()->Name = "Alpha renamed";
  {
    FullDisk full;
    try {
      Manager().SaveProject("Saving");
      ADD_FAILURE() << "the save onto a full disk returned";
    } catch (const WriteFailure& failure) {
      EXPECT_EQ(failure.GetCause(), WriteFailure::Cause::DiskFull);
    }
    // Told once, not at every period while the disk stays full.
    EXPECT_NO_THROW(mClock->Advance(ProjectManager::kAutosavePeriodMs));
    EXPECT_NO_THROW(mClock->Advance(ProjectManager::kAutosavePeriodMs));
  }
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_THAT(mBoxes->Texts()[0],
              ::testing::StartsWith("The project Alpha renamed could not be saved: the disk is "
                                    "full."));
  EXPECT_THAT(stored(), ElementsAre("Alpha"));
  EXPECT_EQ(Manager().ProjectName(), "Alpha renamed") << "the project stays open as it is";

  mClock->Advance(ProjectManager::kAutosavePeriodMs);
  EXPECT_THAT(stored(), ElementsAre("Alpha renamed"));
  EXPECT_EQ(mBoxes->Texts().size(), 1u);
}

TEST_F(ProjectLifecycleTest, SavingWithoutAProjectShowsAndWritesNothing) {
  Manager().SaveProject("Saving");
  EXPECT_THAT(TakeOverlays(), IsEmpty());
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 0);
}

TEST_F(ProjectLifecycleTest, SettingTheProjectClearsTheExportLock) {
  Manager().SetDisallowExport(true);
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  EXPECT_FALSE(Manager().DisallowExport());
}

TEST_F(ProjectLifecycleTest, UnloadingListenersStillSeeTheOldProject) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  std::vector<std::string> seen;
  auto owner = std::make_shared<int>(0);
  AppServices::GetEventManager()->AddEventListener(
      EventListener::Create(
          EventCode::ProjectUnloading,
          EventDelegate([&](const EventObjectPtr&) { seen.push_back(Manager().ProjectName()); },
                        nullptr),
          owner),
      false);
  ASSERT_TRUE(Manager().AddProject("Beta"));
  EXPECT_THAT(seen, ElementsAre("Alpha"));
}

TEST_F(ProjectLifecycleTest, APreviewKeepsItsNameUntilItIsRebuilt) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ProjectPtr alpha = Manager().CurrentProject();
  alpha->Name = "Renamed";
  Manager().SaveProject("Saving");
  EXPECT_THAT(MapNames(), ElementsAre("Alpha"));
  EXPECT_EQ(Manager().ProjectMap().front().second->Id, alpha->Id);

  Manager().UpdateProjectMap(alpha);
  EXPECT_THAT(MapNames(), ElementsAre("Renamed"));
}

TEST_F(ProjectLifecycleTest, AFileThatIsNoProjectLeavesTheMapAsItIs) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  std::ofstream(Folder() / "Broken.ksd") << "not a project";

  Manager().UpdateProjectMap(Folder() / "Broken.ksd");
  EXPECT_THAT(MapNames(), ElementsAre("Alpha"));
  EXPECT_THAT(ManagerLog(), ::testing::Contains(::testing::HasSubstr(
                                "Unable to update project map because Broken.ksd "
                                "could not be opened as a project database.")));
}

// The undo subject of a deleted open project must never reach the project made next.
TEST_F(ProjectLifecycleTest, EditsOfADeletedOpenProjectNeverReachTheNextOne) {
  ASSERT_TRUE(Manager().AddProject("Alpha"));
  ProjectPtr alpha = Manager().CurrentProject();
  Manager().AddSubProject(GlobalDefs::EnumSubProjects::Album);
  ProjectItemPtr album = Manager().CurrentAlbum();
  History& history = History::Instance();
  history.Reset(album, false);
  history.TakeSnapshot("");
  album->Name = "Edited in Alpha";

  ASSERT_TRUE(Manager().DeleteProject(alpha));
  ASSERT_TRUE(Manager().AddProject("Beta"));
  // A view of the new project takes the history over, saving the old subject.
  history.Reset(nullptr, true);
  history.FinishBackgroundSaves();
  EXPECT_THAT(Column(FileOf("Beta"), "SELECT Name FROM ProjectItem"), IsEmpty());
  EXPECT_FALSE(fs::exists(FileOf("Alpha")));
}
