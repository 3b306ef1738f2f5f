// What each upgrade step of the application database does to the catalogue and the
// schema, on small files built here.

#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "common/TestSupport.h"
#include "database/AppDatabaseUpgrade.h"
#include "database/CatalogueSeed.h"
#include "database/DatabaseKeys.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"

namespace dbtest {
namespace {

// Company ids that the tests give to the sizes they add. Some corrections apply to one company's
// rows only, so the company chosen decides whether a row should change: a size with cover measures
// under kMillers gets no cover row, while one under kEmpty does.
constexpr const char* kMillers = "ACBD24FD-F072-4CDE-8C03-AFDCAE4D65FC";
constexpr const char* kRenaissance = "7306B69F-5308-4479-985A-D6A89950E013";
constexpr const char* kWestCoast = "B568B5B5-8070-4CB9-80B2-47418D6E7365";
constexpr const char* kGta = "3B854CEF-961A-4C2C-9C5B-F8F214081EA6";
constexpr const char* kEmpty = "00000000-0000-0000-0000-000000000000";

// Each test builds a database file at the version just before the step, adds rows that the step
// should or should not touch, runs the driver over that range, and then reads the file back with
// plain SQL. The file is passed to the driver directly, so DatabaseManager takes no part and a
// failed step shows up as exception text.
class AppUpgradeStepsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    mFile = testsupport::FreshFolder() / "app.ksa";
  }
  std::string Key() const { return DatabaseKeys::AppKey(); }
  // The log is marked only after the file is built, so that Messages() later holds just the lines
  // of the step under test. Several tests compare that list as a whole.
  void Make(int version) {
    MakeAppDatabase(mFile, version);
    MarkLog();
  }
  // A version 1 to 4 print size (19 columns), by the columns that matter here.
  void AddOldSize(const std::string& id, const std::string& company, const std::string& name,
                  const std::string& extra = "") {
    // The values are pasted into the SQL unescaped, so an id or name must not contain a single
    // quote. Dpi 250, PrintType 7 and SingleFirstLast 1 differ from what the steps write (300, 1
    // and 0), so a correction is visible in the result.
    Exec(mFile, Key(),
         "INSERT INTO PrintSizes (Id, CompanyId, Name, Width, Height, Dpi, Units, ColorSpace, "
         "PrintType, "
         "SingleFirstLast) VALUES ('" +
             id + "', '" + company + "', '" + name + "', 10, 5, 250, 'INCHES', 'RGB', 7, 1)");
    // This is the body of a SET clause, applied after the insert, so it can also override a column
    // set above, as "Units = 'MM'" does.
    if (!extra.empty())
      Exec(mFile, Key(), "UPDATE PrintSizes SET " + extra + " WHERE Id = '" + id + "'");
  }
  // Runs the steps from `from` to `to`; the exception text, or empty.
  std::string Upgrade(int from, int to) {
    // The driver is told the starting version, so `from` has to be the version given to Make. An
    // empty result means that the whole range ran, which is why tests assert on it before looking
    // at the rows.
    return ErrorOf([&] { AppDatabaseUpgrade::Driver({}).Run(mFile, Key(), from, to); });
  }
  // A NULL comes back as the text "NULL", which some expectations below rely on.
  std::vector<std::string> Q(const std::string& sql) { return Strings(mFile, Key(), sql); }
  std::string One(const std::string& sql) {
    auto rows = Q(sql);
    // The marker keeps a missing row apart from an empty value, and avoids calling front() on an
    // empty vector.
    return rows.empty() ? "<no row>" : rows.front();
  }

  // Set anew for each test by SetUp, and replaced within a test that needs one file per case.
  fs::path mFile;
};

