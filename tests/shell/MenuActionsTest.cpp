#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "shell/AlbumFileActions.h"
#include "shell/App.h"
#include "shell/BusListener.h"
#include "shell/IImageImporter.h"
#include "shell/ImageLibraryActions.h"
#include "shell/IWebService.h"
#include "shell/MainMenuBar.h"
#include "shell/MenuCommands.h"
#include "shell/ProjectFileActions.h"

namespace fs = std::filesystem;
using Answer = plat::MessageBox::Answer;

namespace {

// Counts the events of one type on the bus.
class Counter : public std::enable_shared_from_this<Counter> {
 public:
  // Needs a Counter owned by a shared_ptr, since shared_from_this throws otherwise. The type may
  // be a command text or an EventCode.
  void Listen(const EventTypeValue& type) {
    ListenOnBus<&Counter::Heard>(shared_from_this(), type);
  }
  void Heard(const EventObjectPtr&) { ++count; }
  int count = 0;
};

// Chooses the item through the handler the menu bar holds for it.
bool choose(const char* item) { return MainMenuBar::Instance().RunHandler(item); }

class MenuActionsTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base sets up first, then each test gets its own empty folder to write in.
    ShellTest::SetUp();
    root = testsupport::FreshFolder("actions");
  }
  fs::path root;
};

}  // namespace

// ---- items that fire their command event

TEST_F(MenuActionsTest, CommandItemsFireTheirOwnEventToWhoeverListens) {
  App app;
  // Registers the handlers that choose() runs.
  app.AddMenuHandlers();
  const std::pair<const char*, std::string> cases[] = {
      {"EditUndo", MenuCommands::kUndoEvent},
      {"EditRedo", MenuCommands::kRedoEvent},
      {"EditImageExternally", MenuCommands::kEditImageExternallyEvent},
      {"EditDeleteImage", MenuCommands::kDeleteImageEvent},
      {"EditSortByName", MenuCommands::kSortByNameEvent},
      {"EditSortByTime", MenuCommands::kSortByTimeEvent},
      {"ViewGuides", MenuCommands::kToggleGuidesEvent},
      {"ViewAllThumbnails", MenuCommands::kShowAllThumbnailsEvent},
      {"ViewUnusedThumbnails", MenuCommands::kShowUnusedThumbnailsEvent},
  };
  std::set<std::string> types;
  for (const auto& [item, type] : cases) {
    auto listener = std::make_shared<Counter>();
    listener->Listen(type);
    // Someone listening for the caption is not addressed: captions are only shown.
    auto captionListener = std::make_shared<Counter>();
    // Command types are texts too, so a caption could be taken for one; this listener would notice
    // an event fired under the item's caption.
    captionListener->Listen(MainMenuBar::Instance().Find(item)->Text);
    EXPECT_TRUE(choose(item));
    EXPECT_EQ(listener->count, 1) << item;
    EXPECT_EQ(captionListener->count, 0) << item;
    types.insert(type);
  }
  // A set drops duplicates: if two of the nine commands shared a type, it would hold eight.
  EXPECT_EQ(types.size(), std::size(cases));  // no two commands share a type
}

TEST_F(MenuActionsTest, ToggleFileNamesFlipsTheSettingAndAsksForARedraw) {
  App app;
  app.AddMenuHandlers();
  auto redraws = std::make_shared<Counter>();
  redraws->Listen(EventCode::FileNamesToggled);
  auto settings = SettingsManager::Instance();
  // The setting starts out missing, and missing counts as off: the first choice stores true and
  // the second false.
  EXPECT_TRUE(settings->GetPreference(SettingsManager::kViewFileNames).IsNull());
  EXPECT_TRUE(choose("ViewFileNames"));
  EXPECT_TRUE(settings->GetPreference(SettingsManager::kViewFileNames).ToBoolean());
  EXPECT_TRUE(choose("ViewFileNames"));
  EXPECT_FALSE(settings->GetPreference(SettingsManager::kViewFileNames).ToBoolean());
  // One redraw event for each of the two flips.
  EXPECT_EQ(redraws->count, 2);
}

