/*
 * Carries the application database from version 1 to version 10, one version per step. Driver
 * passes the ordered step functions to a SchemaUpgrade, and each step changes the database through
 * the connection it is given. The steps share no state but the database itself, so each builds on
 * the tables and rows the earlier ones left. Steps 2 to 4 correct catalogue rows in the old
 * PrintSizes layout, step 4 to 5 rebuilds that table and moves covers into rows of their own, and
 * the later steps shown here add columns and the look, text, logo and batch export tables.
 */
#include "database/AppDatabaseUpgrade.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "database/CatalogueSeed.h"
#include "database/DatabaseLog.h"
#include "database/LookSchema.h"
#include "database/SchemaStatement.h"
#include "foundation/Guid.h"
#include "persistence/SqlConnection.h"

namespace {

constexpr const char* kMillers = "ACBD24FD-F072-4CDE-8C03-AFDCAE4D65FC";
constexpr const char* kMillersLine = "APPDB: Updated Millers Print Sizes";
constexpr const char* kGtaLine = "APPDB: Updated GTA Imaging Print Sizes";
constexpr const char* kWillowLine = "APPDB: Updated Willow Paper Works Print Sizes";

// Steps 2 to 3 and 3 to 4 correct catalogue rows one statement at a time.
void updatePrintSizes(SqlConnection& db, const std::string& sql, const char* successLine) {
  // A std::string must not be built from a null pointer, so a null success line is turned into an
  // empty text first.
  SchemaStatement::Run(db, sql, successLine ? successLine : "", "APPDB: Updating PrintSize Data ",
                       "Updating PrintSize Data ");
}

// The id is pasted straight into the SQL, which works because the callers pass literals from this
// file that contain no quote. Values read from the user's rows go through bound parameters or
// record columns instead.
std::string deleteSize(const char* id) {
  return std::string("DELETE FROM PrintSizes WHERE Id = '") + id + "'";
}

// The INSERT names no columns, so its 19 values are matched by position to PrintSizes as it stands
// before step 4 to 5. The rebuilt table also has 19 columns but in another order: the '0' in 17th
// place would land in ThumbUrl there. Use this only in steps that run before the rebuild.
std::string renzoAlbum(const char* id, const char* lab, const char* size, const char* w,
                       const char* h) {
  return std::string("INSERT INTO PrintSizes VALUES('") + id + "', '" + lab + "', 'Renzo Album " +
         size + "', '" + w + "', '" + h +
         "', '300', 'INCHES', NULL, NULL, 'RGB', NULL, NULL, NULL, NULL, NULL, NULL, '0', NULL, "
         "NULL)";
}

// A plain decimal: whole numbers without a decimal point (12, 11.5).
std::string decimal(double value) {
  char buf[64];
  // With no precision given, to_chars writes the fewest digits that read back as the same double,
  // and it ignores the locale, so the decimal sign is a point everywhere.
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, result.ptr);
}

// The cover row that step 4 to 5 splits off a user's own print size.
struct Cover {
  // The rebuild copies Id unchanged, so this value still finds the print size when the link is
  // written afterwards.
  std::string sizeId;  // the print size it belongs to
  std::string id;      // a new id of its own
  std::string name;
  double width = 0;
  double height = 0;
  int dpi = 0;
  std::string units;
  std::string colorSpace;
};

std::vector<Cover> readCovers(SqlConnection& db) {
  auto rows = db.Select("SELECT * FROM PrintSizes WHERE CompanyId = ?", {Guid::EmptyGuid()});
  // Without the cover dimensions the rebuild below would drop them for good.
  if (!rows) DatabaseLog::Fail("Company Print Sizes: ", "Company Print Sizes: ", db.ErrorMessage());
  // The loop dereferences rows without another test, so it relies on Fail not returning after a
  // failed select.
  std::vector<Cover> covers;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    Cover c;
    c.width = rows->DoubleValue("CoverWidth");
    c.height = rows->DoubleValue("CoverHeight");
    // A size with either dimension at 0 has no cover to split off. It gets no cover row, and its
    // CoverId stays NULL as the rebuild sets it.
    if (c.width == 0 || c.height == 0) continue;
    c.sizeId = rows->StringValue("Id");
    c.id = Guid().GuidString();
    // A cover 24.5 wide and 12 high is named "Cover 24.5 x 12".
    c.name = "Cover " + decimal(c.width) + " x " + decimal(c.height);
    c.dpi = rows->IntegerValue("CoverDpi");
    c.units = rows->StringValue("Units");
    c.colorSpace = rows->StringValue("ColorSpace");
    covers.push_back(std::move(c));
  }
  return covers;
}