TEST_F(AppUpgradeStepsTest, StepsOneToFiveCorrectTheTemplateCatalogue) {
  Make(1);
  // All four Millers rows start with SingleFirstLast 1. Only "Classic" should lose it: names with
  // layflat, hard cover or soft cover keep the flag, whatever their case.
  AddOldSize("m1", kMillers, "Classic");
  AddOldSize("m2", kMillers, "12x12 layflat");
  AddOldSize("m3", kMillers, "HARD COVER book");
  AddOldSize("m4", kMillers, "Soft Cover");
  AddOldSize("r1", kRenaissance, "Essex");
  AddOldSize("w1", kWestCoast, "Wide");
  // These two ids exist beforehand under another name, so the step has to replace the rows rather
  // than merely add its own.
  for (const char* id :
       {"bf4bd068-52d9-11e3-a860-7b9fab7c6aa1", "bf4b9d50-52d9-11e3-a860-7b9fab7c6aa1"})
    AddOldSize(id, kGta, "to be replaced");
  ASSERT_EQ(Upgrade(1, 5), "");
  EXPECT_EQ(One("SELECT Name FROM Company WHERE Id = '00000000-0000-0000-0000-000000000000'"),
            "Custom");
  EXPECT_EQ(Q("SELECT Id FROM PrintSizes WHERE SingleFirstLast = 1 AND CompanyId = '" +
              std::string(kMillers) + "' ORDER BY Id"),
            (std::vector<std::string>{"m2", "m3", "m4"}));
  EXPECT_EQ(One("SELECT SingleFirstLast FROM PrintSizes WHERE Id = 'r1'"), "0");
  EXPECT_EQ(One("SELECT Dpi FROM PrintSizes WHERE Id = 'w1'"), "300");
  EXPECT_EQ(One("SELECT count(*) FROM PrintSizes WHERE Name = 'to be replaced'"), "0");
  // Two albums for each of two companies. The order is that of the row ids, which is why the
  // companies are not grouped.
  EXPECT_EQ(
      Q("SELECT CompanyId || ' ' || Name FROM PrintSizes WHERE Name LIKE 'Renzo%' ORDER BY Id"),
      (std::vector<std::string>{"F69EA232-61B2-462D-9642-59F0871B1AE3 Renzo Album 11x14",
                                "3B854CEF-961A-4C2C-9C5B-F8F214081EA6 Renzo Album 11x14",
                                "3B854CEF-961A-4C2C-9C5B-F8F214081EA6 Renzo Album 14x11",
                                "F69EA232-61B2-462D-9642-59F0871B1AE3 Renzo Album 14x11"}));
  // The rebuild gives every old row print type 1 and clears the new columns.
  EXPECT_EQ(Q("SELECT DISTINCT PrintType FROM PrintSizes"), std::vector<std::string>{"1"});
  // coalesce gives NULL only when all five columns are NULL, so a single value in any row would
  // raise the count.
  EXPECT_EQ(One("SELECT count(*) FROM PrintSizes WHERE coalesce(MinPages, MaxPages, ThumbUrl, "
                "FIleUrl, CoverId) "
                "IS NOT NULL"),
            "0");
}

TEST_F(AppUpgradeStepsTest, StepOneToTwoChangesNothing) {
  Make(1);
  AddOldSize("a", kMillers, "Classic");
  const auto before = Q("SELECT Id || Name || SingleFirstLast FROM PrintSizes");
  // sqlite_master keeps the CREATE text of each table, so comparing it before and after would
  // reveal even a changed column type. Only the version number may move in this step.
  const auto schema = Q("SELECT sql FROM sqlite_master ORDER BY name");
  ASSERT_EQ(Upgrade(1, 2), "");
  EXPECT_EQ(Q("SELECT Id || Name || SingleFirstLast FROM PrintSizes"), before);
  EXPECT_EQ(Q("SELECT sql FROM sqlite_master ORDER BY name"), schema);
  EXPECT_EQ(UserVersion(mFile, Key()), 2);
}

