/*
 * Creates a new application database file at version 1 and closes it again. WriteVersion1 makes
 * the file, then writes the tables, the lab rows and the version number in one transaction, so a
 * failure part way commits none of them.
 */
#include "database/AppSchema.h"

#include "database/DatabaseLog.h"
#include "database/SchemaStatement.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"

namespace {

// Run in this order: Company comes before PrintSizes, whose CompanyId refers to it.
constexpr const char* kTables[] = {
    "CREATE TABLE UserInfo (Id VARCHAR(36) PRIMARY KEY NOT NULL, Name TEXT, Email TEXT, "
    "Address1 TEXT, Address2 TEXT, State TEXT, Zip TEXT, Country TEXT, Phone VARCHAR(14))",
    "CREATE TABLE Preferences (Id VARCHAR(36) PRIMARY KEY, Key TEXT, Value BINARY)",
    "CREATE TABLE Company (Id VARCHAR(36) PRIMARY KEY NOT NULL UNIQUE, Name TEXT)",
    "CREATE TABLE PrintSizes (Id VARCHAR(36) PRIMARY KEY NOT NULL UNIQUE, CompanyId VARCHAR(36) "
    "REFERENCES Company (Id), Name TEXT, Width DOUBLE, Height DOUBLE, Dpi INTEGER, Units TEXT, "
    "InnerBleed DOUBLE, OuterBleed DOUBLE, ColorSpace TEXT, PrintType INTEGER, SpreadType INTEGER, "
    "CoverType TEXT, CoverWidth INTEGER, CoverHeight INTEGER, CoverDpi INTEGER, SingleFirstLast "
    "BOOLEAN, SingleWidth DOUBLE, SingleHeight DOUBLE)",
};

// The labs that receive sizes from the upgrade steps and whose names are known; the
// catalogue sync brings every other lab.
constexpr const char* kLabs =
    "INSERT INTO Company VALUES('7306B69F-5308-4479-985A-D6A89950E013','Renaissance');\n"
    "INSERT INTO Company VALUES('3B854CEF-961A-4C2C-9C5B-F8F214081EA6','GTA Imaging');\n"
    "INSERT INTO Company VALUES('F69EA232-61B2-462D-9642-59F0871B1AE3','Willow Paper Works');";

}  // namespace

void AppSchema::WriteVersion1(const std::filesystem::path& file, const std::string& key) {
  SqlConnection db(file, key);
  if (!db.Create())
    DatabaseLog::Fail("APPDB: Creating Template ", "Could not create the application database ",
                      db.ErrorMessage());
  try {
    if (!db.Begin())
      DatabaseLog::Fail("APPDB: Creating Template ", "Error Creating Table: ", db.ErrorMessage());
    for (const char* table : kTables)
      SchemaStatement::Run(db, table, "", "APPDB: Creating Template Table ",
                           "Error Creating Table: ");
    SchemaStatement::Run(db, kLabs, "", "APPDB: Creating Template Labs ", "Error Creating Table: ");
    // The version is set before the commit, so tables and version number arrive together. When
    // setting it fails, the commit is not tried.
    if (!db.SetUserVersion(1) || !db.Commit())
      DatabaseLog::Fail("APPDB: Creating Template ", "Error Creating Table: ", db.ErrorMessage());
  } catch (...) {
    // Close ends the uncommitted transaction, then the exception goes on to the caller.
    db.Close();
    throw;
  }
  db.Close();
  // Comes after Close, when this connection no longer uses the file.
  SqlConnection::ReleaseCachedHandles(file);
}
