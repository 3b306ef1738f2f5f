/*
 * Builds real encrypted database files in a folder of the test and hands out connections to them.
 * The constructor creates the application database, project files are added one at a time, and
 * ProjectDb opens whichever file is current. The static helpers need just a path and use the same
 * key, so a test can read or change a file around the persistence code. The fixture ties this
 * together: it registers the model, makes a current project file and installs the provider, then
 * takes the provider away again afterwards.
 */
#include "TestDatabases.h"

#include <algorithm>

#include "common/SqlTestSupport.h"
#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"

TestDatabases::TestDatabases(std::filesystem::path folder)
    : mFolder(std::move(folder)),
      mProjects(mFolder / "Projects"),
      mAppFile(mFolder / "ApplicationDb.ksa") {
  std::filesystem::create_directories(mProjects);
  SqlConnection c(mAppFile, kKey);
  if (!c.Create() || !c.ExecuteScript(model::kAppSchema))
    throw FException("test app database: " + c.ErrorMessage());
}

// Unless ShareAppDb was called, each call makes a new connection object on the same file.
SqlConnectionPtr TestDatabases::AppDataDb() {
  return mSharedApp ? mSharedApp : SqlConnection::Make(mAppFile, kKey);
}

SqlConnectionPtr TestDatabases::ProjectDb() {
  // Having no current project throws, while a current path whose file is gone is logged and
  // answered with null, so a caller has to expect both.
  if (mCurrent.empty()) throw FException("No project database has been loaded");
  if (!std::filesystem::exists(mCurrent)) {
    Debug::Error("DatabaseManager",
                 "No Database file found for Project" + mCurrent.filename().string());
    return nullptr;
  }
  return SqlConnection::Make(mCurrent, kKey);
}

std::filesystem::path TestDatabases::NewProjectFile(const std::string& name, bool makeCurrent) {
  auto file = mProjects / name;
  SqlConnection c(file, kKey);
  if (!c.Create() || !c.ExecuteScript(model::kProjectSchema))
    throw FException("test project database: " + c.ErrorMessage());
  if (makeCurrent) mCurrent = file;
  return file;
}

SqlConnectionPtr TestDatabases::Open(const std::filesystem::path& file) {
  // Other threads' handles are their own; a fresh one proves what is on disk.
  SqlConnection::ReleaseCachedHandles(file);
  auto db = SqlConnection::Make(file, kKey);
  if (!db->Connect()) throw FException("cannot open " + file.string() + ": " + db->ErrorMessage());
  return db;
}

void TestDatabases::Exec(const std::filesystem::path& file, const std::string& sql) {
  auto db = SqlConnection::Make(file, kKey);
  if (!db->Connect() || !db->ExecuteScript(sql))
    throw FException("test SQL failed: " + db->ErrorMessage());
}

int TestDatabases::Rows(const std::filesystem::path& file, const std::string& sql) {
  auto db = SqlConnection::Make(file, kKey);
  db->Connect();
  auto rs = db->Select(sql);
  if (!rs) throw FException("test query failed: " + db->ErrorMessage());
  // This counts the rows of the result, so a SELECT count(*) gives 1 whatever number it selects.
  return rs->RecordCount();
}

std::vector<std::string> TestDatabases::Column(const std::filesystem::path& file,
                                               const std::string& sql) {
  return testsupport::ColumnOf(file, kKey, sql);
}

void TestDatabases::TraceWrites(const std::filesystem::path& file) {
  // Works once per file, because a second CREATE TABLE Writes fails, and needs the seven tables to
  // exist already. Rows written before the call are not recorded.
  std::string sql = "CREATE TABLE Writes (Op TEXT, Tbl TEXT, RowKey TEXT);";
  for (const char* table : {"ProjectItem", "ProjectItemData", "Page", "Dropzones", "CanvasText",
                            "ImageFrame", "Images"}) {
    const std::string t = table;
    sql += "CREATE TRIGGER ins_" + t + " AFTER INSERT ON " + t +
           " BEGIN INSERT INTO Writes VALUES ('insert', '" + t + "', NEW.Id); END;";
    sql += "CREATE TRIGGER upd_" + t + " AFTER UPDATE ON " + t +
           " BEGIN INSERT INTO Writes VALUES ('update', '" + t + "', NEW.Id); END;";
    // A delete trigger has no NEW row, so the id comes from OLD.
    sql += "CREATE TRIGGER del_" + t + " AFTER DELETE ON " + t +
           " BEGIN INSERT INTO Writes VALUES ('delete', '" + t + "', OLD.Id); END;";
  }
  Exec(file, sql);
}

std::vector<std::string> TestDatabases::Writes(const std::filesystem::path& file) {
  // The rowid grows with each recorded write, so sorting by it gives back the order of the
  // operations.
  return Column(file, "SELECT Op || ' ' || Tbl || ' ' || RowKey FROM Writes ORDER BY rowid");
}

void PersistenceTest::SetUp() {
  model::Register();
  mDb = std::make_shared<TestDatabases>(testsupport::FreshFolder("persist"));
  // The new file also becomes the current one, so ProjectDb has something to open as soon as the
  // provider is installed.
  mProjectFile = mDb->NewProjectFile("Current.ksd");
  PersistenceManager::SetDatabaseProvider(mDb);
}

void PersistenceTest::TearDown() {
  PersistenceManager::SetDatabaseProvider(nullptr);
  SqlConnection::ReleaseCachedHandles();
}

std::vector<std::string> PersistenceTest::LogLines() {
  return testsupport::ReadLines(Debug::AppLog());
}

bool PersistenceTest::LogHas(const std::string& text) {
  auto lines = LogLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