// Runs after the rebuild, since MinPages, ThumbUrl, CoverId and others exist only in the new
// table. The cover row is inserted first and the print size is pointed at it second, so a failed
// insert leaves no size with a CoverId that leads nowhere.
void writeCover(SqlConnection& db, const Cover& c) {
  DatabaseRecord row;
  row.StringColumn("Id", c.id);
  row.StringColumn("CompanyId", Guid::EmptyGuid());
  row.StringColumn("Name", c.name);
  row.DoubleColumn("Width", c.width);
  row.DoubleColumn("Height", c.height);
  row.IntegerColumn("Dpi", c.dpi);
  row.StringColumn("Units", c.units);
  row.StringColumn("ColorSpace", c.colorSpace);
  // Type 2 marks the row as a cover; the rebuild has given every row that existed before it type
  // 1.
  row.IntegerColumn("PrintType", 2);
  for (const char* zero : {"InnerBleed", "OuterBleed", "SingleWidth", "SingleHeight"})
    row.DoubleColumn(zero, 0);
  row.IntegerColumn("MinPages", 0);
  row.IntegerColumn("MaxPages", 0);
  row.BooleanColumn("SingleFirstLast", false);
  row.StringColumn("ThumbUrl", "");
  row.StringColumn("FIleUrl", "");
  // A cover has no cover of its own; only the print size carries a link.
  row.NullColumn("CoverId");
  if (!db.Insert("PrintSizes", row))
    DatabaseLog::Fail("Error inserting record: ", "Error inserting record: ", db.ErrorMessage());
  // The record holds CoverId alone, as that is the one value of the print size that has to change.
  DatabaseRecord link;
  link.StringColumn("CoverId", c.id);
  if (!db.UpdateRow("PrintSizes", "Id", c.sizeId, link))
    DatabaseLog::Fail("Error Updating Object: ", "Error Updating Object: ", db.ErrorMessage());
}

}  // namespace

SchemaUpgrade AppDatabaseUpgrade::Driver(const std::filesystem::path& backupFolder) {
  // Position stands for version: the first entry leads from 1 to 2, the ninth from 9 to 10. A new
  // step goes at the end, and an entry can't be left out without shifting those after it.
  std::vector<SchemaUpgrade::Step> steps = {AppUpdateV01V02,
                                            AppUpdateV02V03,
                                            AppUpdateV03V04,
                                            AppUpdateV04V05,
                                            CatalogueSeed::AppUpdateV05V06,
                                            AppUpdateV06V07,
                                            AppUpdateV07V08,
                                            AppUpdateV08V09,
                                            AppUpdateV09V10};
  std::vector<std::string> names;
  // Makes nine names, "AppUpdateV1V2" to "AppUpdateV9V10", in the order of the steps above. The
  // bound has to rise with each step added, or the two lists differ in length.
  for (int v = 1; v < 10; ++v)
    names.push_back("AppUpdateV" + std::to_string(v) + "V" + std::to_string(v + 1));
  SchemaUpgrade::Texts texts{"No AppUpdate case found for ",
                             "No Application Schema update path exists for ",
                             "Intermediate app version is at latest (v",
                             "No Application Schema update path exists for version "};
  return SchemaUpgrade(std::move(steps), std::move(names), std::move(texts), backupFolder, ".ksa");
}

// Nothing changes between these versions, but the empty step keeps its place in the list so that
// the later ones line up with their version numbers.
void AppDatabaseUpgrade::AppUpdateV01V02(SqlConnection&) {}

void AppDatabaseUpgrade::AppUpdateV02V03(SqlConnection& db) {
  updatePrintSizes(db,
                   std::string("UPDATE PrintSizes SET SingleFirstLast = '0' WHERE CompanyId = '") +
                       kMillers + "'",
                   kMillersLine);
  updatePrintSizes(db,
                   "UPDATE PrintSizes SET SingleFirstLast = '0' WHERE CompanyId = "
                   "'7306B69F-5308-4479-985A-D6A89950E013'",
                   "APPDB: Updated Renaissance Print Sizes");
  updatePrintSizes(db,
                   "UPDATE PrintSizes SET Dpi = '300' WHERE CompanyId = "
                   "'B568B5B5-8070-4CB9-80B2-47418D6E7365'",
                   "APPDB: Updated West Coast Album Print Sizes");
}

