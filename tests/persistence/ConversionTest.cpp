// Every storable kind written to its column and read back, and the kinds that cannot be stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "TestDatabases.h"
#include "common/DamagedPng.h"
#include "common/MadePng.h"
#include "foundation/FException.h"
#include "persistence/ColumnConversion.h"
#include "persistence/Registry.h"
#include "persistence/TypeInfo.h"
#include "platform/Picture.h"

using namespace model;

namespace {

class ConversionTest : public PersistenceTest {
 protected:
  // The log's lines holding the text; the log runs on from test to test.
  static long Told(const std::string& text) {
    const auto lines = LogLines();
    return long(std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find(text) != l.npos; }));
  }
};

constexpr const char* kUnnamedDamage = "A stored picture could not be decoded and was left out";

EverythingPtr LoadEverything(const GuidPtr& id) {
  auto e = PersistentObject::New<Everything>(std::make_shared<Guid>(id->GuidString()));
  e->Load(false);
  return e;
}

}  // namespace

TEST_F(ConversionTest, EveryKindRoundTrips) {
  auto e = PersistentObject::New<Everything>();
  e->Text = "Ünïcode 'quoted' \"text\"";
  e->Int = -123456;
  e->Big = std::int64_t(1) << 45;
  e->Flag = true;
  e->Real = 0.1;
  e->Colour = plat::Color::RGB(12, 34, 56, 78);
  e->Ref = std::make_shared<Guid>();
  e->When = Date(2019, 11, 23, 18, 5, 59);
  e->Pic = plat::Picture::Create(3, 2);
  e->Pic->Fill(plat::Color::RGB(255, 0, 0, 0x40));
  e->Corner = Anchor::BottomRight;
  e->Any = Variant(std::int64_t(77));
  ASSERT_TRUE(e->Save());

  auto back = LoadEverything(e->Id);
  EXPECT_EQ(back->Text, e->Text);
  EXPECT_EQ(back->Int, e->Int);
  EXPECT_EQ(back->Big, e->Big);
  EXPECT_TRUE(back->Flag);
  EXPECT_EQ(back->Real, 0.1);
  EXPECT_EQ(back->Colour, e->Colour);
  EXPECT_EQ(*back->Ref, *e->Ref);
  EXPECT_EQ(back->When, e->When);
  ASSERT_TRUE(back->Pic);
  EXPECT_EQ(back->Pic->Width(), 3);
  EXPECT_EQ(back->Pic->Pixel(1, 1), e->Pic->Pixel(1, 1));
  EXPECT_EQ(back->Corner, Anchor::BottomRight);
  EXPECT_EQ(back->Any.ToText(), "77");

  // The stored forms other programs see.
  auto stored = TestDatabases::Open(mDb->AppFile())->Select("SELECT * FROM Everything");
  EXPECT_EQ(stored->StringValue("Colour"), "&h4E0C2238");
  EXPECT_EQ(stored->StringValue("WhenAt"), "2019-11-23 18:05:59");
  EXPECT_EQ(stored->Value("Flag"), SqlValue(std::int64_t(1)));
  EXPECT_EQ(stored->StringValue("Ref").size(), 36u);
  EXPECT_EQ(stored->BlobValue("Pic").size() > 8 && stored->BlobValue("Pic")[1] == 'P',
            true);  // PNG signature
  EXPECT_EQ(stored->Value("AnyValue").GetKind(), SqlValue::Kind::Blob);
}

TEST_F(ConversionTest, NullColumnsLeaveConstructorValues) {
  auto id = std::make_shared<Guid>();
  TestDatabases::Exec(mDb->AppFile(),
                      "INSERT INTO Everything (Id) VALUES ('" + id->GuidString() + "')");
  auto e = PersistentObject::New<Everything>(std::make_shared<Guid>(id->GuidString()));
  e->Int = 5;
  e->Text = "default";
  e->Colour = plat::Color(0x123456);
  e->Load(false);
  EXPECT_EQ(e->Int, 5);
  EXPECT_EQ(e->Text, "default");
  EXPECT_EQ(e->Colour, plat::Color(0x123456));
  EXPECT_FALSE(e->When);
  EXPECT_EQ(e->Ref, nullptr);
  // A date given to a row that held none is written.
  e->When = Date(2001, 2, 3, 4, 5, 6);
  ASSERT_TRUE(e->Save());
  EXPECT_EQ(TestDatabases::Column(mDb->AppFile(), "SELECT WhenAt FROM Everything"),
            (std::vector<std::string>{"2001-02-03 04:05:06"}));
}