TEST_F(AppUpgradeStepsTest, CustomSizesWithCoverDimensionsGetCoverRows) {
  Make(4);
  // Of the four rows only c1 qualifies: c2 has a height of zero, c3 has no height, and l1 has both
  // measures but belongs to a lab.
  AddOldSize("c1", kEmpty, "Custom 1",
             "CoverWidth = 11.5, CoverHeight = 8, CoverDpi = 200, Units = 'MM'");
  AddOldSize("c2", kEmpty, "Custom 2", "CoverWidth = 12, CoverHeight = 0");
  AddOldSize("c3", kEmpty, "Custom 3", "CoverWidth = 12");
  AddOldSize("l1", kMillers, "Lab size", "CoverWidth = 12, CoverHeight = 12");
  ASSERT_EQ(Upgrade(4, 5), "");
  const auto covers = Q("SELECT Id FROM PrintSizes WHERE PrintType = 2");
  ASSERT_EQ(covers.size(), 1u);
  const std::string cover = covers.front();
  // The cover takes its measures and Dpi from the size's cover columns (200, not the page's 250)
  // and its units and colour space from the size itself. The name writes the height as 8, while
  // the stored column is a real number and reads back as 8.0.
  EXPECT_EQ(One("SELECT Name || '|' || CompanyId || '|' || Units || '|' || ColorSpace || '|' || "
                "Dpi || '|' || "
                "Width || '|' || Height FROM PrintSizes WHERE Id = '" +
                cover + "'"),
            "Cover 11.5 x 8|00000000-0000-0000-0000-000000000000|MM|RGB|200|11.5|8.0");
  EXPECT_EQ(One("SELECT CoverId FROM PrintSizes WHERE Id = 'c1'"), cover);
  EXPECT_EQ(Q("SELECT CoverId FROM PrintSizes WHERE Id IN ('c2', 'c3', 'l1')"),
            (std::vector<std::string>{"NULL", "NULL", "NULL"}));
  EXPECT_EQ(One("SELECT PrintType FROM PrintSizes WHERE Id = 'c1'"), "1");
  // The rebuild drops the cover columns and adds as many new ones, so the count stays at 19.
  EXPECT_EQ(Columns(mFile, Key(), "PrintSizes").size(), 19u);
}

TEST_F(AppUpgradeStepsTest, ACoverThatCannotBeWrittenFailsTheStep) {
  // Covers are written after the rebuild has dropped the cover columns: a cover lost then
  // would be lost for good, so the step must fail and its transaction roll back.
  Make(4);
  for (int i = 0; i < 300; ++i)
    AddOldSize("c" + std::to_string(i), kEmpty, "Custom",
               "CoverWidth = 1e300, CoverHeight = 1e300, CoverDpi = 300");
  // SQLite's page limit belongs to a connection and is not stored in the file. The step therefore
  // has to run on this very connection, and the test begins and rolls back the transaction itself
  // instead of using the driver.
  SqlConnection db(mFile, Key());
  ASSERT_TRUE(db.Connect());
  // A disk that fills up while the covers are written: the rebuild fits, the covers (with
  // their long names) do not.
  const int pages = std::stoi(db.Select("PRAGMA page_count")->Value(0).AsText());
  // The limit is relative to the present size: a file of 100 pages could grow to 160.
  ASSERT_TRUE(db.Execute("PRAGMA max_page_count = " + std::to_string(pages + 60)));
  ASSERT_TRUE(db.Begin());
  const std::string error = ErrorOf([&] { AppDatabaseUpgrade::AppUpdateV04V05(db); });
  db.Rollback();  // as the driver does; a full disk may have rolled back already
  db.Close();
  // The limited connection is let go before the checks below read the file again.
  SqlConnection::ReleaseCachedHandles(mFile);
  EXPECT_EQ(error, "Error inserting record: database or disk is full");
  // This line shows that the rebuild had succeeded, so the failure came from writing the covers
  // and not from an earlier statement.
  EXPECT_TRUE(LogHas("APPDB: Altered PrintSize Table Schema"));
  EXPECT_TRUE(LogHas(error));
  // The query itself needs the CoverWidth column, so it also proves that the rollback brought back
  // the old table, with all 300 rows.
  EXPECT_EQ(One("SELECT count(*) FROM PrintSizes WHERE CoverWidth = 1e300"), "300");
}

