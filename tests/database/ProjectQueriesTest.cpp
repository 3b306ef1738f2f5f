// The project map of the projects folder and the queries on project files.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DatabaseTestSupport.h"
#include "ProjectModel.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectQueries.h"
#include "platform/Picture.h"
#include "platform/Threads.h"

namespace dbtest {
namespace {

// Gives each test a projects folder of its own and helpers that write to project files by plain
// SQL. This lets a test store values, such as a malformed id or date, that a record's own types
// would not hold.
class ProjectQueriesTest : public DatabaseTest {
 protected:
  // The base class is set up first, then the model classes are registered, since the queries
  // create their results from them. The fresh folder keeps files of one test out of the project
  // map of the next.
  void SetUp() override {
    DatabaseTest::SetUp();
    RegisterProjectModel();
    mManager = DatabaseManager::Instance();
    mManager->SetProjectDataFolder(testsupport::FreshFolder("projects"));
  }

  // Asks the manager each time, so the result follows a later change of the folder.
  fs::path Folder() { return mManager->ProjectDataFolder(); }
  void Run(const fs::path& file, const std::string& sql) {
    Exec(file, DatabaseKeys::ProjectKey(), sql);
  }

  // A project file with its project row and images.
  fs::path AddProject(const std::string& file, const std::string& name,
                      std::optional<Date> modified, int images = 0, std::string id = {}) {
    const fs::path path = Folder() / file;
    ProjectSchema::ProjectRow row;
    // An empty id stands for a new one. A test passes its own to give two files the same project
    // or to store an id that does not parse.
    row.id = id.empty() ? Guid().GuidString() : id;
    row.name = name;
    mManager->CreateProjectDatabase(path, row);
    // The date is written after the file is created, so the test decides it; nullopt becomes SQL
    // NULL, a project without a date.
    Run(path, "UPDATE Project SET LastModified = " +
                  (modified ? "'" + modified->SqlDateTime() + "'" : std::string("NULL")));
    // Images are named img0.jpg, img1.jpg and so on in the order of insertion. Their one-byte
    // pictures are not NULL but hold no image that could be decoded.
    for (int i = 0; i < images; ++i)
      Run(path, "INSERT INTO Images (Id, FileName, Thumb, Proxy) VALUES ('" + Guid().GuidString() +
                    "', 'img" + std::to_string(i) + ".jpg', X'00', X'00')");
    return path;
  }
  void AddItem(const fs::path& file, const std::string& name, int kind) {
    Run(file, "INSERT INTO ProjectItem (Id, Name, Type) VALUES ('" + Guid().GuidString() + "', '" +
                  name + "', " + std::to_string(kind) + ")");
  }
  // Needed before queries that take no project or file and so read from the open project.
  // ASSERT_TRUE leaves only this helper when it fails, not the test that called it.
  void Open(const fs::path& file) {
    ASSERT_TRUE(mManager->LoadProjectDatabase(file, file.stem().string()));
  }

  // Keeps the order of the map, so that tests can check the sorting as well as the content.
  std::vector<std::string> MapNames() {
    std::vector<std::string> names;
    for (const auto& [id, preview] : ProjectQueries::GetProjectMap())
      names.push_back(preview->Name);
    return names;
  }
  // Compares whole messages, so the expected text must match to the last character; a message that
  // ends in a variable reason needs a prefix test instead.
  bool Logged(const std::string& message) {
    auto messages = Messages("ERROR", "PersistenceManager");
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }

