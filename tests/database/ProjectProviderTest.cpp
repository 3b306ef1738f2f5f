// The persistence reaches the databases through the manager as its provider: a project
// record saved for the first time gets its file from the record's own values.

#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectRecord.h"
#include "persistence/PersistenceManager.h"
#include "persistence/Registry.h"
#include "platform/Picture.h"

namespace dbtest {
namespace {

// A project record as the projects layer declares one, reduced to what the manager reads.
class SampleProject : public PersistentObject, public ProjectRecord {
 public:
  std::string Name;
  std::string Desc = ".";
  PicturePtr Thumb;
  // Not among the registered fields: the path stays with the object in memory and is not a column
  // of the Project table.
  std::filesystem::path mFile;

  std::filesystem::path ProjectDbFile() const override { return mFile; }
  void SetProjectDbFile(const std::filesystem::path& file) override { mFile = file; }
  std::string ProjectName() const override { return Name; }
  std::optional<Date> ProjectLastModified() const override { return std::nullopt; }

  // Maps this class to the same "Project" table that the manager creates, so its fields must name
  // columns which that table has.
  static void Register() {
    Registry::Instance().RegisterOnce("SampleProject", [](Registry& r) {
      r.cls<SampleProject, PersistentObject>("SampleProject")
          .attr("table", "Project")
          .field<&SampleProject::Desc>("Desc", Map::Stored("Desc"))
          .field<&SampleProject::Name>("Name", Map::Stored("Name"))
          .field<&SampleProject::Thumb>("Thumb", Map::Stored("Thumb"));
    });
  }
};

class ProjectProviderTest : public DatabaseTest {};

TEST_F(ProjectProviderTest, AProjectRecordGetsItsFileAndBecomesTheOpenProject) {
  auto manager = DatabaseManager::Instance();
  // The addresses are compared, not the values: the persistence and the manager must hand out the
  // very same lock objects, or code locking through one would not exclude code locking through the
  // other.
  EXPECT_EQ(&PersistenceManager::Databases()->ProjDbLock(), &manager->ProjDbLock());
  EXPECT_EQ(&PersistenceManager::Databases()->AppDbLock(), &manager->AppDbLock());
  SampleProject::Register();
  auto project = PersistentObject::New<SampleProject>();
  project->Name = "Wedding";
  project->Desc = "June";
  project->Thumb = plat::Picture::Create(4, 3);
  // The path is set before the database is created, because the manager takes the target file from
  // the record.
  project->mFile = testsupport::FreshFolder() / "Wedding.ksd";

  manager->CreateProjectDatabase(*project);
  ASSERT_TRUE(manager->LoadProjectDatabase(*project));
  EXPECT_EQ(manager->ProjectDataFile(), project->mFile);
  // SQLite's substr counts from 1, so bytes two to four of the thumbnail are read. In a PNG file
  // these are the letters PNG, 504E47 in hex, which shows that the picture was stored in that
  // format.
  EXPECT_EQ(Strings(project->mFile, DatabaseKeys::ProjectKey(),
                    "SELECT Id || '|' || Name || '|' || Desc || '|' || hex(substr(Thumb, 2, 3)) "
                    "FROM Project"),
            std::vector<std::string>{project->Id->GuidString() + "|Wedding|June|504E47"});
}

}  // namespace
}  // namespace dbtest