// ---- the album's files

TEST_F(MenuActionsTest, AlbumImagesAreCopiedUnderTheirOwnNamesAndCountedTruly) {
  WriteFile(root / "a" / "one.jpg", "1");
  WriteFile(root / "b" / "two.jpg", "2");
  const fs::path out = root / "Out";
  fs::create_directories(out);
  projects->album = true;
  projects->albumName = "Album 1";

  struct Case {
    std::vector<std::string> paths;
    std::string message;
  };
  // The count is of files really copied: both exist in the first case, one in the second and none
  // in the third. The folder is named by its last part alone, and an empty album gets a message of
  // its own.
  const Case cases[] = {
      {{(root / "a" / "one.jpg").string(), (root / "b" / "two.jpg").string()},
       "All images from album 'Album 1' copied to Out"},
      {{(root / "a" / "one.jpg").string(), (root / "gone.jpg").string()},
       "1 out of 2 images from album 'Album 1' copied to Out\n\nPlease ReSync and Update image "
       "paths to correct this"},
      {{(root / "x.jpg").string(), (root / "y.jpg").string()},
       "0 out of 2 images from album 'Album 1' copied to Out\n\nPlease ReSync and Update image "
       "paths to correct this"},
      {{}, "No images in album, cancelling copy"},
  };
  // The target folder is not emptied between cases. In the second case one.jpg is already there
  // from the first and still counts as copied, so a file left by an earlier run does not spoil the
  // count.
  for (const auto& c : cases) {
    projects->albumStats["FolderPath"] = c.paths;
    dialogs->ChooseNext(out);
    AlbumFileActions::ExportImagesInAlbum();
    ASSERT_FALSE(messages->Texts().empty());
    EXPECT_EQ(messages->Texts().back(), c.message);
  }
  EXPECT_EQ(testsupport::ReadFile(out / "two.jpg"), "2");
}

TEST_F(MenuActionsTest, AlbumCopyNeverLeavesTheTargetFolder) {
  WriteFile(root / "deep" / "photo.jpg", "p");
  const fs::path out = root / "Out";
  fs::create_directories(out);
  // The source path climbs with ".." on its way. The target is made from the file name alone, so
  // the copy lands directly in Out.
  const auto result =
      AlbumFileActions::CopyFiles({(root / "deep" / ".." / "deep" / "photo.jpg").string()}, out);
  EXPECT_EQ(result.copied, 1u);
  EXPECT_TRUE(fs::exists(out / "photo.jpg"));
}

TEST_F(MenuActionsTest, TwoImagesOfOneNameAreNotBothCountedAsCopied) {
  WriteFile(root / "a" / "same.jpg", "first");
  WriteFile(root / "b" / "same.jpg", "second");
  // Both files would land on root/same.jpg. Within one run the first keeps the name, and the
  // second is neither written over it nor counted, which gives 1 of 2.
  const auto result = AlbumFileActions::CopyFiles(
      {(root / "a" / "same.jpg").string(), (root / "b" / "same.jpg").string()}, root);
  EXPECT_EQ(result.copied, 1u);
  EXPECT_EQ(testsupport::ReadFile(root / "same.jpg"), "first");
}