TEST_F(AppUpgradeStepsTest, AFailedRebuildKeepsTheVersionFourTable) {
  Make(4);
  AddOldSize("c1", kEmpty, "Custom 1", "CoverWidth = 10, CoverHeight = 10");
  // The rebuild uses a table of this name for its copy, so finding it already there makes the
  // rebuild fail.
  Exec(mFile, Key(), "CREATE TABLE sqlitemanager_temp_table_86516186369 (x)");
  // Counted beforehand, as the total may include rows that the file was built with.
  const auto sizes = One("SELECT count(*) FROM PrintSizes");
  // rfind with position 0 tests for a prefix; the rest of the message is SQLite's own text and is
  // left open.
  EXPECT_EQ(Upgrade(4, 5).rfind("Altering PrintSize Table Schema ", 0), 0u);
  EXPECT_TRUE(LogHas("AppUpdateV4V5"));
  EXPECT_EQ(UserVersion(mFile, Key()), 4);
  EXPECT_EQ(One("SELECT CoverWidth FROM PrintSizes WHERE Id = 'c1'"), "10");
  EXPECT_EQ(One("SELECT count(*) FROM PrintSizes"), sizes);
}

// Starts each test from a version 5 file, ready for the step that fills the catalogue. The
// parent's SetUp has to run first because it sets the path that Make writes to.
class CatalogueSeedTest : public AppUpgradeStepsTest {
 protected:
  void SetUp() override {
    AppUpgradeStepsTest::SetUp();
    Make(5);
  }
};

TEST_F(CatalogueSeedTest, ASuccessfulSeedLogsItsNineLinesInOrder) {
  ASSERT_EQ(Upgrade(5, 6), "");
  const std::string redTree = "E9F78332-72F7-4D67-A1F3-67A403AEAE12";
  // The whole list is compared, so an extra, missing or reordered line fails. The double space in
  // the third line and the trailing space after "company:" belong to the expected text.
  EXPECT_EQ(
      Messages(),
      (std::vector<std::string>{
          "AppUpdateV5V6",
          "APPDB: Added Active Column to PrintSizes",
          "APPDB:  Set All Existing Print Sizes to Active",
          "APPDB: Updated RedTree Albums Print Sizes: UPDATE Company SET Name = 'RedTree Albums' "
          "WHERE Id = '" +
              redTree + "';",
          "APPDB: Updated RedTree Albums Print Sizes: UPDATE PrintSizes SET SingleFirstLast = "
          "'0', SingleWidth = NULL, SingleHeight = NULL WHERE CompanyId = '" +
              redTree + "';",
          "APPDB: Added new company: ",
          "APPDB: Added New Print Sizes",
          "APPDB: Updated PrintSize Data",
          "APPDB: Updating PrintSize Data: " + std::string(CatalogueSeed::PrintTypeStatement()),
      }));
}

TEST_F(CatalogueSeedTest, LabsAndSizesAreStoredByteForByte) {
  ASSERT_EQ(Upgrade(5, 6), "");
  // Sorting by rowid checks the order in which the labs were inserted; the order of the IN list
  // has no effect on the result.
  EXPECT_EQ(
      Q("SELECT Name FROM Company WHERE Id IN ('67F8933F-354F-41C0-A3DA-6BC25AEC6D5A', "
        "'43678E5F-9CBB-4720-9BE7-E4A0CABE3339', '5CA00EDB-6CCA-4C19-8329-07726CCEE4D8', "
        "'D6AA2DBF-47C2-4855-8F7E-23D2442861FF', 'C16FFA71-17B2-4240-8192-2C7CBE9343C7') ORDER BY "
        "rowid"),
      (std::vector<std::string>{"WHCC", "Queensberry", "The Boudoir Album", "H&H", "Venice"}));
  // The counts cover every size a company has after the step, whichever step added it.
  const std::map<std::string, int> perLab = {
      {"67F8933F-354F-41C0-A3DA-6BC25AEC6D5A", 27}, {"43678E5F-9CBB-4720-9BE7-E4A0CABE3339", 29},
      {"5CA00EDB-6CCA-4C19-8329-07726CCEE4D8", 12}, {"D6AA2DBF-47C2-4855-8F7E-23D2442861FF", 40},
      {"C16FFA71-17B2-4240-8192-2C7CBE9343C7", 19}, {"7306B69F-5308-4479-985A-D6A89950E013", 10},
      {"5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE", 10}, {"019FB5A9-B14A-459B-BE64-C5EB3A232B8B", 6}};
  for (const auto& [lab, count] : perLab)
    EXPECT_EQ(One("SELECT count(*) FROM PrintSizes WHERE CompanyId = '" + lab + "'"),
              std::to_string(count))
        << lab;
  // The spelling, the doubled space, the capital X and the trailing spaces are part of the stored
  // names. SQLite compares text exactly here, so tidying a literal would make its count 0.
  for (const char* name : {"12x12 press ablum", "8x12 press ablum", "Pano Book  5x5", "12X16 Album",
                           "12x12 Essex Book ", "15x11 Bowery Book "})
    EXPECT_EQ(One("SELECT count(*) FROM PrintSizes WHERE Name = '" + std::string(name) + "'"), "1")
        << name;
  // One count checks two rules: no name contains "Renaissance", and each name of that company ends
  // in a space.
  EXPECT_EQ(One("SELECT count(*) FROM PrintSizes WHERE Name LIKE '%Renaissance%' OR (CompanyId = "
                "'7306B69F-5308-4479-985A-D6A89950E013' AND substr(Name, -1) <> ' ')"),
            "0");
}