  DatabaseManagerPtr mManager;
};

TEST_F(ProjectQueriesTest, TheMapListsProjectFilesNewestFirst) {
  EXPECT_TRUE(ProjectQueries::GetProjectMap().empty());
  // The times give the order Twelve, Eleven, Ten, which is neither the order of creation nor that
  // of the names, forwards or backwards. Only sorting by date yields it.
  AddProject("Ten.ksd", "Ten", Date(2021, 3, 1, 10, 0, 0));
  AddProject("Twelve.KSD", "Twelve", Date(2021, 3, 1, 12, 0, 0));
  AddProject("Eleven.old.ksd", "Eleven", Date(2021, 3, 1, 11, 0, 0));
  // This file and Notes carry the latest dates, so either one would head the list if its name were
  // taken for a project file's.
  AddProject("Backup.ksd.bak", "Backup", Date(2022, 1, 1));
  AddProject("Notes", "Notes", Date(2022, 1, 1));
  // A folder with the project extension, a file that is no database and a database without a
  // project row must each be left out without stopping the others from being listed. The last two
  // are reported in the log.
  fs::create_directories(Folder() / "Album.ksd");
  { std::ofstream(Folder() / "Junk.ksd") << "not a database"; }
  const fs::path empty = AddProject("Empty.ksd", "Empty", std::nullopt);
  Run(empty, "DELETE FROM Project");
  EXPECT_EQ(MapNames(), (std::vector<std::string>{"Twelve", "Eleven", "Ten"}));
  EXPECT_TRUE(Logged("Could Not Load Project Data From File Junk.ksd"));
  EXPECT_TRUE(Logged("The project file Empty.ksd holds no project"));
}

// What counts as a project file when the folder is listed: regular files (a link followed to
// one) whose last extension is the project one in any letter case, by name.
TEST_F(ProjectQueriesTest, TheFolderListsItsProjectFilesByName) {
  // The content is no database, which does not matter here: listing goes by name and file type
  // alone. By the rules of std::filesystem, ".ksd" is a name without an extension, while "..ksd"
  // has the extension ".ksd", so only the second is listed.
  for (const char* name : {"b.ksd", "A.KSD", "a.old.ksd", ".ksd", "c.ksd.bak", "d", "..ksd"})
    std::ofstream(Folder() / name) << "x";
  fs::create_directories(Folder() / "Album.ksd");
  // The link to a file is listed under the link's own name. The link to a folder and the one whose
  // target does not exist are not regular files once followed, so they are left out.
  fs::create_symlink(Folder() / "b.ksd", Folder() / "Link.ksd");
  fs::create_symlink(Folder() / "Album.ksd", Folder() / "FolderLink.ksd");
  fs::create_symlink(Folder() / "missing.ksd", Folder() / "Dangling.ksd");

  // The order is by character code: the dot comes before capitals and capitals before small
  // letters, hence Link.ksd ahead of a.old.ksd.
  const std::vector<std::string> names = {"..ksd", "A.KSD", "Link.ksd", "a.old.ksd", "b.ksd"};
  const ProjectQueries::ProjectFileNames listed = ProjectQueries::ListProjectFileNames();
  EXPECT_EQ(listed.mFolder, Folder());
  EXPECT_EQ(listed.mNames, names);
  std::vector<fs::path> files;
  for (const std::string& name : names) files.push_back(Folder() / name);
  EXPECT_EQ(ProjectQueries::ListProjectFiles(), files);

  // A folder that does not exist yields an empty list, not an exception.
  mManager->SetProjectDataFolder(Folder() / "missing");
  EXPECT_TRUE(ProjectQueries::ListProjectFileNames().mNames.empty());
}

TEST_F(ProjectQueriesTest, OfTwoFilesOfOneProjectTheNewestWins) {
  const std::string id = Guid().GuidString();
  // Both files carry the same project id, so three files give two entries. The later date decides
  // which copy stays, and the project without a date comes after the dated one.
  AddProject("Old copy.ksd", "Old", Date(2020, 1, 1), 0, id);
  AddProject("New copy.ksd", "New", Date(2020, 6, 1), 0, id);
  AddProject("Undated.ksd", "Undated", std::nullopt);
  auto map = ProjectQueries::GetProjectMap();
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[0].first, id);
  EXPECT_EQ(map[0].second->Name, "New");
  EXPECT_EQ(map[1].second->Name, "Undated");
}

TEST_F(ProjectQueriesTest, FilesWithoutAValidProjectIdAreNeverMergedWithOthers) {
  AddProject("Good.ksd", "Good", Date(2021, 1, 1));
  // Ids that do not parse all read as the same (empty) id.
  AddProject("Short.ksd", "Short", Date(2021, 2, 1), 0, "not-an-id");
  // Each file with a bad id is dated later than Good, so any that slipped through would appear
  // ahead of it. With three of them, merging by id would also have left one in the list.
  AddProject("Garbled.ksd", "Garbled", Date(2021, 3, 1), 0, "1234");
  AddProject("Zero.ksd", "Zero", Date(2021, 4, 1), 0, Guid::EmptyGuid());
  EXPECT_EQ(MapNames(), (std::vector<std::string>{"Good"}));
  for (const char* file : {"Short.ksd", "Garbled.ksd", "Zero.ksd"})
    EXPECT_TRUE(Logged(std::string("The project file ") + file +
                       " has no valid project id and is left out"))
        << file;
}

// One bad value in a project file leaves the project on the home: the value is read as
// none, or its row is skipped, and the log says which.
TEST_F(ProjectQueriesTest, AProjectWithOneDamagedValueIsListedWithoutIt) {
  // The ids are chosen before the cases are built, because both the damaging SQL and the expected
  // log text name the row.
  const std::string itemId = Guid().GuidString(), imageId = Guid().GuidString();
  // The damage costs as little as possible. A bad date is dropped and its project keeps both
  // images and its item. A width of 1e308 does not fit the 32-bit Width, so that image is skipped
  // and two become one. The text 'someday' is no number for Type, so the only item is skipped and
  // one becomes none.
  struct Case {
    const char* name;
    std::string sql;
    size_t images;    // of the two the file holds
    size_t items;        // of the one it holds
    std::string sender;  // who logs...
    std::string log;     // ...what
  } cases[] = {
      {"a creation date out of every range",
       "UPDATE Project SET LastModified = '9999-99-99 99:99:99'", 2, 1, "PersistentObject",
       "The stored date '9999-99-99 99:99:99' is not a date and was read as none"},
      {"an image far too wide", "UPDATE Images SET Width = 1e308 WHERE Id = '" + imageId + "'",
       1, 1, "PersistenceManager", "The Image row " + imageId + " could not be read and was skipped: "},
      {"a sub-project of no known kind",
       "UPDATE ProjectItem SET Type = 'someday' WHERE Id = '" + itemId + "'", 2, 0,
       "PersistenceManager", "The ProjectItem row " + itemId + " could not be read and was skipped: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so the map holds exactly the undamaged project and
    // the damaged one.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    MarkLog();
    AddProject("Good.ksd", "Good", Date(2021, 1, 1));
    // One image comes from here and wide.jpg is the second, which makes the two that the cases
    // count from.
    const fs::path bad = AddProject("Damaged.ksd", "Damaged", Date(2021, 2, 1), 1);
    Run(bad, "INSERT INTO Images (Id, FileName, Width, Height) VALUES ('" + imageId +
                 "', 'wide.jpg', 4000, 3000)");
    Run(bad, "INSERT INTO ProjectItem (Id, Name, Type) VALUES ('" + itemId + "', 'a', 0)");
    // Runs after the inserts, since an UPDATE changes only rows that already exist.
    Run(bad, c.sql);
    auto map = ProjectQueries::GetProjectMap();
    ASSERT_EQ(map.size(), 2u);
    auto damaged = std::find_if(map.begin(), map.end(),
                                [](const auto& entry) { return entry.second->Name == "Damaged"; });
    ASSERT_NE(damaged, map.end());
    EXPECT_EQ(damaged->second->Images.size(), c.images);
    EXPECT_EQ(damaged->second->SubProjects.size(), c.items);
    const auto errors = Messages("ERROR", c.sender);
    // rfind with position 0 matches only at the start of the message. The texts for skipped rows
    // end in a colon, and the reason that follows is left open.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& m) { return m.rfind(c.log, 0) == 0; }))
        << c.log;
  }
}

// A table that lost its key can hold an image twice: it is read, listed and shown once.
TEST_F(ProjectQueriesTest, OfRowsSharingAnImageIdTheFirstIsKept) {
  const fs::path file = AddProject("Twice.ksd", "Twice", Date(2021, 1, 1), 1);
  const std::string id = Guid().GuidString();
  // CREATE TABLE AS SELECT copies columns and rows but no PRIMARY KEY, so the renamed table
  // accepts the same id twice.
  Run(file, "CREATE TABLE Keyless AS SELECT * FROM Images; DROP TABLE Images; "
            "ALTER TABLE Keyless RENAME TO Images");
  for (const char* name : {"first.jpg", "second.jpg"})
    Run(file, "INSERT INTO Images (Id, FileName) VALUES ('" + id + "', '" + name + "')");
  // The second row now spells the id in small letters, so the two can be told to be one image only
  // by comparing ids without regard to letter case.
  Run(file, "UPDATE Images SET Id = lower(Id) WHERE FileName = 'second.jpg'");
  MarkLog();
  auto map = ProjectQueries::GetProjectMap();
  ASSERT_EQ(map.size(), 1u);
  // The table holds three rows, img0, first and second; the last repeats an id and is dropped both
  // here and in the full image list below.
  EXPECT_EQ(map[0].second->Images.size(), 2u);
  auto project = std::dynamic_pointer_cast<ModelProject>(map[0].second->Project);
  ASSERT_TRUE(project);
  std::vector<std::string> names;
  for (const auto& image : ProjectQueries::GetProjectImages(*project, false))
    names.push_back(dynamic_cast<ModelImage&>(*image).FileName);
  EXPECT_EQ(names, (std::vector<std::string>{"img0.jpg", "first.jpg"}));
  // The log names the id as the skipped row spells it, not as the kept row does.
  std::string lower = id;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  EXPECT_TRUE(Logged("A second Image row with the id " + lower + " was skipped"));
}

TEST_F(ProjectQueriesTest, PreviewsHoldASampleOfImagesAndTheSubProjects) {
  // Three images are fewer than the sample's limit of 15, so the preview holds them all.
  const fs::path file = AddProject("Three.ksd", "Three", Date(2021, 1, 1), 3);
  AddItem(file, "a", 0);
  auto map = ProjectQueries::GetProjectMap();
  ASSERT_EQ(map.size(), 1u);
  const ProjectPreview& preview = *map[0].second;
  EXPECT_EQ(preview.Images.size(), 3u);
  EXPECT_EQ(preview.SubProjects.size(), 1u);
  auto project = std::dynamic_pointer_cast<ModelProject>(preview.Project);
  ASSERT_TRUE(project);
  // The path is no column of the table, so the query itself must have set it on the record it
  // read.
  EXPECT_EQ(project->ProjectDbFile(), file);
  EXPECT_EQ(preview.Id, project->Id);
}

TEST_F(ProjectQueriesTest, APreviewReadFromAFileAndRefreshedLater) {
  const fs::path file = AddProject("Forty.ksd", "Forty", Date(2021, 1, 1), 40);
  ProjectPreviewPtr preview = ProjectPreview::Make(file);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->Name, "Forty");
  // The file holds 40 images, but a preview takes a sample of at most 15.
  EXPECT_EQ(preview->Images.size(), 15u);
  EXPECT_TRUE(preview->SubProjects.empty());
  auto project = std::dynamic_pointer_cast<ModelProject>(preview->Project);
  ASSERT_TRUE(project);
  EXPECT_EQ(project->ProjectDbFile(), file);
  EXPECT_EQ(preview->Id, project->Id);

  // Rows added to the file show only once the preview is refreshed.
  AddItem(file, "a", 0);
  AddItem(file, "b", 1);
  EXPECT_TRUE(preview->SubProjects.empty());
  preview->UpdateSubProjects();
  EXPECT_EQ(preview->SubProjects.size(), 2u);

  // Uses a file below the sample limit, because only there can a new image show: two images and
  // the late one make three, whereas a full sample would stay at 15.
  const fs::path few = AddProject("Few.ksd", "Few", Date(2021, 1, 1), 2);
  ProjectPreviewPtr small = ProjectPreview::Make(few);
  ASSERT_TRUE(small);
  ASSERT_EQ(small->Images.size(), 2u);
  Run(few, "INSERT INTO Images (Id, FileName, Thumb, Proxy) VALUES ('" + Guid().GuidString() +
               "', 'late.jpg', X'00', X'00')");
  small->UpdateImages();
  EXPECT_EQ(small->Images.size(), 3u);
}

TEST_F(ProjectQueriesTest, AFileWithoutAProjectGivesNoPreview) {
  { std::ofstream(Folder() / "Junk.ksd") << "not a database"; }
  // Not a database, a database without a project row and a file that does not exist all give a
  // null preview, so callers need to test the pointer.
  EXPECT_EQ(ProjectPreview::Make(Folder() / "Junk.ksd"), nullptr);
  const fs::path empty = AddProject("Empty.ksd", "Empty", std::nullopt);
  Run(empty, "DELETE FROM Project");
  EXPECT_EQ(ProjectPreview::Make(empty), nullptr);
  EXPECT_EQ(ProjectPreview::Make(Folder() / "Missing.ksd"), nullptr);
}

TEST_F(ProjectQueriesTest, ImageListsInTheirTwoShapes) {
  auto project = std::dynamic_pointer_cast<ModelProject>(
      ProjectQueries::GetProject(AddProject("P.ksd", "P", Date(2021, 1, 1), 20)));
  ASSERT_TRUE(project);
  // The light list is not cut to a sample: all 20 images come back, marked as cached copies. Thumb
  // and Proxy stay null although both columns hold a byte in the file.
  auto light = ProjectQueries::GetProjectImages(*project, true);
  ASSERT_EQ(light.size(), 20u);
  auto first = std::dynamic_pointer_cast<ModelImage>(light[0]);
  EXPECT_EQ(first->FileName, "img0.jpg");
  EXPECT_EQ(first->Thumb, nullptr);
  EXPECT_EQ(first->Proxy, nullptr);
  EXPECT_TRUE(first->CachedCopy);

  // With a limit, the rows are cut to the first 15 in stored order, beginning with img0.jpg, and
  // the limit holds for either setting of the two flags.
  auto sample = ProjectQueries::GetProjectImages(*project, 15, false, false);
  ASSERT_EQ(sample.size(), 15u);
  EXPECT_EQ(std::dynamic_pointer_cast<ModelImage>(sample[0])->FileName, "img0.jpg");
  EXPECT_EQ(ProjectQueries::GetProjectImages(*project, 15, true, true).size(), 15u);
}

TEST_F(ProjectQueriesTest, TheItemMapGroupsSubProjectsByKind) {
  const fs::path file = AddProject("Open.ksd", "Open", Date(2021, 1, 1));
  // The kinds alternate 0, 1, 0, so grouping has to bring A1 and A2 together under 0 across C1,
  // and keep their order.
  for (auto [name, kind] : {std::pair{"A1", 0}, std::pair{"C1", 1}, std::pair{"A2", 0}})
    AddItem(file, name, kind);
  Open(file);
  auto map = ProjectQueries::GetProjectItemMap();
  ASSERT_EQ(map.size(), 2u);
  ASSERT_EQ(map[0].size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<ModelProjectItem>(map[0][0])->Name, "A1");
  EXPECT_EQ(std::dynamic_pointer_cast<ModelProjectItem>(map[0][1])->Name, "A2");
  // typeid of a dereferenced polymorphic object gives its real class, so this fails if the query
  // made a mere PersistentObject.
  EXPECT_EQ(typeid(*map[1][0]), typeid(ModelProjectItem));
}

TEST_F(ProjectQueriesTest, PicturesOfOneImage) {
  Open(AddProject("Open.ksd", "Open", Date(2021, 1, 1)));
  auto image = PersistentObject::New<ModelImage>();
  image->Thumb = plat::Picture::Create(5, 5);
  ASSERT_TRUE(image->Save());
  auto thumb = ProjectQueries::GetThumbImage(*image->Id);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->Width(), 5);
  // The row exists but its proxy was never set, while the next id has no row at all. Both cases
  // give null and cannot be told apart by the result.
  EXPECT_EQ(ProjectQueries::GetProxyImage(*image->Id), nullptr);
  EXPECT_EQ(ProjectQueries::GetThumbImage(Guid()), nullptr);
}

