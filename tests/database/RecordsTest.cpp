// The stored records of the application database: their defaults, the pixel sizes and
// JSON form of print sizes, preset folder names, and their rows through the persistence.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <cmath>
#include <limits>

#include "DatabaseTestSupport.h"
#include "common/TestSupport.h"
#include "database/BatchExportSize.h"
#include "database/Company.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/Preference.h"
#include "database/Preferences.h"
#include "database/PrintSize.h"
#include "database/SettingsManager.h"
#include "database/UserInfo.h"
#include "foundation/FException.h"

namespace dbtest {
namespace {

// Checks the database records on their own and then through the application database. New records
// are inspected for their defaults, print sizes for their conversion to pixels and their JSON
// form, and export presets for the folder they name. Later tests save records and read them back
// through the settings manager, or insert raw rows that a record wouldn't write itself. The
// fixture holds the database manager for the length of a test and lets it go before the base class
// tears down.
class RecordsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    mManager = DatabaseManager::Instance();
  }
  void TearDown() override {
    mManager.reset();
    DatabaseTest::TearDown();
  }
  DatabaseManagerPtr mManager;
};

TEST(PrintSize, StoredPrintTypesNeverChange) {
  // These integers are in users' application databases.
  EXPECT_EQ(int(GlobalDefs::EnumPrintType::Spread), 1);
  EXPECT_EQ(int(GlobalDefs::EnumPrintType::Cover), 2);
}

TEST_F(RecordsTest, NewRecordsBelongToTheApplicationDatabase) {
  auto a = Preference::Create();
  auto b = Preference::Create();
  EXPECT_NE(a->Id->GuidString(), b->Id->GuidString());
  auto given = std::make_shared<Guid>();
  // This compares the pointers: the record keeps the very Guid object it was given, not another
  // with the same text.
  EXPECT_EQ(Preference::Create(given)->Id, given);
  EXPECT_TRUE(a->Value.IsNull());

  auto user = UserInfo::Create();
  // Users and companies start with the empty id, whereas preferences and print sizes get a new id
  // each time they are created.
  EXPECT_EQ(user->Id->GuidString(), Guid::EmptyGuid());
  EXPECT_EQ(user->Phone, "(000) 000-0000");
  // Seven fields are joined, and the result is empty only if every one of them is.
  EXPECT_EQ(user->Name + user->Email + user->Address1 + user->Address2 + user->State + user->Zip +
                user->Country,
            "");
  EXPECT_EQ(UserInfo::Create(given)->Id, given);

  EXPECT_EQ(Company::Create()->Id->GuidString(), Guid::EmptyGuid());
  EXPECT_NE(PrintSize::Create()->Id->GuidString(), PrintSize::Create()->Id->GuidString());
  // None of these five kinds of record belongs to a project file, which is what a false ProjectDb
  // stands for.
  for (bool projectDb : {a->ProjectDb, user->ProjectDb, Company::Create()->ProjectDb,
                         PrintSize::Create()->ProjectDb, BatchExportSize::Create()->ProjectDb})
    EXPECT_FALSE(projectDb);
}

TEST_F(RecordsTest, TheUserRowHoldsEveryMappedColumn) {
  auto user = UserInfo::Create();
  user->Name = "ann";
  DatabaseRecord row;
  user->ToRecord(row);
  std::map<std::string, std::string> columns;
  // Going through a map makes the order of the columns irrelevant, while comparing whole maps
  // catches a column too many as well as one too few.
  for (const auto& [column, value] : row.Values()) columns[column] = value.AsText();
  EXPECT_EQ(columns, (std::map<std::string, std::string>{{"Id", Guid::EmptyGuid()},
                                                         {"Address1", ""},
                                                         {"Address2", ""},
                                                         {"Country", ""},
                                                         {"Email", ""},
                                                         {"Name", "ann"},
                                                         {"Phone", "(000) 000-0000"},
                                                         {"State", ""},
                                                         {"Zip", ""}}));
}