TEST_F(MenuActionsTest, AlbumCopyDoesNothingWithoutAnAlbumOrAFolder) {
  // Without an album the action ends before it asks for a folder.
  AlbumFileActions::ExportImagesInAlbum();  // no album
  EXPECT_TRUE(dialogs->OpenedDialogs().empty());
  projects->album = true;
  // The path need not exist, since the cancelled dialog ends the action before anything is copied.
  projects->albumStats["FolderPath"] = {"/x.jpg"};
  dialogs->CancelNext();
  AlbumFileActions::ExportImagesInAlbum();
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(AlbumImageList, LinesKeepTheFormatAndQuoteOnlyWhatWouldBreakIt) {
  // A comma, a quote or a line break puts the name in quotes, and quotes inside it are doubled:
  // say "cheese".jpg becomes "say ""cheese"".jpg". Spaces and accented letters need no quoting.
  // The comma that ends the line stays outside the quotes.
  const std::pair<const char*, const char*> cases[] = {
      {"IMG_0001.jpg", "IMG_0001.jpg,"},
      {"a,b.jpg", "\"a,b.jpg\","},
      {"say \"cheese\".jpg", "\"say \"\"cheese\"\".jpg\","},
      {"two\nlines.jpg", "\"two\nlines.jpg\","},
      {"Ü spaces é.jpg", "Ü spaces é.jpg,"},
  };
  for (const auto& [name, line] : cases) EXPECT_EQ(AlbumFileActions::ListLine(name), line);
  // The last line ends in a line break as well, so the text is the plain sum of its lines.
  EXPECT_EQ(AlbumFileActions::ListText({"a.jpg", "b.jpg"}), "a.jpg,\nb.jpg,\n");
}

TEST_F(MenuActionsTest, ImageListIsOfferedUnderTheProjectAndAlbumNamesAndWritten) {
  projects->project = true;
  projects->name = "Smith Wedding";
  projects->album = true;
  projects->albumName = "Album 1";
  // The names are out of alphabetical order on purpose: the file must list them as the album gives
  // them, b.jpg first.
  projects->albumStats["FileName"] = {"b.jpg", "a,b.jpg"};
  const fs::path list = root / "list.csv";
  dialogs->ChooseNext(list);
  AlbumFileActions::ExportListOfImagesInAlbum();
  ASSERT_EQ(dialogs->OpenedDialogs().size(), 1u);
  // Built from the project's name, a dash and the album's name.
  EXPECT_EQ(dialogs->OpenedDialogs()[0].defaultName, "Smith Wedding - Album 1.csv");
  EXPECT_EQ(dialogs->OpenedDialogs()[0].filter.extensions, std::vector<std::string>{".csv"});
  EXPECT_EQ(testsupport::ReadFile(list), "b.jpg,\n\"a,b.jpg\",\n");
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(MenuActionsTest, ImageListReportsWhatItCouldNotWrite) {
  projects->project = projects->album = true;
  // An album without images is told in a message, and no empty file is made.
  projects->albumStats["FileName"] = {};
  dialogs->ChooseNext(root / "empty.csv");
  AlbumFileActions::ExportListOfImagesInAlbum();
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"No images in album, cancelling"});
  EXPECT_FALSE(fs::exists(root / "empty.csv"));

  projects->albumStats["FileName"] = {"a.jpg"};
  // The folder does not exist, so the list cannot be created there and the failure has to reach
  // the user.
  dialogs->ChooseNext(root / "no such folder" / "list.csv");
  AlbumFileActions::ExportListOfImagesInAlbum();
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_TRUE(messages->Texts()[1].starts_with("The list of images could not be written"));
}

// ---- project files

namespace {

class ProjectFilesTest : public MenuActionsTest {
 protected:
  void SetUp() override {
    MenuActionsTest::SetUp();
    projectsFolder = root / "Projects";
    fs::create_directories(projectsFolder);
    // Imports are copied into this folder, so it must be set before an action runs.
    DatabaseManager::Instance()->SetProjectDataFolder(projectsFolder);
  }
  fs::path projectsFolder;
};

}  // namespace

