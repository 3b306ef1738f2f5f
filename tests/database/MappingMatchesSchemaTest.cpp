// Every registered stored class must find its table and every mapped column in a freshly
// created database; this catches drift between the class mappings and the schema.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DatabaseTestSupport.h"
#include "ProjectFixtures.h"
#include "common/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "persistence/ClassInfo.h"
#include "persistence/Registry.h"

namespace {

using namespace dbtest;

// Lower-cases the names because SQLite matches table and column names without regard to ASCII
// case, while std::set compares them exactly. "Id VARCHAR(36)" gives "id". A bare table name has
// no space, so find returns npos and substr keeps it whole.
std::set<std::string> lowerNames(const std::vector<std::string>& names) {
  std::set<std::string> out;
  for (std::string n : names) {
    // Columns come back as "Name TYPE"; keep the name.
    n = n.substr(0, n.find(' '));
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    out.insert(n);
  }
  return out;
}

class MappingMatchesSchemaTest : public DatabaseTest {};

TEST_F(MappingMatchesSchemaTest, EveryMappedColumnExistsInAFreshDatabase) {
  DatabaseClasses::Register();
  auto manager = DatabaseManager::Instance();
  const fs::path project = testsupport::FreshFolder("mapping") / "Fresh.ksd";
  manager->CreateProjectDatabase(project, ProjectRowNamed("Fresh"));

  struct Db {
    fs::path file;
    std::string key;
  } dbs[] = {{AppDbFile(), DatabaseKeys::AppKey()}, {project, DatabaseKeys::ProjectKey()}};

  int checked = 0;
  for (const ClassInfo* cls : Registry::Instance().Classes()) {
    const ClassMapping& mapping = cls->Mapping();
    // A class without a table or without mapped columns has nothing to compare, so it is skipped
    // and not counted.
    if (mapping.mTable.empty() || mapping.mColumns.empty()) continue;
    std::set<std::string> columns;
    // The first file that has the table wins. The application database comes first, so a name
    // present in both is checked against that one.
    for (const Db& db : dbs) {
      auto tables = lowerNames(Tables(db.file, db.key));
      std::string table = mapping.mTable;
      std::transform(table.begin(), table.end(), table.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (tables.count(table)) {
        columns = lowerNames(Columns(db.file, db.key, mapping.mTable));
        break;
      }
    }
    // Still empty when neither file has the table. The ASSERT ends the test here, whereas a
    // missing column below is only an EXPECT, so the remaining columns and classes are still
    // reported.
    ASSERT_FALSE(columns.empty()) << cls->Name() << ": no table " << mapping.mTable;
    for (const auto& column : mapping.mColumns) {
      std::string c = column.mColumn;
      std::transform(c.begin(), c.end(), c.begin(),
                     [](unsigned char ch) { return std::tolower(ch); });
      EXPECT_TRUE(columns.count(c))
          << cls->Name() << "." << column.mColumn << " missing in " << mapping.mTable;
    }
    ++checked;
  }
  // Without this an empty registry would pass, the loop having compared nothing.
  EXPECT_GT(checked, 0);
}

}  // namespace