void AppDatabaseUpgrade::AppUpdateV03V04(SqlConnection& db) {
  updatePrintSizes(
      db, "INSERT INTO Company VALUES('00000000-0000-0000-0000-000000000000', 'Custom')", nullptr);
  // Step 2 to 3 set SingleFirstLast to '0' for all sizes of this company; here it goes back to '1'
  // for those whose name contains one of the three kinds. A size named "10x10 LayFlat" thus ends
  // at '1', while one matching no kind stays at '0'. Swapping the two steps would lose these
  // exceptions.
  for (const char* kind : {"LayFlat", "Hard Cover", "Soft Cover"})
    updatePrintSizes(
        db,
        std::string("UPDATE PrintSizes SET SingleFirstLast = '1' WHERE CompanyId = '") + kMillers +
            "' AND Name LIKE '%" + kind + "%'",
        kMillersLine);
  // Three old sizes give way to two new ones, 11x14 and 14x11, which have ids of their own. The
  // same exchange follows for the second lab.
  for (const char* id :
       {"bf4bd068-52d9-11e3-a860-7b9fab7c6aa1", "bf4bd28e-52d9-11e3-a860-7b9fab7c6aa1",
        "bf4bd34c-52d9-11e3-a860-7b9fab7c6aa1"})
    updatePrintSizes(db, deleteSize(id), kGtaLine);
  constexpr const char* kGta = "3B854CEF-961A-4C2C-9C5B-F8F214081EA6";
  updatePrintSizes(
      db, renzoAlbum("bf4bf198-52d9-11e3-a860-7b9fab7c6aa1", kGta, "11x14", "11", "14"), kGtaLine);
  updatePrintSizes(
      db, renzoAlbum("bf4bf242-52d9-11e3-a860-7b9fab7c6aa1", kGta, "14x11", "14", "11"), kGtaLine);
  for (const char* id :
       {"bf4b9d50-52d9-11e3-a860-7b9fab7c6aa1", "bf4b9f76-52d9-11e3-a860-7b9fab7c6aa1",
        "bf4ba034-52d9-11e3-a860-7b9fab7c6aa1"})
    updatePrintSizes(db, deleteSize(id), kWillowLine);
  constexpr const char* kWillow = "F69EA232-61B2-462D-9642-59F0871B1AE3";
  updatePrintSizes(db,
                   renzoAlbum("bf4bef26-52d9-11e3-a860-7b9fab7c6aa1", kWillow, "11x14", "11", "14"),
                   kWillowLine);
  updatePrintSizes(db,
                   renzoAlbum("bf4bff13-52d9-11e3-a860-7b9fab7c6aa1", kWillow, "14x11", "14", "11"),
                   kWillowLine);
}