TEST_F(ProjectFilesTest, ExportCopiesTheOpenProjectsOwnFile) {
  projects->project = true;
  projects->name = "Smith Wedding";
  // The export has to take the path of the open project's file; a path put together from the
  // project's name would miss it.
  projects->file =
      projectsFolder / "smith-renamed.ksd";  // the file's name differs from the project's
  WriteFile(projects->file, "KSDPROJECT smith");
  const fs::path target = root / "Export" / "Smith Wedding.ksd";
  fs::create_directories(target.parent_path());
  dialogs->ChooseNext(target);
  ProjectFileActions::ExportProject();
  // The project is saved once before its file is copied, so that the copy holds the latest
  // changes.
  EXPECT_EQ(projects->saves, std::vector<std::string>{"Saving"});
  EXPECT_EQ(dialogs->OpenedDialogs()[0].defaultName, "Smith Wedding.ksd");
  EXPECT_EQ(testsupport::ReadFile(target), "KSDPROJECT smith");
  EXPECT_TRUE(projects->project);
  EXPECT_TRUE(messages->Texts().empty());
  // No temporary file is left beside the copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
            1);
}

TEST_F(ProjectFilesTest, ExportReportsAFailedCopy) {
  projects->project = true;
  projects->name = "P";
  projects->file = projectsFolder / "P.ksd";
  WriteFile(projects->file, "KSDPROJECT");
  // The chosen folder is missing, so the copy fails after the dialog was answered.
  dialogs->ChooseNext(root / "missing folder" / "P.ksd");
  ProjectFileActions::ExportProject();
  ASSERT_EQ(messages->Texts().size(), 1u);
  // Only the start of the text is checked, which leaves the wording of the cause open.
  EXPECT_TRUE(messages->Texts()[0].starts_with("The project could not be exported"));
}

TEST_F(ProjectFilesTest, ImportRefusesAFileThatIsNoProject) {
  WriteFile(root / "notes.ksd", "just text");
  dialogs->ChooseNext(root / "notes.ksd");
  ProjectFileActions::ImportProject();
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"notes.ksd does not appear to be a readable project file."});
  // The chosen file is judged before anything of it reaches the projects folder.
  EXPECT_FALSE(fs::exists(projectsFolder / "notes.ksd"));
  EXPECT_EQ(dialogs->OpenedDialogs()[0].title, "Import KSD Project");
}

TEST_F(ProjectFilesTest, ImportOfANewNameCopiesWithoutAQuestion) {
  WriteFile(root / "Beach.ksd", "KSDPROJECT beach");
  // The mode is set outright so that the process's umask cannot decide it, and the test can tell a
  // mode carried over from one set by the import.
  fs::permissions(root / "Beach.ksd", fs::perms(0644));
  dialogs->ChooseNext(root / "Beach.ksd");
  ProjectFileActions::ImportProject();
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(testsupport::ReadFile(projectsFolder / "Beach.ksd"), "KSDPROJECT beach");
  // Readable by the user alone, whatever the chosen file's mode.
  EXPECT_EQ(fs::status(projectsFolder / "Beach.ksd").permissions() & fs::perms::all,
            fs::perms(0600));
  // The project manager is told of the copy in the projects folder, not of the file that was
  // chosen.
  EXPECT_EQ(projects->updated, std::vector<fs::path>{projectsFolder / "Beach.ksd"});
  EXPECT_TRUE(projects->deleted.empty());
}