TEST_F(CatalogueSeedTest, TellingRowsHoldTheirValuesAsNumbers) {
  ASSERT_EQ(Upgrade(5, 6), "");
  // Joining with a NULL makes the whole result NULL, so the columns that may be empty go through
  // coalesce. typeof tells a stored number from text that merely looks like one.
  const std::string row =
      "SELECT typeof(Dpi) || ' ' || Dpi || '|' || typeof(Width) || ' ' || Width || '|' || "
      "Height || '|' || Units || '|' || coalesce(InnerBleed, 'NULL') || '|' || "
      "coalesce(OuterBleed, 'NULL') || '|' || SingleFirstLast || '|' || coalesce(SingleWidth, "
      "'NULL') || '|' || coalesce(MinPages, 'NULL') || '|' || coalesce(MaxPages, 'NULL') || "
      "'|' || typeof(Active) || ' ' || Active FROM PrintSizes WHERE Id = ";
  // The fields follow the query's order. The first row reads as 300 dpi, 9.975 by 5.25 inches,
  // inner bleed 0.25, no outer bleed, SingleFirstLast 0, no single width, no page limits, active.
  // Where a single width is given it is half the width, as 4.875 is of 9.75, but a row with
  // SingleFirstLast 1 may also have none.
  const std::pair<const char*, const char*> rows[] = {
      {"83B46D2D-8431-4AE0-99AB-032DB9139BBC",
       "integer 300|real 9.975|5.25|INCHES|0.25|NULL|0|NULL|NULL|NULL|integer 1"},
      {"B9757AE3-7E24-45EB-9F6A-E050B0D9E4E5",
       "integer 300|real 9.75|7.25|INCHES|0.25|NULL|1|4.875|NULL|NULL|integer 1"},
      {"9F87D9F6-AB2D-4816-90B6-F04946724CF3",
       "integer 300|real 600.0|300.0|MM|0.125|NULL|1|300.0|NULL|NULL|integer 1"},
      {"EDEB67B0-E590-4056-A202-A62D74C8EE99",
       "integer 300|real 12.0|6.0|INCHES|0.33|0.125|0|NULL|NULL|NULL|integer 1"},
      {"CAC37E14-9874-419B-9E13-18409338C105",
       "integer 300|real 24.0|12.0|INCHES|1.0|NULL|1|NULL|10|40|integer 1"},
      {"DCF398A2-505B-4280-8696-A01EF2322B0E",
       "integer 254|real 7.99|5.98|INCHES|0.51|NULL|0|NULL|NULL|NULL|integer 1"},
      {"43EF555A-35DF-4627-81F5-7F0E1DEB7B81",
       "integer 300|real 24.0|12.0|INCHES|0.375|NULL|1|12.0|10|32|integer 1"},
      {"0EC3070F-CCF4-4AB8-A900-42738B07AF34",
       "integer 300|real 22.0|14.0|INCHES|NULL|NULL|1|11.0|NULL|NULL|integer 1"},
  };
  for (const auto& [id, expected] : rows) EXPECT_EQ(One(row + "'" + id + "'"), expected) << id;
}