void AppDatabaseUpgrade::AppUpdateV04V05(SqlConnection& db) {
  // The covers are read before the rebuild drops their columns and written after it,
  // so the rebuild's print type of 1 does not reach them.
  const std::vector<Cover> covers = readCovers(db);
  // One list serves both the INSERT and the SELECT, so each value lands in the column of the same
  // name although the old and new tables order them differently. Old columns missing from it, the
  // cover dimensions among them, are gone once the temporary table is dropped.
  constexpr const char* kCopied =
      "Id,CompanyId,Name,Width,Height,Dpi,Units,InnerBleed,OuterBleed,ColorSpace,PrintType,"
      "SingleFirstLast,SingleWidth,SingleHeight";
  // The old table is renamed first to free the name PrintSizes, and dropped only after its rows
  // are copied. The closing UPDATE has no WHERE and overwrites the copied PrintType with 1 in
  // every row.
  const std::string rebuild = SchemaStatement::Script({
      "ALTER TABLE PrintSizes RENAME TO sqlitemanager_temp_table_86516186369;",
      "CREATE TABLE PrintSizes (Id VARCHAR(36) PRIMARY KEY NOT NULL, CompanyId VARCHAR(36) "
      "REFERENCES "
      "Company (Id), Name TEXT, Width DOUBLE, Height DOUBLE, Dpi INTEGER, Units TEXT, InnerBleed "
      "DOUBLE, "
      "OuterBleed DOUBLE, ColorSpace TEXT, PrintType INT, SingleFirstLast BOOLEAN, SingleWidth "
      "DOUBLE, "
      "SingleHeight DOUBLE, MinPages INT, MaxPages INT, ThumbUrl TEXT, FIleUrl TEXT, CoverId "
      "VARCHAR(36));",
      std::string("INSERT INTO PrintSizes (") + kCopied + ") SELECT " + kCopied +
          " FROM sqlitemanager_temp_table_86516186369;",
      "DROP TABLE sqlitemanager_temp_table_86516186369;",
      "UPDATE PrintSizes SET PrintType = 1, MinPages = NULL, MaxPages = NULL, ThumbUrl = NULL, "
      "FIleUrl = NULL, CoverId = NULL;",
  });
  SchemaStatement::Run(db, rebuild, "APPDB: Altered PrintSize Table Schema",
                       "APPDB: Altering PrintSize Table Schema ",
                       "Altering PrintSize Table Schema ");
  // A user's size with a 24.5 by 12 cover now ends as two rows: the size with type 1 and its
  // CoverId set, and the cover with type 2. With no covers read, nothing is written.
  for (const Cover& c : covers) writeCover(db, c);
}

void AppDatabaseUpgrade::AppUpdateV06V07(SqlConnection& db) {
  // Added columns are NULL in existing rows, so Direct and Active are filled at once, while
  // CreatedDate and LastModified stay NULL for companies already there.
  SchemaStatement::Run(db,
                       SchemaStatement::Script({
                           "ALTER TABLE Company ADD CreatedDate DATETIME;",
                           "ALTER TABLE Company ADD LastModified DATETIME;",
                           "ALTER TABLE Company ADD Active BOOLEAN;",
                           "ALTER TABLE Company ADD Direct BOOLEAN;",
                           "UPDATE Company SET Direct = 0;",
                           "UPDATE Company SET Active = 1;",
                       }),
                       "APPDB: Altered Company Table Schema",
                       "APPDB: Altering Company Table Schema ", "Altering Company Table Schema ");
  SchemaStatement::Run(db,
                       SchemaStatement::Script({
                           "ALTER TABLE PrintSizes ADD Direct BOOLEAN;",
                           "ALTER TABLE PrintSizes ADD LastModified DATETIME;",
                           "UPDATE PrintSizes SET Direct = 0;",
                           "UPDATE PrintSizes SET Active = 1;",
                       }),
                       "APPDB: Altered PrintSize Table Schema",
                       "APPDB: Altering PrintSize Table Schema ",
                       "Altering PrintSize Table Schema ");
}

void AppDatabaseUpgrade::AppUpdateV07V08(SqlConnection& db) {
  // Each name only feeds the log and error texts; the table created is the one its SQL states, so
  // the two have to be kept in agreement by hand.
  const std::pair<std::string, std::string> tables[] = {
      {"StampraLook", LookSchema::LookTable()},
      {"StampraText", LookSchema::TextTable()},
      {"Logo",
       "CREATE TABLE Logo (Id VARCHAR(36) PRIMARY KEY NOT NULL, LastUsed DATE, Pic BINARY);"},
      {"BatchExportSize",
       "CREATE TABLE BatchExportSize (Id VARCHAR(36) PRIMARY KEY NOT NULL, DPI INTEGER,Format "
       "TEXT, LastUsed "
       "DATE, MaxSize INTEGER, Quality INTEGER)"},
  };
  for (const auto& [name, sql] : tables)
    SchemaStatement::Run(db, sql, "APPDB: Created " + name + " Table",
                         "APPDB: Creating " + name + " Table ",
                         "Error Creating " + name + " Table: ");
}

// This step and the next leave the work to LookSchema, which also supplies the SQL of the look and
// text tables, and both need those tables from step 7 to 8.
void AppDatabaseUpgrade::AppUpdateV08V09(SqlConnection& db) { LookSchema::AddName(db); }

void AppDatabaseUpgrade::AppUpdateV09V10(SqlConnection& db) {
  LookSchema::AddImageSpacing(db, "APPDB: ");
}
