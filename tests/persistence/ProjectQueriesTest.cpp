// The project map of the projects folder and the queries on project files.

#include <gtest/gtest.h>

#include "TestDatabases.h"
#include "platform/Picture.h"

using namespace model;

namespace {

// Builds project files row by row through SQL and checks what pm() makes of them: the project map
// of the folder, the image lists, the sub-projects by kind and the pictures of one image.
// AddProject returns the path of the new file, so a test can add or delete rows in it before it
// queries. The tests of the map first remove ProjectFile(), so that the map can hold only the
// projects they add themselves.
class ProjectQueriesTest : public PersistenceTest {
 protected:
  // A project file with its project row, images and sub-projects.
  std::filesystem::path AddProject(const std::string& file, const std::string& name, std::optional<Date> modified,
                                   int images = 0, std::string id = {}) {
    auto path = mDb->NewProjectFile(file, false);
    // A caller that passes an id can put the same project into two files; without one, each file
    // gets a project of its own.
    if (id.empty()) id = Guid().GuidString();
    // A missing date goes in as an unquoted NULL; in quotes it would be stored as the text 'NULL'.
    TestDatabases::Exec(path, "INSERT INTO Project (Id, Name, LastModified) VALUES ('" + id + "', '" + name + "', " +
                                  (modified ? "'" + modified->SqlDateTime() + "'" : std::string("NULL")) + ")");
    // Names count up from img0.jpg in the order of insertion, which the image list test relies on.
    // One byte per picture column is enough to make it not NULL.
    for (int i = 0; i < images; ++i)
      TestDatabases::Exec(path, "INSERT INTO Images (Id, FileName, Thumb, Proxy) VALUES ('" + Guid().GuidString() +
                                    "', 'img" + std::to_string(i) + ".jpg', X'00', X'00')");
    return path;
  }
  // The names keep the order of the map, so comparing them checks the sorting as well as the
  // choice of files.
  std::vector<std::string> MapNames() {
    std::vector<std::string> names;
    for (const auto& [id, preview] : pm().GetProjectMap()) names.push_back(preview->Name);
    return names;
  }
};

}  // namespace

TEST_F(ProjectQueriesTest, TheMapListsProjectFilesNewestFirst) {
  std::filesystem::remove(ProjectFile());
  EXPECT_TRUE(pm().GetProjectMap().empty());
  // The files are made in the order 10, 12, 11 o'clock, so neither the order of creation nor its
  // reverse gives the expected 12, 11, 10.
  AddProject("Ten.ksd", "Ten", Date(2021, 3, 1, 10, 0, 0));
  AddProject("Twelve.KSD", "Twelve", Date(2021, 3, 1, 12, 0, 0));
  // Only the last extension counts, in either letter case: this file and Twelve.KSD are listed,
  // Backup.ksd.bak and Notes are not. Those two carry the latest dates, so they would lead the
  // list if they were taken.
  AddProject("Eleven.old.ksd", "Eleven", Date(2021, 3, 1, 11, 0, 0));
  AddProject("Backup.ksd.bak", "Backup", Date(2022, 1, 1));
  AddProject("Notes", "Notes", Date(2022, 1, 1));
  // A folder may have the extension too; it must not appear as a project.
  std::filesystem::create_directories(mDb->ProjectDataFolder() / "Album.ksd");
  { std::ofstream(mDb->ProjectDataFolder() / "Junk.ksd") << "not a database"; }
  // The row is inserted and then deleted, which leaves a readable database without a project: a
  // different case, with its own log message, from Junk.ksd, which is no database.
  AddProject("Empty.ksd", "Empty", std::nullopt);
  TestDatabases::Exec(mDb->ProjectDataFolder() / "Empty.ksd", "DELETE FROM Project");
  EXPECT_EQ(MapNames(), (std::vector<std::string>{"Twelve", "Eleven", "Ten"}));
  EXPECT_TRUE(LogHas("Could Not Load Project Data From File Junk.ksd"));
  EXPECT_TRUE(LogHas("The project file Empty.ksd holds no project"));
}

TEST_F(ProjectQueriesTest, OfTwoFilesOfOneProjectTheNewestWins) {
  std::filesystem::remove(ProjectFile());
  const std::string id = Guid().GuidString();
  AddProject("Old copy.ksd", "Old", Date(2020, 1, 1), 0, id);
  AddProject("New copy.ksd", "New", Date(2020, 6, 1), 0, id);
  // A project without a date is still listed, after the dated ones.
  AddProject("Undated.ksd", "Undated", std::nullopt);
  auto map = pm().GetProjectMap();
  // Three files give two entries, because the first two share an id and only the one of June 2020
  // is kept.
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[0].first, id);
  EXPECT_EQ(map[0].second->Name, "New");
  EXPECT_EQ(map[1].second->Name, "Undated");
}