// An id differs from the stored one only in letter case: still the image's row.
TEST_F(ProjectQueriesTest, PicturesAreFoundByAnIdInAnyLetterCase) {
  const fs::path file = AddProject("Open.ksd", "Open", Date(2021, 1, 1));
  const std::string stored = "abcdef01-2345-6789-abcd-ef0123456789";
  Open(file);
  auto image = PersistentObject::New<ModelImage>();
  // The id is replaced before the first save, so the row is stored under this known spelling.
  image->Id = std::make_shared<Guid>(stored);
  image->Thumb = plat::Picture::Create(5, 5);
  image->Proxy = plat::Picture::Create(7, 7);
  ASSERT_TRUE(image->Save());
  for (const std::string& id : {stored, std::string("ABCDEF01-2345-6789-ABCD-EF0123456789"),
                                std::string("aBcDeF01-2345-6789-AbCd-eF0123456789")}) {
    SCOPED_TRACE(id);
    // The thumbnail is 5 wide and the proxy 7, so a mix-up of the two columns would show.
    auto thumb = ProjectQueries::GetThumbImage(Guid(id));
    auto proxy = ProjectQueries::GetProxyImage(Guid(id));
    ASSERT_TRUE(thumb && proxy);
    EXPECT_EQ(thumb->Width(), 5);
    EXPECT_EQ(proxy->Width(), 7);
  }
}