TEST_F(CatalogueSeedTest, ExistingRowsAreCorrectedAndCoversKeepTheirType) {
  // Company has just two columns at this version, so its insert can omit the column names. The
  // rows stand for the cases the step must handle: a company to rename, a size whose id the
  // catalogue also uses, and a cover with the size that refers to it.
  Exec(mFile, Key(),
       "INSERT INTO Company VALUES ('E9F78332-72F7-4D67-A1F3-67A403AEAE12', 'Red Tree');"
       "INSERT INTO PrintSizes (Id, CompanyId, Name, PrintType, SingleFirstLast, SingleWidth, "
       "SingleHeight) VALUES "
       "('rt', 'E9F78332-72F7-4D67-A1F3-67A403AEAE12', 'Album', 1, 1, 5, 5);"
       "INSERT INTO PrintSizes (Id, Name, PrintType) VALUES "
       "('bf52742c-52d9-11e3-a860-7b9fab7c6aa1', 'old', 1);"
       "INSERT INTO PrintSizes (Id, CompanyId, Name, PrintType) VALUES ('cover', '" +
           std::string(kEmpty) +
           "', 'Cover 10 x 10', 2);"
           "INSERT INTO PrintSizes (Id, Name, PrintType, CoverId) VALUES ('own', 'Custom', 1, "
           "'cover');");
  ASSERT_EQ(Upgrade(5, 6), "");
  EXPECT_EQ(One("SELECT Name FROM Company WHERE Id = 'E9F78332-72F7-4D67-A1F3-67A403AEAE12'"),
            "RedTree Albums");
  EXPECT_EQ(One("SELECT SingleFirstLast || coalesce(SingleWidth, 'NULL') || coalesce(SingleHeight, "
                "'NULL') FROM "
                "PrintSizes WHERE Id = 'rt'"),
            "0NULLNULL");
  EXPECT_EQ(One("SELECT Name FROM PrintSizes WHERE Id = 'bf52742c-52d9-11e3-a860-7b9fab7c6aa1'"),
            "Press Book 5x4");
  // The step ends with an update of print types, which must pass over covers: a cover turned into
  // type 1 would look like an ordinary size.
  EXPECT_EQ(One("SELECT PrintType FROM PrintSizes WHERE Id = 'cover'"), "2");
  EXPECT_EQ(Q("SELECT DISTINCT Active FROM PrintSizes"), std::vector<std::string>{"1"});
}

TEST_F(CatalogueSeedTest, ARejectedStatementLeavesTheFileAtVersionFive) {
  // Takes the id that the catalogue uses for H&H, so inserting the new companies fails partway
  // through.
  Exec(mFile, Key(),
       "INSERT INTO Company VALUES ('D6AA2DBF-47C2-4855-8F7E-23D2442861FF', 'H and H')");
  const std::string error = Upgrade(5, 6);
  EXPECT_EQ(error.rfind("APPDB: Error Inserting New Companies: ", 0), 0u) << error;
  EXPECT_TRUE(LogHas(error));
  EXPECT_EQ(UserVersion(mFile, Key()), 5);
  // Nothing of the step stays: not the labs before the failing one, not the new column.
  EXPECT_EQ(One("SELECT count(*) FROM Company WHERE Name = 'WHCC'"), "0");
  // A surviving Active column would make this 20.
  EXPECT_EQ(Columns(mFile, Key(), "PrintSizes").size(), 19u);
}

TEST_F(CatalogueSeedTest, AnActiveColumnAlreadyThereFailsTheFirstGroup) {
  Exec(mFile, Key(), "ALTER TABLE PrintSizes ADD Active BOOLEAN");
  // The exception carries the bare message; the log line has "APPDB: " in front of it.
  EXPECT_EQ(Upgrade(5, 6), "Updating PrintSize Schema duplicate column name: Active");
  EXPECT_TRUE(LogHas("APPDB: Updating PrintSize Schema duplicate column name: Active"));
}