TEST_F(ProjectQueriesTest, AProjectWhosePreviewCannotBeReadIsLeftOut) {
  std::filesystem::remove(ProjectFile());
  AddProject("Good.ksd", "Good", Date(2021, 1, 1));
  auto bad = AddProject("Damaged.ksd", "Damaged", Date(2021, 2, 1));
  // The text 'someday' is no date, so reading this sub-project fails. Damaged has the later date
  // and would come first if it were kept; one bad project must not cost the map the good one.
  TestDatabases::Exec(bad, "INSERT INTO ProjectItem (Id, Name, Modified) VALUES ('" + Guid().GuidString() +
                               "', 'a', 'someday')");
  EXPECT_EQ(MapNames(), (std::vector<std::string>{"Good"}));
  EXPECT_TRUE(LogHas("The project Damaged could not be previewed and is left out"));
}

TEST_F(ProjectQueriesTest, PreviewsHoldASampleOfImagesAndTheSubProjects) {
  std::filesystem::remove(ProjectFile());
  auto file = AddProject("Three.ksd", "Three", Date(2021, 1, 1), 3);
  TestDatabases::Exec(file, "INSERT INTO ProjectItem (Id, Name, Type) VALUES ('" + Guid().GuidString() + "', 'a', 0)");
  auto map = pm().GetProjectMap();
  ASSERT_EQ(map.size(), 1u);
  const ProjectPreview& preview = *map[0].second;
  EXPECT_EQ(preview.Images.size(), 3u);
  EXPECT_EQ(preview.SubProjects.size(), 1u);
  auto project = std::dynamic_pointer_cast<Project>(preview.Project);
  // The previewed project remembers the file it was read from, which need not be the current
  // project file.
  EXPECT_EQ(project->ProjectDbFile(), file);
  EXPECT_EQ(preview.Id, project->Id);
}

TEST_F(ProjectQueriesTest, ImageListsInTheirTwoShapes) {
  auto project = std::dynamic_pointer_cast<Project>(pm().GetProject(AddProject("P.ksd", "P", Date(2021, 1, 1), 20)));
  ASSERT_TRUE(project);
  // The light form returns all 20 rows with their names but without pictures, and its images still
  // count as stored, as CachedCopy shows.
  auto light = pm().GetProjectImages(*project, true);
  ASSERT_EQ(light.size(), 20u);
  auto first = std::dynamic_pointer_cast<Image>(light[0]);
  EXPECT_EQ(first->FileName, "img0.jpg");
  EXPECT_EQ(first->Thumb, nullptr);
  EXPECT_EQ(first->Proxy, nullptr);
  EXPECT_TRUE(first->CachedCopy);

  // The number caps the list: 15 of the 20 rows, starting with the first one inserted. The two
  // flags do not change the count.
  auto sample = pm().GetProjectImages(*project, 15, false, false);
  ASSERT_EQ(sample.size(), 15u);
  EXPECT_EQ(std::dynamic_pointer_cast<Image>(sample[0])->FileName, "img0.jpg");
  EXPECT_EQ(pm().GetProjectImages(*project, 15, true, true).size(), 15u);
}

TEST_F(ProjectQueriesTest, TheItemMapGroupsSubProjectsByKind) {
  // The kinds come as 0, 1, 0, so A1 and A2 have to be gathered from either side of C1 and keep
  // their order within the group.
  for (auto [name, kind] : {std::pair{"A1", 0}, std::pair{"C1", 1}, std::pair{"A2", 0}})
    TestDatabases::Exec(ProjectFile(), "INSERT INTO ProjectItem (Id, Name, Type) VALUES ('" + Guid().GuidString() +
                                           "', '" + name + "', " + std::to_string(kind) + ")");
  auto map = pm().GetProjectItemMap();
  ASSERT_EQ(map.size(), 2u);
  ASSERT_EQ(map[0].size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<ProjectItem>(map[0][0])->Name, "A1");
  EXPECT_EQ(std::dynamic_pointer_cast<ProjectItem>(map[0][1])->Name, "A2");
  // typeid compares the exact class; a dynamic_pointer_cast would also accept a class derived from
  // ProjectItem.
  EXPECT_EQ(typeid(*map[1][0]), typeid(ProjectItem));
}

TEST_F(ProjectQueriesTest, PicturesOfOneImage) {
  auto image = PersistentObject::New<Image>();
  image->Thumb = plat::Picture::Create(5, 5);
  ASSERT_TRUE(image->Save(false, false));
  auto thumb = pm().GetThumbImage(*image->Id);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->Width(), 5);
  // An image without a proxy and an id without a row both give null instead of an exception.
  EXPECT_EQ(pm().GetProxyImage(*image->Id), nullptr);
  EXPECT_EQ(pm().GetThumbImage(Guid()), nullptr);
}