// An image that read only its thumbnail by the single fetch and is saved with it
// unchanged leaves the stored thumbnail alone; a new thumbnail is still written.
TEST_F(ProjectQueriesTest, AThumbnailReadIntoTheImageIsNotRewrittenUnchanged) {
  const fs::path file = AddProject("Open.ksd", "Open", Date(2021, 1, 1));
  Open(file);
  auto saved = PersistentObject::New<ModelImage>();
  saved->FileName = "a.jpg";
  saved->Thumb = plat::Picture::Create(5, 5);
  ASSERT_TRUE(saved->Save());
  // An UPDATE OF trigger fires when the column is named in the UPDATE, even if its value stays the
  // same. The count therefore shows whether Thumb was written at all, not whether it changed.
  Run(file,
      "CREATE TABLE ThumbWrites (n INTEGER);"
      "CREATE TRIGGER thumb AFTER UPDATE OF Thumb ON Images BEGIN "
      "INSERT INTO ThumbWrites VALUES (1); END;");
  auto writes = [&] {
    return Strings(file, DatabaseKeys::ProjectKey(), "SELECT count(*) FROM ThumbWrites").at(0);
  };

  // A new record that knows only the id of the stored row; its FileName is still empty.
  auto image = PersistentObject::New<ModelImage>();
  image->Id = std::make_shared<Guid>(*saved->Id);
  // This overload takes the record and also puts the picture into it, unlike the one that takes an
  // id. That picture is then known to be the stored one.
  auto thumb = ProjectQueries::GetThumbImage(*image);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(image->Thumb, thumb);
  EXPECT_EQ(thumb->Width(), 5);
  // Saved twice, so that neither the first save nor the state it leaves behind causes a write. The
  // stored file name must also survive, although the record's own was never read.
  ASSERT_TRUE(image->Save());
  ASSERT_TRUE(image->Save());
  EXPECT_EQ(writes(), "0");
  EXPECT_EQ(Strings(file, DatabaseKeys::ProjectKey(), "SELECT FileName FROM Images"),
            std::vector<std::string>{"a.jpg"});

  // A different picture object is a real change, and the count goes from 0 to exactly 1.
  image->Thumb = plat::Picture::Create(6, 6);
  ASSERT_TRUE(image->Save());
  EXPECT_EQ(writes(), "1");
  EXPECT_EQ(ProjectQueries::GetThumbImage(*saved->Id)->Width(), 6);
}