TEST_F(ProjectFilesTest, ImportOverAProjectAsksAndReplacesOnlyOnOk) {
  struct Case {
    bool openProject;
    Answer answer;
    const char* question;
  };
  // Whether the project to be replaced is the open one decides the question; the answer decides
  // whether anything is changed.
  const Case cases[] = {{true, Answer::Cancel, ProjectFileActions::kReplaceOpenQuestion},
                        {true, Answer::Ok, ProjectFileActions::kReplaceOpenQuestion},
                        {false, Answer::Cancel, ProjectFileActions::kReplaceFileQuestion},
                        {false, Answer::Ok, ProjectFileActions::kReplaceFileQuestion}};
  for (const auto& c : cases) {
    const fs::path existing = projectsFolder / "project.ksd";
    WriteFile(existing, "KSDPROJECT old");
    WriteFile(root / "PROJECT.KSD",
              "KSDPROJECT new");  // letter case does not make it another project
    *projects = ProjectsFake();
    projects->map = {existing};
    projects->project = c.openProject;
    projects->file = existing;
    messages->AnswerNext(c.answer);
    // Messages pile up over the cases, so the count is compared with the one before the import.
    const size_t shownBefore = messages->Texts().size();
    dialogs->ChooseNext(root / "PROJECT.KSD");
    ProjectFileActions::ImportProject();
    ASSERT_EQ(messages->Texts().size(), shownBefore + 1);
    EXPECT_EQ(messages->Texts().back(), c.question);
    EXPECT_EQ(messages->ShownBoxes().back().icon, plat::MessageBox::Icon::Warning);
    if (c.answer == Answer::Cancel) {
      EXPECT_EQ(testsupport::ReadFile(existing), "KSDPROJECT old");
      EXPECT_TRUE(projects->deleted.empty());
      EXPECT_TRUE(projects->updated.empty());
    } else {
      // The old file is deleted and the new one keeps its own spelling, so PROJECT.KSD stands
      // where project.ksd was.
      EXPECT_EQ(projects->deleted, std::vector<fs::path>{existing});
      EXPECT_EQ(testsupport::ReadFile(projectsFolder / "PROJECT.KSD"), "KSDPROJECT new");
      EXPECT_EQ(projects->updated.size(), 1u);
    }
    // Emptied after each case, because a PROJECT.KSD left by an Ok would lie beside the
    // project.ksd written for the next one.
    fs::remove_all(projectsFolder);
    fs::create_directories(projectsFolder);
  }
}

TEST_F(ProjectFilesTest, ImportKeepsTheProjectItWouldReplaceWhenTheCopyCannotBeRead) {
  const fs::path existing = projectsFolder / "Home.ksd";
  WriteFile(existing, "KSDPROJECT old");
  WriteFile(root / "Home.ksd", "KSDPROJECT new");
  projects->map = {existing};
  projects->project = true;
  projects->file = existing;
  // The chosen file reads as a project, its copy in the projects folder does not.
  projects->readable = [this](const fs::path& f) { return f.parent_path() != projectsFolder; };
  messages->AnswerNext(Answer::Ok);
  dialogs->ChooseNext(root / "Home.ksd");
  ProjectFileActions::ImportProject();
  // The copy has to be checked before the old project is deleted. In the other order a bad copy
  // would cost the user the project that was there.
  EXPECT_EQ(testsupport::ReadFile(existing), "KSDPROJECT old");
  EXPECT_TRUE(projects->deleted.empty());
  EXPECT_TRUE(projects->project);
  EXPECT_TRUE(projects->updated.empty());
  ASSERT_EQ(messages->Texts().size(), 2u);  // the question, then the failure
  EXPECT_TRUE(messages->Texts()[1].starts_with("The project Home.ksd could not be imported"))
      << messages->Texts()[1];
  // No half copy is left in the projects folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(projectsFolder), fs::directory_iterator()), 1);
}

TEST_F(ProjectFilesTest, ImportingAProjectOntoItselfLosesNothing) {
  const fs::path file = projectsFolder / "Home.ksd";
  WriteFile(file, "KSDPROJECT home");
  projects->map = {file};
  // Source and target are one file here. Replacing it in the usual way would delete the very file
  // to be copied, so the import leaves it alone, asks nothing and still reports it as updated.
  dialogs->ChooseNext(file);
  ProjectFileActions::ImportProject();
  EXPECT_EQ(testsupport::ReadFile(file), "KSDPROJECT home");
  EXPECT_TRUE(projects->deleted.empty());
  EXPECT_EQ(projects->updated, std::vector<fs::path>{file});
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(ProjectFilesTest, CancelledDialogsChangeNothing) {
  projects->project = true;
  // Each action opens a dialog of its own, so a cancel is queued before each.
  dialogs->CancelNext();
  ProjectFileActions::ImportProject();
  dialogs->CancelNext();
  ProjectFileActions::ExportProject();
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_TRUE(projects->updated.empty());
}

// ---- the project's images

namespace {

// Turns a file's last write time into a Date in local time and whole seconds, the form in which
// the image records hold it, so that an untouched file compares equal.
Date dateOf(const fs::path& file) {
  const auto time = std::chrono::file_clock::to_sys(fs::last_write_time(file));
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The tm structure counts years from 1900 and months from 0, so 101 and 0 become January 2001.
  return Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              local.tm_sec);
}

}  // namespace