TEST_F(ConversionTest, StoredTextsConvertOnTheWayIn) {
  auto id = std::make_shared<Guid>();
  TestDatabases::Exec(mDb->AppFile(), "INSERT INTO Everything (Id, Flag, Ref, Colour) VALUES ('" +
                                          id->GuidString() + "', 0, 'not-an-id', '#00FF00')");
  auto e = PersistentObject::New<Everything>(std::make_shared<Guid>(id->GuidString()));
  e->Flag = true;  // so that only the stored 0 can make it false
  e->Load(false);
  EXPECT_FALSE(e->Flag);
  ASSERT_TRUE(e->Ref);
  EXPECT_FALSE(Guid::ValidGuid(e->Ref->GuidString()));  // what the id constructor makes of bad text
  EXPECT_EQ(e->Colour, plat::Color::RGB(0, 255, 0));
}

TEST_F(ConversionTest, UnexpectedColumnValuesFailTheLoad) {
  auto id = std::make_shared<Guid>();
  TestDatabases::Exec(mDb->AppFile(), "INSERT INTO Everything (Id, Int) VALUES ('" +
                                          id->GuidString() + "', 'lots')");
  EXPECT_THROW(LoadEverything(id), FException);
}

// A date no calendar has must not keep the rest of the row (a whole project) from loading.
TEST_F(ConversionTest, AStoredDateThatIsNoDateReadsAsNoneAndIsLogged) {
  auto id = std::make_shared<Guid>();
  TestDatabases::Exec(mDb->AppFile(), "INSERT INTO Everything (Id, Text, WhenAt) VALUES ('" +
                                          id->GuidString() +
                                          "', 'rest of row', '9999-99-99 99:99:99')");
  auto e = LoadEverything(id);
  EXPECT_EQ(e->Text, "rest of row");
  EXPECT_FALSE(e->When);
  EXPECT_TRUE(LogHas("The stored date '9999-99-99 99:99:99' is not a date and was read as none"));
}

// A picture whose chunks are whole and whose pixels still do not decode (a palette index
// past its palette) is found damaged only when it is drawn; read without a row to name (a
// proxy fetched by itself), it is told then, once however often it is read and drawn.
TEST_F(ConversionTest, APictureDamagedWithinItsPixelsIsLoggedOnceWhenDrawn) {
  const QByteArray png = testsupport::MadePng::PastItsPalette().Bytes();
  const TypeInfo& pictureType = *Registry::Instance().TypeOf<PicturePtr>();
  const SqlValue bytes(SqlBlob(png.begin(), png.end()));
  const long before = Told(kUnnamedDamage);
  for (int read = 0; read < 3; ++read) {
    const PicturePtr picture =
        ColumnConversion::ConvertFromSqlValue(pictureType, bytes).ToPicture();
    ASSERT_TRUE(picture);  // refused only once decoded
    EXPECT_FALSE(picture->HasPixels());
  }
  EXPECT_EQ(Told(kUnnamedDamage), before + 1);
}

TEST_F(ConversionTest, ADamagedPictureIsLeftOutAndLogged) {
  // A PNG cut short keeps its header, and with it a size it can no longer fill.
  QByteArray cut = plat::Picture(4, 4).ToPng();
  cut.truncate(40);
  auto id = std::make_shared<Guid>();
  TestDatabases::Exec(mDb->AppFile(), "INSERT INTO Everything (Id, Text, Pic) VALUES ('" +
                                          id->GuidString() + "', 'rest of row', X'" +
                                          cut.toHex().toStdString() + "')");
  // However often the row is read, the log names its damaged picture once.
  for (int read = 0; read < 3; ++read) EXPECT_EQ(LoadEverything(id)->Pic, nullptr);
  EXPECT_EQ(Told("The stored picture in column Pic of Everything row " + id->GuidString() +
                 " is damaged and shows as none"),
            1);
  // Read without a row to name (a proxy fetched by itself), the same bytes are told once too.
  const TypeInfo& pictureType = *Registry::Instance().TypeOf<PicturePtr>();
  const SqlValue bytes(SqlBlob(cut.begin(), cut.end()));
  const long before = Told(kUnnamedDamage);
  for (int read = 0; read < 3; ++read)
    EXPECT_TRUE(ColumnConversion::ConvertFromSqlValue(pictureType, bytes).IsNull());
  EXPECT_EQ(Told(kUnnamedDamage), before + 1);
  TestDatabases::Exec(mDb->AppFile(), "UPDATE Everything SET Pic = X'0102030405'");
  auto e = LoadEverything(id);
  EXPECT_EQ(e->Text, "rest of row");
  EXPECT_EQ(e->Pic, nullptr);
  // Saving the rest of the row keeps the data it could not read; a new picture replaces it.
  auto stored = [&] {
    return TestDatabases::Open(mDb->AppFile())
        ->Select("SELECT Pic FROM Everything")
        ->BlobValue("Pic");
  };
  e->Text = "edited";
  ASSERT_TRUE(e->Save());
  EXPECT_EQ(stored(), (SqlBlob{1, 2, 3, 4, 5}));
  e->Pic = plat::Picture::Create(1, 1);
  ASSERT_TRUE(e->Save());
  EXPECT_GT(stored().size(), 5u);
  e->Pic = nullptr;  // and once it has one, removing it clears the column
  ASSERT_TRUE(e->Save());
  EXPECT_TRUE(stored().empty());
}