// More files than worker threads: every preview holds its own file's rows, in the order
// of the files' dates; the thumbnails are read from the preview's own file only when it is
// to be shown, and decoded then (so that one which does not decode gets the placeholder);
// one that was drawn and is saved unchanged is not written again, nor one that let its
// thumbnails go since.
TEST_F(ProjectQueriesTest, ManyFilesAreReadSideBySideIntoTheirOwnPreviewsInDateOrder) {
  int count = plat::Threads::UsableCores() + 2;
  // Multiplying by 7 gives each file a minute of its own only if count is no multiple of 7. With
  // 10 files the minutes are 0, 7, 4, 1, 8, 5, 2, 9, 6, 3; with 14, files 0 and 2 would both get
  // minute 0 and their order would be open.
  if (count % 7 == 0) ++count;  // so that p * 7 % count orders the dates afresh
  auto dated = [&](int p) {
    const int minutes = p * 7 % count;
    return Date(2021, 1, 1, minutes / 60, minutes % 60, 0);
  };
  std::vector<std::string> newestFirst;
  for (int p = 0; p < count; ++p) {
    const std::string name = "P" + std::to_string(p);
    // Dates out of file-name order, so the order comes from the rows that were read.
    const fs::path file = AddProject(name + ".ksd", name, dated(p), 0);
    AddItem(file, name + " item", 0);
    // Files hold one, two or three images in turn, and each thumbnail is 4 + p wide. A row or
    // picture that ended up in another file's preview is thus caught by its number, name or width.
    for (int i = 0; i <= p % 3; ++i) {
      auto thumb = plat::Picture::Create(4 + p, 3);
      const QByteArray png = thumb->ToPng();
      Run(file, "INSERT INTO Images (Id, FileName, Thumb) VALUES ('" + Guid().GuidString() +
                    "', '" + name + "-" + std::to_string(i) + ".jpg', X'" +
                    png.toHex().toStdString() + "')");
    }
  }
  // Works the formula backwards by search, from the latest minute to the first. With 10 files,
  // minute 9 belongs to P7 and minute 8 to P4, so the list starts with P7, P4.
  for (int minutes = count - 1; minutes >= 0; --minutes)
    for (int p = 0; p < count; ++p)
      if (p * 7 % count == minutes) newestFirst.push_back("P" + std::to_string(p));

  auto map = ProjectQueries::GetProjectMap();
  std::vector<std::string> names;
  for (const auto& [id, preview] : map) {
    names.push_back(preview->Name);
    SCOPED_TRACE(preview->Name);
    const int p = std::stoi(preview->Name.substr(1));
    ASSERT_EQ(preview->SubProjects.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ModelProjectItem>(preview->SubProjects[0])->Name,
              preview->Name + " item");
    ASSERT_EQ(preview->Images.size(), static_cast<size_t>(p % 3 + 1));
    for (const auto& object : preview->Images)
      EXPECT_FALSE(std::dynamic_pointer_cast<ModelImage>(object)->Thumb);
    preview->ShowPictures();
    for (const auto& object : preview->Images) {
      auto image = std::dynamic_pointer_cast<ModelImage>(object);
      // The hyphen is part of the comparison, so that an image of P10 is not taken for one of P1.
      EXPECT_EQ(image->FileName.substr(0, preview->Name.size() + 1), preview->Name + "-");
      ASSERT_TRUE(image->Thumb);
      EXPECT_TRUE(image->Thumb->IsDecoded());
      EXPECT_EQ(image->Thumb->Width(), 4 + p);
    }
  }
  EXPECT_EQ(names, newestFirst);

  // Drawn, then saved unchanged: the stored thumbnail is left alone.
  const fs::path file = Folder() / "P0.ksd";
  // The record came from a preview, while Save writes to the open project, so its file has to be
  // opened first.
  Open(file);
  Run(file,
      "CREATE TABLE ThumbWrites (n INTEGER);"
      "CREATE TRIGGER thumb AFTER UPDATE OF Thumb ON Images BEGIN "
      "INSERT INTO ThumbWrites VALUES (1); END;");
  auto entry =
      std::find_if(map.begin(), map.end(), [](const auto& e) { return e.second->Name == "P0"; });
  ASSERT_NE(entry, map.end());
  entry->second->ShowPictures();
  auto image = std::dynamic_pointer_cast<ModelImage>(entry->second->Images.at(0));
  EXPECT_EQ(image->Thumb->Pixel(0, 0).Alpha(), 0);
  // Image() hands out a reference through which the pixels could be changed. Taking it without
  // changing anything must not make the next save write the thumbnail.
  QImage& pixels = image->Thumb->Image();  // as a painter takes them
  EXPECT_EQ(pixels.width(), 4);
  EXPECT_TRUE(image->Thumb->IsDecoded());
  ASSERT_TRUE(image->Save());
  auto thumbWrites = [&] {
    return Strings(file, DatabaseKeys::ProjectKey(), "SELECT count(*) FROM ThumbWrites").at(0);
  };
  EXPECT_EQ(thumbWrites(), "0");

  // Let go, then saved: the record keeps nothing of the thumbnail it let go, and the stored
  // one is left alone; shown again, it is read back.
  entry->second->LetPicturesGo();
  // A null Thumb here means that the picture is not held, not that it was removed; the save that
  // follows must not clear the stored column.
  EXPECT_FALSE(image->Thumb);
  ASSERT_TRUE(image->Save());
  EXPECT_EQ(thumbWrites(), "0");
  // Read by id straight from the file, which proves that the thumbnail is still stored before the
  // preview is asked to show it again.
  ASSERT_TRUE(ProjectQueries::GetThumbImage(*image->Id));
  entry->second->ShowPictures();
  ASSERT_TRUE(image->Thumb);
  EXPECT_EQ(image->Thumb->Width(), 4);
}