TEST_F(AppUpgradeStepsTest, StepSixToSevenAddsTheCatalogueColumns) {
  Make(6);
  // Removes the catalogue's own rows, so that the DISTINCT queries below see only the rows made
  // here.
  Exec(mFile, Key(), "DELETE FROM PrintSizes; DELETE FROM Company;");
  for (int lab = 0; lab < 3; ++lab) {
    Exec(mFile, Key(), "INSERT INTO Company VALUES ('lab" + std::to_string(lab) + "', 'Lab')");
    // Spreads 40 sizes over three labs: 40 / 3 is 13, and the first lab also takes the remainder
    // of 1, giving 14, 13 and 13.
    for (int size = 0; size < 40 / 3 + (lab == 0 ? 40 % 3 : 0); ++size)
      Exec(mFile, Key(),
           "INSERT INTO PrintSizes (Id, CompanyId, Active) VALUES ('s" + std::to_string(lab) + "-" +
               std::to_string(size) + "', 'lab" + std::to_string(lab) + "', 0)");
  }
  ASSERT_EQ(One("SELECT count(*) FROM PrintSizes"), "40");
  ASSERT_EQ(Upgrade(6, 7), "");
  EXPECT_EQ(Columns(mFile, Key(), "Company").size(), 6u);
  EXPECT_EQ(Columns(mFile, Key(), "PrintSizes").size(), 22u);
  EXPECT_EQ(Q("SELECT DISTINCT Active || Direct || coalesce(CreatedDate, 'NULL') FROM Company"),
            std::vector<std::string>{"10NULL"});
  // "10NULL" is Active 1, Direct 0 and no LastModified, joined together. The sizes were inserted
  // with Active 0, so the step sets them all to active, and a single distinct value means that no
  // row differs.
  EXPECT_EQ(Q("SELECT DISTINCT Active || Direct || coalesce(LastModified, 'NULL') FROM PrintSizes"),
            std::vector<std::string>{"10NULL"});
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"AppUpdateV6V7", "APPDB: Altered Company Table Schema",
                                      "APPDB: Altered PrintSize Table Schema"}));
}

TEST_F(AppUpgradeStepsTest, StepSevenToEightCreatesTheLookTablesEmpty) {
  Make(7);
  ASSERT_EQ(Upgrade(7, 8), "");
  // Counting also proves that the table exists, since SQLite rejects a query on a missing one.
  for (const char* table : {"StampraLook", "StampraText", "Logo", "BatchExportSize"})
    EXPECT_EQ(One("SELECT count(*) FROM " + std::string(table)), "0");
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "AppUpdateV7V8", "APPDB: Created StampraLook Table",
                            "APPDB: Created StampraText Table", "APPDB: Created Logo Table",
                            "APPDB: Created BatchExportSize Table"}));
}

TEST_F(AppUpgradeStepsTest, AColumnThatIsAlreadyThereFailsItsStep) {
  // StampraLook already exists at both versions, so adding the step's column by hand makes the
  // step's own ALTER TABLE fail.
  const struct {
    int from;
    std::string column;
    std::string error;
  } cases[] = {
      {8, "Name TEXT", "Error Adding Name to StampraLook Table: duplicate column name: Name"},
      {9, "ImageSpacing DOUBLE",
       "Error Adding ImageSpacing to StampraLook Table: duplicate column name: ImageSpacing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // SetUp runs once per test, not once per case, so each case needs a folder of its own to build
    // in.
    mFile = testsupport::FreshFolder() / "app.ksa";
    Make(c.from);
    Exec(mFile, Key(), "ALTER TABLE StampraLook ADD " + c.column);
    // Taken after the column was added by hand: that column must remain, and the failed step must
    // add nothing beside it.
    const auto before = Columns(mFile, Key(), "StampraLook");
    EXPECT_EQ(Upgrade(c.from, c.from + 1), c.error);
    EXPECT_EQ(Columns(mFile, Key(), "StampraLook"), before);
    EXPECT_EQ(UserVersion(mFile, Key()), c.from);
  }
}

}  // namespace
}  // namespace dbtest