TEST_F(RecordsTest, LengthsBecomeWholePixelsAtTheResolution) {
  // Fractions are cut off, not rounded: 9.975 in at 300 dpi is 2992.5 and gives 2992, 600 mm is
  // 600 / 25.4 * 300 = 7086.6 and gives 7086, and -10.7 pixels gives -10. Points count 72 to the
  // inch, so 720 make 10 in or 3000 pixels. Lengths in pixels ignore the resolution; inches and
  // millimetres at 0 dpi give 0. Letter case and surrounding spaces in the unit don't matter.
  const struct {
    const char* units;
    double length;
    int dpi;
    int pixels;
  } cases[] = {
      {"Inches", 9.975, 300, 2992}, {"  Inches  ", 10, 300, 3000}, {"INCHES", 5, 300, 1500},
      {"inches", 1, 72, 72},        {"MM", 600, 300, 7086},        {"Millimeters", 300, 300, 3543},
      {"mm", 250, 300, 2952},       {"Points", 720, 300, 3000},    {"pixels", 1234.9, 300, 1234},
      {"Pixels", -10.7, 0, -10},    {"Inches", 10, 0, 0},          {"MM", 10, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    auto size = PrintSize::Create();
    size->Units = c.units;
    size->Width = c.length;
    size->Dpi = c.dpi;
    EXPECT_EQ(size->GetPixelWidth(), c.pixels);
  }
  auto size = PrintSize::Create();
  size->Units = " Inches ";
  // A new size measures 10 by 5 in at 300 dpi, hence 3000 and 1500. The single page has no size by
  // default, and 0 is a valid result for it rather than a reason for the fallback.
  EXPECT_EQ(size->GetPixelWidth(), 3000);
  EXPECT_EQ(size->GetPixelHeight(), 1500);
  EXPECT_EQ(size->GetSinglePixelWidth(), 0);
  EXPECT_EQ(size->GetSinglePixelHeight(), 0);
  // The unit was assigned with spaces around it and reads back trimmed once the getters have run.
  EXPECT_EQ(size->Units, "Inches");
}

TEST_F(RecordsTest, AnUnknownUnitGivesTheFallbacksAndALogLine) {
  // The empty unit is treated like an unknown one and isn't taken for a default unit.
  for (const char* unit : {"Centimeters", ""}) {
    SCOPED_TRACE(unit);
    MarkLog();
    auto size = PrintSize::Create();
    size->Units = unit;
    // The fallbacks are fixed numbers: 2000 by 1000 for the spread and 1000 by 1000 for the single
    // page, independent of the stored width, height and resolution.
    EXPECT_EQ(size->GetPixelWidth(), 2000);
    EXPECT_EQ(size->GetPixelHeight(), 1000);
    EXPECT_EQ(size->GetSinglePixelWidth(), 1000);
    EXPECT_EQ(size->GetSinglePixelHeight(), 1000);
    // The four getters each log the problem, so four equal lines are expected; there is no
    // once-only logging here.
    EXPECT_EQ(
        Messages("ERROR", "PrintSize"),
        std::vector<std::string>(4, "Unrecognized print size unit '" + std::string(unit) + "'"));
  }
}

TEST_F(RecordsTest, TheJsonFormKeepsThirteenMembers) {
  auto size = PrintSize::Create();
  size->CompanyId = std::make_shared<Guid>("LAB00000-0000-0000-0000-000000000001");
  size->Name = "Press Book 12x12";
  size->ColorSpace = "RGB";
  // The values differ from the defaults where it matters, such as 254 against a default of 300
  // dpi, so a member that isn't carried over can't pass unnoticed.
  size->Dpi = 254;
  size->Width = 600;
  size->Height = 300.5;
  size->Units = "MM";
  size->InnerBleed = 0.125;
  size->OuterBleed = 0.5;
  size->PrintType = GlobalDefs::EnumPrintType::Cover;
  size->SingleFirstLast = true;
  size->SingleWidth = 300;
  size->SingleHeight = 300.5;
  size->Active = size->Direct = true;
  size->MinPages = 10;
  size->MaxPages = 40;
  size->ThumbUrl = size->FileUrl = "https://x";
  size->LastModified = Date(2024, 1, 1);

  const QJsonObject item = size->ToJsonItem();
  EXPECT_EQ(item.size(), 13);
  // In the JSON form the member called OuterBleed holds the name, not the bleed. Reading puts it
  // back into Name, so the 0.5 set above doesn't travel and the copy's OuterBleed stays 0. Stored
  // JSON depends on this layout.
  EXPECT_EQ(item.value("OuterBleed").toString().toStdString(), "Press Book 12x12");
  // The object goes through text and back, so the numbers are read as the JSON parser delivers
  // them and not as they were inserted.
  const QByteArray text = QJsonDocument(item).toJson(QJsonDocument::Compact);
  auto back = PrintSize::Create();
  back->FromJsonItem(QJsonDocument::fromJson(text).object());
  EXPECT_EQ(back->Id->GuidString(), size->Id->GuidString());
  EXPECT_EQ(back->CompanyId->GuidString(), "LAB00000-0000-0000-0000-000000000001");
  EXPECT_EQ(back->Name, "Press Book 12x12");
  EXPECT_EQ(back->ColorSpace, "RGB");
  EXPECT_EQ(back->Dpi, 254);
  EXPECT_EQ(back->Width, 600);
  EXPECT_EQ(back->Height, 300.5);
  EXPECT_EQ(back->Units, "MM");
  EXPECT_EQ(back->InnerBleed, 0.125);
  EXPECT_EQ(back->PrintType, GlobalDefs::EnumPrintType::Cover);
  EXPECT_TRUE(back->SingleFirstLast);
  EXPECT_EQ(back->SingleWidth, 300);
  EXPECT_EQ(back->SingleHeight, 300.5);
  // Not part of the form.
  EXPECT_EQ(back->OuterBleed, 0);
  EXPECT_FALSE(back->Active || back->Direct);
  // The sum is a short way to check both limits, which were 10 and 40 in the original and aren't
  // carried over.
  EXPECT_EQ(back->MinPages + back->MaxPages, 0);
  EXPECT_EQ(back->ThumbUrl + back->FileUrl, "");
  EXPECT_FALSE(back->LastModified);
}

TEST_F(RecordsTest, ReadingJsonStopsAtTheFirstMissingMember) {
  QJsonObject item = PrintSize::Create()->ToJsonItem();
  item.insert("ColorSpace", "CMYK");
  item.insert("CompanyId", "");
  // take() removes the member and returns its value, so the number is still present but under a
  // lower-case name. Member names are matched with their case, and Dpi therefore counts as
  // missing.
  item.insert("dpi", item.take("Dpi"));
  auto size = PrintSize::Create();
  size->CompanyId = std::make_shared<Guid>("LAB00000-0000-0000-0000-000000000001");
  try {
    size->FromJsonItem(item);
    FAIL() << "no exception";
  } catch (const FException& e) {
    EXPECT_NE(e.Message().find("Dpi"), std::string::npos);
  }
  // Reading isn't undone on failure. Id, ColorSpace and CompanyId were read before Dpi and keep
  // their new values, while Dpi still has its default of 300. A caller that catches the exception
  // holds a half-filled record.
  EXPECT_EQ(size->Id->GuidString(), item.value("Id").toString().toStdString());
  EXPECT_EQ(size->ColorSpace, "CMYK");
  // An empty text for an id replaces the earlier company with the empty id; it doesn't leave the
  // old value standing.
  EXPECT_EQ(size->CompanyId->GuidString(), Guid::EmptyGuid());
  EXPECT_EQ(size->Dpi, 300);
}

TEST_F(RecordsTest, NumbersInStoredJsonMayBeWholeOrFractional) {
  // Numbers may come as text ("0.25", "6"), whole numbers with a fraction of zero (300.0), and the
  // flag as 1 instead of true. Empty ids are accepted too.
  const char* text =
      R"({"Id":"","ColorSpace":"RGB","CompanyId":"","Dpi":300.0,"Height":12,"InnerBleed":"0.25",)"
      R"("OuterBleed":"Name","PrintType":1,"SingleFirstLast":1,"SingleHeight":12.0,"SingleWidth":"6",)"
      R"("Units":"INCHES","Width":24})";
  auto size = PrintSize::Create();
  size->FromJsonItem(QJsonDocument::fromJson(text).object());
  EXPECT_EQ(size->Dpi, 300);
  EXPECT_EQ(size->Height, 12);
  EXPECT_EQ(size->InnerBleed, 0.25);
  EXPECT_EQ(size->SingleWidth, 6);
  EXPECT_TRUE(size->SingleFirstLast);
  EXPECT_EQ(size->Id->GuidString(), Guid::EmptyGuid());
  // 24 in at 300 dpi gives 7200, which also shows that "INCHES" from the JSON is understood by the
  // conversion.
  EXPECT_EQ(size->GetPixelWidth(), 7200);
}

TEST_F(RecordsTest, StoredNumbersAMemberCannotHoldMakeTheSizeInvalid) {
  const double infinity = std::numeric_limits<double>::infinity();
  // 2147483648 is one above the largest 32-bit integer. 4294967297 is 2^32 + 1 and would turn into
  // 1, the valid type Spread, if it were simply cut to 32 bits, so it has to be refused before
  // conversion. Text is held to the same range as a number, and lengths have to be finite.
  const struct {
    const char* member;
    QJsonValue value;
  } cases[] = {
      {"Dpi", 1e12},
      {"Dpi", -1e12},
      {"Dpi", "1e12"},
      {"Dpi", 2147483648.0},
      {"PrintType", 4294967297.0},
      {"Width", infinity},
      {"Height", -infinity},
      {"SingleWidth", std::nan("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " +
                 QJsonDocument(QJsonObject{{"v", c.value}}).toJson().toStdString());
    QJsonObject item = PrintSize::Create()->ToJsonItem();
    // The value is put into the object directly, because JSON text has no way to write infinity or
    // NaN.
    item.insert(c.member, c.value);
    MarkLog();
    const std::string message = std::string("Print size member '") + c.member + "' is out of range";
    // The exception and the log line carry the same text, which names the offending member.
    EXPECT_EQ(ErrorOf([&] { PrintSize::Create()->FromJsonItem(item); }), message);
    EXPECT_EQ(Messages("ERROR", "PrintSize"), std::vector<std::string>{message});
  }
  // The edges of the range still read.
  QJsonObject item = PrintSize::Create()->ToJsonItem();
  item.insert("Dpi", 2147483647.0);
  item.insert("PrintType", -2147483648.0);
  auto size = PrintSize::Create();
  size->FromJsonItem(item);
  EXPECT_EQ(size->Dpi, 2147483647);
  // The smallest integer is written as a subtraction because 2147483648 alone doesn't fit an int.
  // The value matches no known print type and is still read: the check is on the range, not on the
  // meaning.
  EXPECT_EQ(static_cast<std::int32_t>(size->PrintType), -2147483647 - 1);
}

TEST_F(RecordsTest, ASizeTooLargeForPixelsGivesTheFallbacks) {
  auto size = PrintSize::Create();
  // At this resolution even the 2 in of the single page exceed an int, as do the default 10 and 5
  // in, so all four getters reach their fallback.
  size->Dpi = 2147483647;
  size->SingleWidth = size->SingleHeight = 2;
  MarkLog();
  EXPECT_EQ(size->GetPixelWidth(), 2000);
  EXPECT_EQ(size->GetPixelHeight(), 1000);
  EXPECT_EQ(size->GetSinglePixelWidth(), 1000);
  EXPECT_EQ(size->GetSinglePixelHeight(), 1000);
  EXPECT_EQ(Messages("ERROR", "PrintSize"),
            std::vector<std::string>(4, "Print size is out of range in pixels"));
}

TEST_F(RecordsTest, PresetsNameTheirSubFolder) {
  // JPEG names carry quality and size, PNG names just the size: quality 85 and 1024 pixels give
  // "png-1024px". An empty or other format gives an empty name. A size of 0 is written out as it
  // is.
  const struct {
    const char* format;
    int quality;
    int maxSize;
    const char* name;
  } cases[] = {
      {"public.jpeg", 85, 2048, "jpg-85-2048px"},
      {"public.png", 85, 1024, "png-1024px"},
      {"public.jpeg", 100, 0, "jpg-100-0px"},
      {"", 85, 1024, ""},
      {"public.tiff", 85, 1024, ""},
  };
  for (const auto& c : cases) {
    auto preset = BatchExportSize::Create();
    preset->Format = c.format;
    preset->Quality = c.quality;
    preset->MaxSize = c.maxSize;
    EXPECT_EQ(preset->SubDirName(), c.name);
  }
  EXPECT_EQ(BatchExportSize::Create()->DPI, 72);
  const fs::path parent = testsupport::FreshFolder("export");
  auto preset = BatchExportSize::Create();
  preset->Format = "public.jpeg";
  preset->Quality = 85;
  preset->MaxSize = 2048;
  // SubFolder makes the folder as well as naming it. The second call below finds it in place and
  // returns the same path without an error.
  EXPECT_EQ(preset->SubFolder(parent), parent / "jpg-85-2048px");
  EXPECT_TRUE(fs::is_directory(parent / "jpg-85-2048px"));
  EXPECT_EQ(preset->SubFolder(parent), parent / "jpg-85-2048px");
}

TEST_F(RecordsTest, RecordsRoundTripThroughTheApplicationDatabase) {
  auto lab = Company::Create(std::make_shared<Guid>("LAB00000-0000-0000-0000-000000000009"));
  lab->Name = "Lab";
  lab->Active = true;
  lab->CreatedDate = Date(2023, 5, 6, 7, 8, 9);
  lab->Save();
  auto size = PrintSize::Create();
  // The size shares the lab's Guid object; the query further down finds the size by this id.
  size->CompanyId = lab->Id;
  size->Name = "10x10";
  // GetPrintSizes leaves out inactive sizes, so without this the saved row wouldn't come back.
  size->Active = true;
  size->PrintType = GlobalDefs::EnumPrintType::Spread;
  size->CoverId = std::make_shared<Guid>("COV00000-0000-0000-0000-000000000001");
  size->Save();
  auto preset = BatchExportSize::Create();
  preset->Format = "public.png";
  preset->MaxSize = 640;
  preset->LastUsed = Date(2024, 2, 2, 2, 2, 2);
  preset->Save();

  auto settings = SettingsManager::Instance();
  auto labs = settings->GetPrintCompanies();
  // The lab is searched for by name, because the list can hold other labs that came with the
  // database.
  auto found =
      std::find_if(labs.begin(), labs.end(), [](const CompanyPtr& c) { return c->Name == "Lab"; });
  ASSERT_NE(found, labs.end());
  EXPECT_EQ((*found)->CreatedDate, Date(2023, 5, 6, 7, 8, 9));
  // The false asks for sizes that aren't marked direct, which fits the default of a new print
  // size.
  auto sizes = settings->GetPrintSizes(*lab->Id, false);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0]->Id->GuidString(), size->Id->GuidString());
  EXPECT_EQ(sizes[0]->PrintType, GlobalDefs::EnumPrintType::Spread);
  EXPECT_EQ(sizes[0]->CoverId->GuidString(), "COV00000-0000-0000-0000-000000000001");
  auto presets = settings->GetBatchExportSizes();
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0]->Id->GuidString(), preset->Id->GuidString());
  EXPECT_EQ(presets[0]->LastUsed, preset->LastUsed);
}