TEST_F(MenuActionsTest, ReSyncFindsTheFilesThatChangedOrMoved) {
  const fs::path folder = root / "photos";
  for (const char* name : {"IMG_0001.JPG", "same.jpg", "edited.jpg", "moved.jpg", "unknown.jpg"})
    WriteFile(folder / name, name);
  fs::create_directories(folder / "img_0002.jpg");  // a folder of an image's name is no image
  std::map<std::string, IProjectManager::ImageRecord> images;
  // The record's name is in small letters and the file's in capitals; they must still be matched.
  // The file is reported for its date, not for its spelling.
  images["img_0001.jpg"] = {"img_0001.jpg", folder / "IMG_0001.JPG", Date(2001, 1, 1)};
  // Same path and same date: this one is unchanged and must not be reported.
  images["same.jpg"] = {"same.jpg", folder / "same.jpg", dateOf(folder / "same.jpg")};
  images["edited.jpg"] = {"edited.jpg", folder / "edited.jpg", Date(2001, 1, 1)};
  // The date agrees, so the differing path alone marks this file as moved.
  images["moved.jpg"] = {"moved.jpg", root / "old place" / "moved.jpg",
                         dateOf(folder / "moved.jpg")};
  images["img_0002.jpg"] = {"img_0002.jpg", folder / "img_0002.jpg", Date(2001, 1, 1)};
  // Three of the six entries come back: unknown.jpg has no record, same.jpg is unchanged and
  // img_0002.jpg is a folder. Capitals sort before small letters, so IMG_0001.JPG is first by name
  // and last in the result.
  const auto changed = ImageLibraryActions::ChangedFiles(folder, images);
  // Walked from the last entry to the first.
  EXPECT_EQ(changed, (std::vector<fs::path>{folder / "moved.jpg", folder / "edited.jpg",
                                            folder / "IMG_0001.JPG"}));
}

// What the image-management commands hand to the import window.
struct ImportRun {
  // Single files for a re-sync, the chosen folder itself when images are added.
  std::vector<fs::path> items;
  GlobalDefs::EnumImportBehaviorType behaviour;
  ImportMatching matching;
  // Lets a test compare a whole list of runs at once.
  bool operator==(const ImportRun&) const = default;
};

class ImportRunsTest : public MenuActionsTest {
 protected:
  void SetUp() override {
    MenuActionsTest::SetUp();
    // The runner holds a pointer to this fixture, so it must not outlive the test.
    IImageImporter::SetRunner([this](const std::vector<fs::path>& items,
                                     GlobalDefs::EnumImportBehaviorType behaviour,
                                     ImportMatching matching) {
      runs.push_back({items, behaviour, matching});
    });
  }
  void TearDown() override {
    // Taken out before the fixture goes; a later import would otherwise write to a destroyed runs
    // list.
    IImageImporter::SetRunner({});
    MenuActionsTest::TearDown();
  }

  std::vector<ImportRun> runs;
};

