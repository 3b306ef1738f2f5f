// Looks in a project database: saved with their texts and read back, and rows damaged by
// hand (numbers that are no numbers, unknown enumerations, negative sizes, logos that do
// not decode or lie above the pixel cap) read with the defaults of those fields.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>

#include "PageDbFixture.h"
#include "common/DamagedPng.h"
#include "pages/StampraLogo.h"
#include "pages/StampraLook.h"
#include "platform/Desktop.h"
#include "platform/imaging/PictureLimits.h"

namespace {

// A PNG of the given size as the header tells it, with the pixels of a 2 x 2 picture: the
// header is all a decoder reads before it would allocate.
SqlBlob PngClaiming(std::uint32_t width, std::uint32_t height) {
  // The picture has to be a real one, so that everything but the patched header fields is what a
  // PNG writer produces.
  QImage small(2, 2, QImage::Format_ARGB32);
  small.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  small.save(&buffer, "PNG");
  // IHDR: the signature (8), the chunk length (4) and type (4), then width and height.
  testsupport::PutWord(bytes, 16, width);
  // The width takes bytes 16 to 19, so the height starts at 20. Both must be in place before the
  // checksum below is computed, since it covers them.
  testsupport::PutWord(bytes, 20, height);
  // The chunk's CRC over its type and data (13 bytes), as a decoder checks it.
  testsupport::PutWord(bytes, 12 + 4 + 13, testsupport::PngCrc32(bytes.mid(12, 4 + 13)));
  // The checksum covers bytes 12 to 28, the type and the 13 data bytes, and is stored at 29. With
  // a stale one a decoder could refuse the file for its checksum, and the tests would no longer
  // show that the size decides.
  return SqlBlob(bytes.begin(), bytes.end());
}

// Adds the resource folder to the database fixture. The folder is set through a static call and so
// outlives the test object, which is why TearDown empties it again; the base class is set up first
// and torn down last.
class StampraLookStorageTest : public PageDbTest {
 protected:
  void SetUp() override {
    PageDbTest::SetUp();
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  }
  void TearDown() override {
    plat::Desktop::SetResourcesFolder({});
    PageDbTest::TearDown();
  }

  // Builds a second object under a fresh Guid with the same text, so what the tests see comes from
  // the database row and not from the object that was saved.
  static StampraLookPtr Read(const GuidPtr& id) {
    auto look = PersistentObject::New<StampraLook>(std::make_shared<Guid>(id->GuidString()));
    look->Load(true);
    return look;
  }