// A sample whose stored thumbnail is a panorama's (here 350 x 32,000, 44 MB decoded) is held
// as the preview draws it: scaled down to a photograph's thumbnail's pixels, its proportions
// and colours kept; a photograph's thumbnail beside it is kept as it is stored.
TEST_F(ProjectQueriesTest, APreviewHoldsATallSampleThumbnailAtAPhotographsSize) {
  const fs::path file = AddProject("Tall.ksd", "Tall", Date(2021, 1, 1), 0);
  // About 11.2 million pixels, against some 163,000 for the photograph below. One plain colour
  // each means that scaling cannot alter the colour.
  auto tall = plat::Picture::Create(350, 32'000);
  tall->Fill(plat::Color::RGB(200, 40, 40));
  auto photo = plat::Picture::Create(467, 350);
  photo->Fill(plat::Color::RGB(40, 40, 200));
  for (const auto& [name, picture] : {std::pair{"tall", tall}, std::pair{"photo", photo}})
    Run(file, "INSERT INTO Images (Id, FileName, Thumb) VALUES ('" + Guid().GuidString() +
                  "', '" + name + ".jpg', X'" + picture->ToPng().toHex().toStdString() + "')");
  auto map = ProjectQueries::GetProjectMap();
  ASSERT_EQ(map.size(), 1u);
  const ProjectPreviewPtr& preview = map.begin()->second;
  preview->ShowPictures();
  ASSERT_EQ(preview->Images.size(), 2u);
  for (const auto& object : preview->Images) {
    auto image = std::dynamic_pointer_cast<ModelImage>(object);
    SCOPED_TRACE(image->FileName);
    ASSERT_TRUE(image->Thumb);
    EXPECT_TRUE(image->Thumb->IsDecoded());
    const PicturePtr& stored = image->FileName == "tall.jpg" ? tall : photo;
    // Limits the area, not the width or height, so a long narrow picture may stay taller than a
    // photograph.
    EXPECT_LE(double(image->Thumb->Width()) * image->Thumb->Height(),
              ProjectPreview::kMostSamplePixels);
    // Scaled sides are whole pixels, so the ratio may be off by 5 percent: about 4.6 on the tall
    // picture's 91.4, and 0.04 on the photograph's 0.75.
    EXPECT_NEAR(double(image->Thumb->Height()) / image->Thumb->Width(),
                double(stored->Height()) / stored->Width(), 0.05 * stored->Height() / stored->Width());
    // The middle is compared with a corner of the original, which is enough because each picture
    // has a single colour.
    EXPECT_EQ(image->Thumb->Pixel(image->Thumb->Width() / 2, image->Thumb->Height() / 2),
              stored->Pixel(0, 0));
    if (stored == photo) {
      // An unchanged width shows that a picture already within the limit is not scaled.
      EXPECT_EQ(image->Thumb->Width(), 467);
    }
  }
}

}  // namespace
}  // namespace dbtest