TEST_F(ImportRunsTest, ReSyncImportsOnlyWhenSomethingChanged) {
  const fs::path folder = root / "photos";
  WriteFile(folder / "same.jpg", "x");
  projects->images["same.jpg"] = {"same.jpg", folder / "same.jpg", dateOf(folder / "same.jpg")};
  dialogs->ChooseNext(folder);
  ImageLibraryActions::ReSyncImages();
  // Path and date agree with the record, so choosing the folder starts no import.
  EXPECT_TRUE(runs.empty());
  // Changing the recorded date is enough to make the untouched file count as changed.
  projects->images["same.jpg"].LastModified = Date(1999, 9, 9);
  dialogs->ChooseNext(folder);
  ImageLibraryActions::ReSyncImages();
  // The re-sync alone matches by name, and the window asks before it relinks.
  EXPECT_EQ(runs, (std::vector<ImportRun>{{{folder / "same.jpg"},
                                           GlobalDefs::EnumImportBehaviorType::UpdateExistingOnly,
                                           ImportMatching::ByNameAsking}}));
}

TEST_F(ImportRunsTest, AddingImportsTheChosenFolderMatchedByPath) {
  const fs::path folder = root / "card";
  fs::create_directories(folder);
  for (auto behaviour : {GlobalDefs::EnumImportBehaviorType::AddNewOnly,
                         GlobalDefs::EnumImportBehaviorType::AddNewAndUpdate}) {
    runs.clear();
    dialogs->ChooseNext(folder);
    ImageLibraryActions::AddImages(behaviour);
    // The folder is passed on as one item and is not searched here, so even an empty folder starts
    // a run.
    EXPECT_EQ(runs, (std::vector<ImportRun>{{{folder}, behaviour, ImportMatching::ByPath}}));
  }
  dialogs->CancelNext();
  runs.clear();
  ImageLibraryActions::AddImages(GlobalDefs::EnumImportBehaviorType::AddNewOnly);
  EXPECT_TRUE(runs.empty());
}

// ---- the external editor, help and account

TEST_F(MenuActionsTest, ChoosingTheEditorAcceptsOnlyAProgram) {
  App app;
  // An editor chosen earlier, which must survive both a cancelled dialog and a refused file.
  SettingsManager::Instance()->SetPreference(SettingsManager::kEditorPath,
                                             Variant(std::string("/old/editor")));
  dialogs->CancelNext();
  app.ChooseEditor();
  EXPECT_EQ(SettingsManager::Instance()->GetPreference(SettingsManager::kEditorPath).ToText(),
            "/old/editor");

  WriteFile(root / "picture.jpg", "not a program");
  dialogs->ChooseNext(root / "picture.jpg");
  app.ChooseEditor();
  EXPECT_EQ(SettingsManager::Instance()->GetPreference(SettingsManager::kEditorPath).ToText(),
            "/old/editor");
  // One message after two attempts: the refused file is explained, the cancel is silent.
  EXPECT_EQ(messages->Texts().size(), 1u);

  const fs::path editor = root / "editor";
  WriteFile(editor, "#!/bin/sh\n");
  // The owner's execute right is what sets this file apart from the refused picture.
  fs::permissions(editor, fs::perms::owner_all);
  dialogs->ChooseNext(editor);
  app.ChooseEditor();
  // The choice must reach both the preferences in memory and the stored setting, or the two would
  // disagree after a restart.
  EXPECT_EQ(app.UserPrefs->EditAppPath, editor.string());
  EXPECT_EQ(SettingsManager::Instance()->GetPreference(SettingsManager::kEditorPath).ToText(),
            editor.string());
  EXPECT_EQ(dialogs->OpenedDialogs()[0].title, "Choose preferred image editor");
}

TEST_F(MenuActionsTest, TheEditorDialogStartsInTheCurrentEditorsFolderElseAmongThePrograms) {
  App app;
  const fs::path editor = root / "tools" / "editor";
  // Only the folder is made, not the editor in it: the dialog depends on the folder alone.
  fs::create_directories(editor.parent_path());
  struct Case {
    std::string current;
    fs::path start;
  };
  // An empty path and a bare name have no folder to start in, and a folder that is gone cannot be
  // opened, so these three fall back to the programs folder.
  for (const Case& c : std::vector<Case>{{"", "/usr/bin"},
                                         {"editor", "/usr/bin"},
                                         {(root / "gone" / "editor").string(), "/usr/bin"},
                                         {editor.string(), editor.parent_path()}}) {
    app.UserPrefs->EditAppPath = c.current;
    dialogs->CancelNext();
    app.ChooseEditor();
    ASSERT_FALSE(dialogs->OpenedDialogs().empty());
    EXPECT_EQ(dialogs->OpenedDialogs().back().initial, c.start) << c.current;
  }
}