  // Saves a look with the given number of texts, numbered from 0 in their wording so that their
  // order can be checked. The returned object keeps the good values in memory, and the tests save
  // it again to repair a damaged row.
  StampraLookPtr SavedLook(int texts) {
    auto look = PersistentObject::New<StampraLook>();
    look->Name = "Kept";
    look->ShowLogo = true;
    look->SetLogoCorner(StampraLook::AnchorCorner::TopRight);
    auto logo = plat::Picture::Create(6, 3);
    logo->Fill(plat::Color(0x8020A040u));  // half transparent: premultiplied on the way
    look->SetLogo(logo);
    for (int i = 0; i < texts; ++i) {
      auto text = PersistentObject::New<StampraText>();
      // The text is tied to its look twice: by this id and by its place in the Text list.
      text->LookId = look->Id;
      text->SetRawText("line " + std::to_string(i));
      text->SetFont("Open Sans");
      look->Text.push_back(text);
    }
    look->Save();
    return look;
  }
};

TEST_F(StampraLookStorageTest, ALookReadsBackWithItsTextsInOrderAndItsLogo) {
  // Three texts are enough to show an order. The stored ItemIndex is checked first, then the list
  // as it is read back, so a failure tells whether writing or reading lost the order.
  StampraLookPtr look = SavedLook(3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(
        Single("SELECT ItemIndex FROM StampraText WHERE Id = ?", {look->Text[i]->Id->GuidString()})
            .AsInt32(),
        i);

  StampraLookPtr read = Read(look->Id);
  EXPECT_EQ(read->Name, "Kept");
  EXPECT_EQ(read->LogoCorner(), StampraLook::AnchorCorner::TopRight);
  ASSERT_EQ(read->Text.size(), 3u);
  EXPECT_EQ(read->Text[2]->RawText(), "line 2");
  EXPECT_EQ(read->Logo()->Width(), 6);
  // Compares the logo's pixels and the texts' fields as well, so the half transparent fill must
  // survive being stored and decoded.
  EXPECT_FALSE(read->IsMeaningfullyDifferentFrom(*look));
}

// Each case damages several columns at once and then checks each of them. The damage must neither
// throw nor spoil the reading of the rest of the look.
TEST_F(StampraLookStorageTest, DamagedValuesReadAsTheirDefaults) {
  StampraLookPtr look = SavedLook(1);
  const std::string id = look->Id->GuidString();
  const std::string textId = look->Text[0]->Id->GuidString();
  const struct {
    const char* sql;
    std::function<void(const StampraLook&)> check;
  } cases[] = {
      {"UPDATE StampraLook SET BarSize = 'NaN', LogoSize = 'nan', BarY = 'x'",
       [](const StampraLook& l) {
         EXPECT_EQ(l.BarSize, 0.1);
         EXPECT_EQ(l.LogoSize(), 0.1);
         EXPECT_EQ(l.BarY, 0.05);
       }},
      {"UPDATE StampraLook SET BarSize = -0.5, ImageSpacing = -1, LogoOpacity = -2, "
       "ExtensionAmount = 1e999",
       [](const StampraLook& l) {
         // A negative size is replaced by the default 0.1 and not cut to 0. Positions differ: a
         // negative BarY is a valid value.
         EXPECT_EQ(l.BarSize, 0.1);
         EXPECT_EQ(l.ImageSpacing, 0.003);
         EXPECT_EQ(l.LogoOpacity, 1.0);
         // 1e999 is beyond the largest double, about 1.8e308, and gives the default 0. A finite
         // value that is too large, such as 50, is cut to the field's upper limit instead.
         EXPECT_EQ(l.ExtensionAmount, 0);
       }},
      {"UPDATE StampraLook SET BarCorner = 9, LogoCorner = -1, LogoAnchorType = 3, "
       "ExtensionSide = 4, RecolorType = 42",
       [](const StampraLook& l) {
         // The numbers name no member of their enumeration, so each field falls back to the value
         // a new look has.
         EXPECT_EQ(l.BarCorner, StampraLook::AnchorCorner::BottomLeft);
         EXPECT_EQ(l.LogoCorner(), StampraLook::AnchorCorner::BottomLeft);
         EXPECT_EQ(l.LogoAnchorType(), StampraLook::AnchorType::ColorBar);
         EXPECT_EQ(l.ExtensionSide, StampraLook::Extension::Bottom);
         EXPECT_EQ(l.RecolorType, GlobalDefs::EnumRecolorType::OriginalColor);
       }},
      {"UPDATE StampraText SET AnchorType = 7, Corner = 12, LineHeightPercent = -0.1, "
       "Opacity = 'NaN', XPercent = 'NaN'",
       [](const StampraLook& l) {
         // A failed ASSERT leaves this lambda alone, before Text[0] could index an empty list; the
         // loop over the cases goes on.
         ASSERT_EQ(l.Text.size(), 1u);
         EXPECT_EQ(l.Text[0]->AnchorType, 1);
         EXPECT_EQ(l.Text[0]->Corner, 0);
         EXPECT_EQ(l.Text[0]->LineHeightPercent(), 0);
         EXPECT_EQ(l.Text[0]->Opacity, 1.0);
         EXPECT_EQ(l.Text[0]->XPercent, 0);
       }},
      {"UPDATE StampraLook SET Logo = x'89504E470D0A1A0A0000'",
       [](const StampraLook& l) { EXPECT_EQ(l.Logo()->Width(), 300); }},
  };
  // The statements have no WHERE and the damage stays in the table, so each round starts by
  // writing the row anew. That works because Read fills an object of its own and leaves look
  // untouched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    look->Save();  // the good row again
    Exec(c.sql);
    // Declared outside the macro, as the assignment happens inside it and the check below needs
    // the result.
    StampraLookPtr read;
    ASSERT_NO_THROW(read = Read(look->Id));
    c.check(*read);
  }
  // The next save writes the defaults over the damage.
  Exec("UPDATE StampraLook SET BarSize = 'NaN' WHERE Id = ?", {id});
  // Reads the damaged row into defaults and writes those back, so the column holds a number again.
  Read(look->Id)->Save();
  EXPECT_EQ(Single("SELECT BarSize FROM StampraLook WHERE Id = ?", {id}).AsDouble(), 0.1);
  // Saving a look that was read back keeps its text under the same id, neither lost nor doubled.
  EXPECT_EQ(Single("SELECT count(*) FROM StampraText WHERE Id = ?", {textId}).AsInt32(), 1);
}

TEST_F(StampraLookStorageTest, HugeValuesAreHeldToWhatTheEditorsGiveAndValuesInRangeKept) {
  StampraLookPtr look = SavedLook(1);
  // The lambdas that use this capture it with [=], because EXPECT_EQ binds its arguments to
  // references. The cases fit a limit between 9.99, which must come back unchanged, and 40, whose
  // negative must be cut to it.
  constexpr double kReach = plat::PictureLimits::kMaxLookFraction;
  const struct {
    const char* sql;
    std::function<void(const StampraLook&)> check;
  } cases[] = {
      {"UPDATE StampraLook SET LogoSize = 50, BarSize = 1e300, BarY = -1e12, LogoX = 1e9, "
       "LogoY = -40",
       [=](const StampraLook& l) {
         // Sizes are cut at the upper end, while positions are held on both sides: -1e12 becomes
         // the negative limit.
         EXPECT_EQ(l.LogoSize(), kReach);
         EXPECT_EQ(l.BarSize, kReach);
         EXPECT_EQ(l.BarY, -kReach);
         EXPECT_EQ(l.LogoX(), kReach);
         EXPECT_EQ(l.LogoY(), -kReach);
       }},
      {"UPDATE StampraLook SET ExtensionAmount = 50, Spacing = 3, ImageSpacing = 7, "
       "KeylineThickness = 2, DropShadowAmount = 9, DropShadowDistance = 4, "
       "DropShadowBlur = 5, LogoOpacity = 80",
       [](const StampraLook& l) {
         // These fields have tighter limits of their own, between 0.05 and 1, in place of the
         // common reach.
         EXPECT_EQ(l.ExtensionAmount, 0.2);
         EXPECT_EQ(l.Spacing, 0.1);
         EXPECT_EQ(l.ImageSpacing, 0.1);
         EXPECT_EQ(l.KeylineThickness, 0.1);
         EXPECT_EQ(l.DropShadowAmount, 1);
         EXPECT_EQ(l.DropShadowDistance, 0.1);
         EXPECT_EQ(l.DropShadowBlur, 0.05);
         EXPECT_EQ(l.LogoOpacity, 1);
       }},
      {"UPDATE StampraText SET LineHeightPercent = 50, XPercent = 1e20, YPercent = -77, "
       "Opacity = 3",
       [=](const StampraLook& l) {
         ASSERT_EQ(l.Text.size(), 1u);
         EXPECT_EQ(l.Text[0]->LineHeightPercent(), kReach);
         EXPECT_EQ(l.Text[0]->XPercent, kReach);
         EXPECT_EQ(l.Text[0]->YPercent, -kReach);
         EXPECT_EQ(l.Text[0]->Opacity, 1);
       }},
      // Values an editor gives, however odd, come back to the last bit.
      {"UPDATE StampraLook SET LogoSize = 1.4999999, BarY = -0.0300001, ExtensionAmount = 0.2, "
       "Spacing = 0.0271, LogoX = -9.5",
       [](const StampraLook& l) {
         // EXPECT_EQ compares doubles without tolerance, so any rounding or rescaling while
         // loading would show here.
         EXPECT_EQ(l.LogoSize(), 1.4999999);
         EXPECT_EQ(l.BarY, -0.0300001);
         EXPECT_EQ(l.ExtensionAmount, 0.2);
         EXPECT_EQ(l.Spacing, 0.0271);
         EXPECT_EQ(l.LogoX(), -9.5);
       }},
      {"UPDATE StampraText SET LineHeightPercent = 0.123456789, XPercent = -0.5, "
       "YPercent = 9.99",
       [](const StampraLook& l) {
         ASSERT_EQ(l.Text.size(), 1u);
         EXPECT_EQ(l.Text[0]->LineHeightPercent(), 0.123456789);
         EXPECT_EQ(l.Text[0]->XPercent, -0.5);
         EXPECT_EQ(l.Text[0]->YPercent, 9.99);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    look->Save();  // the good row again
    Exec(c.sql);
    c.check(*Read(look->Id));
  }
}

// 40000 x 40000 is 1.6 billion pixels, about 6.4 GB at four bytes each. The refusal has to come
// from the header's numbers, before memory is asked for.
TEST_F(StampraLookStorageTest, ALogoAboveThePixelCapIsNeverDecoded) {
  StampraLookPtr look = SavedLook(0);
  Exec("UPDATE StampraLook SET Logo = ?", {SqlValue(PngClaiming(40000, 40000))});
  StampraLookPtr read;
  ASSERT_NO_THROW(read = Read(look->Id));
  // The default logo is 300 wide and the saved one was 6, so this tells that the look fell back to
  // its default.
  EXPECT_EQ(read->Logo()->Width(), 300);

  // The same for a saved logo's picture, read from whatever database holds its row.
  auto logo = StampraLogo::Create();
  EXPECT_FALSE(logo->ProjectDb);
  // The record is built by hand and handed straight to FromRecord, so this part needs no table.
  RecordSet rows({"Id", "LastUsed", "Pic"}, {{SqlValue(logo->Id->GuidString()), SqlValue(),
                                              SqlValue(PngClaiming(40000, 40000))}});
  logo->FromRecord(rows, true, false);
  // Unlike the look, which falls back to a default picture, a saved logo is left without one, so
  // its users must expect null.
  EXPECT_FALSE(logo->Pic);
  // The counterpart: the same helper with the picture's true size decodes, so the refusal above is
  // due to the size and not to the patched header.
  RecordSet fine({"Id", "LastUsed", "Pic"},
                 {{SqlValue(logo->Id->GuidString()), SqlValue(), SqlValue(PngClaiming(2, 2))}});
  logo->FromRecord(fine, true, false);
  ASSERT_TRUE(logo->Pic);
  EXPECT_EQ(logo->Pic->Width(), 2);
}

}  // namespace