TEST_F(RecordsTest, ACoverIdThatIsNoIdReadsAsTheEmptyId) {
  // The row is written with plain SQL because it needs a CoverId that isn't an id at all.
  Exec(AppDbFile(), DatabaseKeys::AppKey(),
       "INSERT INTO PrintSizes (Id, Name, CoverId) VALUES ('S0000001-0000-0000-0000-000000000000', "
       "'x', 'garbage')");
  auto size =
      SettingsManager::Instance()->GetPrintSize(Guid("S0000001-0000-0000-0000-000000000000"));
  // The pointer is checked first: a malformed id becomes an object with the empty id, not a null
  // pointer.
  ASSERT_TRUE(size && size->CoverId);
  EXPECT_EQ(size->CoverId->GuidString(), Guid::EmptyGuid());
}

TEST(PreferencesTest, StartsWithNoEditorAndTheUnitMultiplier) {
  Preferences prefs;
  EXPECT_EQ(prefs.EditAppPath, "");
  EXPECT_EQ(prefs.TouchUIMultiplier, 1.0);
  EXPECT_FALSE(prefs.HasEditor());
  // "default" is a reserved word for having no editor of one's own, so it counts the same as an
  // empty path.
  prefs.EditAppPath = "default";
  EXPECT_FALSE(prefs.HasEditor());
  prefs.EditAppPath = "/usr/bin/gimp";
  EXPECT_TRUE(prefs.HasEditor());
}

}  // namespace
}  // namespace dbtest