TEST_F(MenuActionsTest, HelpPagesOpenInTheBrowser) {
  App app;
  app.AddMenuHandlers();
  EXPECT_TRUE(choose("HelpManuals"));
  EXPECT_TRUE(choose("HelpVideoTutorials"));
  EXPECT_TRUE(choose("HelpContactSupport"));
  EXPECT_TRUE(choose("HelpFeatureRoadmap"));
  // One address for each of the four items.
  ASSERT_EQ(desktop->OpenedUrls().size(), 4u);
  for (const auto& url : desktop->OpenedUrls()) EXPECT_TRUE(url.starts_with("https://")) << url;
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(MenuActionsTest, AHelpPageNoBrowserOpensIsToldWithItsAddress) {
  App app;
  app.AddMenuHandlers();
  // A refused address is still recorded in OpenedUrls, which is how the message can be compared
  // with it below.
  desktop->RefusesUrls = true;
  for (const char* item :
       {"HelpManuals", "HelpVideoTutorials", "HelpContactSupport", "HelpFeatureRoadmap"}) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(choose(item));
    ASSERT_FALSE(desktop->OpenedUrls().empty());
    ASSERT_FALSE(messages->Texts().empty());
    EXPECT_EQ(messages->Texts().back(),
              "The page could not be opened: no web browser took it. Its address is " +
                  desktop->OpenedUrls().back());
  }
  EXPECT_EQ(messages->Texts().size(), 4u);
}

TEST_F(MenuActionsTest, UpdateCheckWithoutAConnectionSaysSo) {
  App app;
  app.AddMenuHandlers();
  EXPECT_TRUE(choose("HelpCheckforUpdates"));
  // The log shows that the check was begun, and the message that it ended for want of a
  // connection.
  EXPECT_TRUE(Logged("App | Checking for software updates"));
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Could not check for updates: no internet connection found."});
}

// An account service that counts its log-outs.
class AccountService final : public IWebService {
 public:
  bool LoggedIn() override { return loggedIn; }
  // Only counts: loggedIn stays as the test set it.
  void LogOut() override { ++logOuts; }
  bool loggedIn = false;
  int logOuts = 0;
};

TEST_F(MenuActionsTest, LogOutSignsTheAccountOutOrSaysThatNoneIsLoggedIn) {
  App app;
  app.AddMenuHandlers();
  auto service = std::make_shared<AccountService>();
  // The instance is shared by the whole process, so it is taken out again at the end of the test.
  IWebService::SetInstance(service);
  // Offline (or never signed in) the item says why it does nothing.
  EXPECT_TRUE(choose("HelpLogOut"));
  EXPECT_EQ(service->logOuts, 0);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"No account is logged in."});

  service->loggedIn = true;
  EXPECT_TRUE(choose("HelpLogOut"));
  EXPECT_EQ(service->logOuts, 1);
  // Still the one message from the first try, so a log-out that works says nothing.
  EXPECT_EQ(messages->Texts().size(), 1u);
  // The checks above are EXPECTs, which do not leave the test when they fail, so a failed one does
  // not keep the service from being removed.
  IWebService::SetInstance(nullptr);
}

TEST_F(MenuActionsTest, SaveAndQuitWithoutAProjectSaveNothing) {
  App app;
  app.AddMenuHandlers();
  EXPECT_TRUE(choose("FileSaveProject"));
  EXPECT_TRUE(choose("FileQuit"));
  EXPECT_TRUE(projects->saves.empty());
  // With nothing to save, quitting asks the desktop to quit once, with exit code 0.
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
}