// A picture that passes every check of the read and only fails once it is drawn: the row
// loads, the picture then has no pixels and no size, the log says once which row and
// column hold the damage, and a save leaves the stored bytes alone.
TEST_F(ConversionTest, AStoredPictureThatFailsToDecodeWhenDrawnIsLoggedWithItsRow) {
  const QByteArray damaged = testsupport::UndecodablePng(14'000, 14'000);
  auto id = std::make_shared<Guid>();
  TestDatabases::Exec(mDb->AppFile(), "INSERT INTO Everything (Id, Text, Pic) VALUES ('" +
                                          id->GuidString() + "', 'rest of row', X'" +
                                          damaged.toHex().toStdString() + "')");
  auto e = LoadEverything(id);
  EXPECT_EQ(e->Text, "rest of row");
  ASSERT_TRUE(e->Pic);
  EXPECT_FALSE(e->Pic->HasPixels());
  EXPECT_FALSE(e->Pic->HasPixels());
  EXPECT_EQ(e->Pic->Width(), 0);
  EXPECT_EQ(std::as_const(*e->Pic).Image().sizeInBytes(), 0);
  const std::string line = "The stored picture in column Pic of Everything row " +
                           id->GuidString() + " is damaged and shows as none";
  const auto lines = LogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(line) != l.npos; }),
            1);

  e->Text = "edited";
  ASSERT_TRUE(e->Save());
  const SqlBlob stored = TestDatabases::Open(mDb->AppFile())
                             ->Select("SELECT Pic FROM Everything")
                             ->BlobValue("Pic");
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(stored.data()),
                       static_cast<qsizetype>(stored.size())),
            damaged);
}

TEST(ColumnKinds, StoredValuesNeverChange) {
  // Every table stores its columns' kinds as these integers.
  EXPECT_EQ(int(GlobalDefs::EnumSqlDataType::Text), 8);
  EXPECT_EQ(int(GlobalDefs::EnumSqlDataType::Integer), 4);
}

TEST_F(ConversionTest, ColumnKindsOfDeclaredTypes) {
  using K = GlobalDefs::EnumSqlDataType;
  Registry& r = Registry::Instance();
  struct Case {
    const TypeInfo* type;
    K kind;
  };
  const Case cases[] = {
      {r.TypeOf<std::string>(), K::Text},   {r.TypeOf<std::int32_t>(), K::Integer},
      {r.TypeOf<std::int64_t>(), K::Int64}, {r.TypeOf<bool>(), K::Boolean},
      {r.TypeOf<double>(), K::Double},      {r.TypeOf<plat::Color>(), K::Text},
      {r.TypeOf<GuidPtr>(), K::Text},       {r.TypeOf<std::optional<Date>>(), K::Date},
      {r.TypeOf<PicturePtr>(), K::Picture}, {r.TypeOf<Anchor>(), K::Integer},
      {r.TypeOf<Variant>(), K::Variant},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColumnConversion::GetSqlType(*c.type), c.kind) << c.type->FullName();

  struct Bad {
    const TypeInfo* type;
    const char* message;
  };
  const Bad bad[] = {
      {r.TypeOf<float>(), "Unhandled Introspection.GenericPrimitiveTypeInfo"},
      {r.TypeOf<Currency>(), "Unhandled Introspection.GenericPrimitiveTypeInfo"},
      {r.TypeOf<std::shared_ptr<Page>>(), "Unhandled ClassInfo Data Type Exception"},
      {r.TypeOf<std::vector<std::shared_ptr<Page>>>(), "Unhandled Introspection.TypeInfo"},
  };
  for (const Bad& b : bad) {
    try {
      ColumnConversion::GetSqlType(*b.type);
      ADD_FAILURE() << b.type->FullName();
    } catch (const FException& e) {
      EXPECT_EQ(e.Message(), b.message);
    }
  }
}

TEST_F(ConversionTest, ClassesWithUnstorableTypesCannotBeSaved) {
  for (PersistentObjectPtr object :
       {std::static_pointer_cast<PersistentObject>(PersistentObject::New<WithSingle>()),
        std::static_pointer_cast<PersistentObject>(PersistentObject::New<WithCurrency>())}) {
    object->ProjectDb = false;
    EXPECT_THROW(object->Save(), FException);
  }
  EXPECT_EQ(TestDatabases::Rows(mDb->AppFile(), "SELECT * FROM Everything"), 0);
}
