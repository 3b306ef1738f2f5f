// The logo picker over a 1000 x 700 module view, with saved logos in a real application
// database: the grid at several widths (also too narrow for one whole column), choosing a
// saved logo, importing a JPEG or PNG file (and refusing anything else), deleting a saved
// logo from its hover menu, closing, and paints that reuse each tile's scaled picture.

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../canvas/ManualHistory.h"
#include "branding/SMLogoBox.h"
#include "branding/SMLogoOverlay.h"
#include "canvas/MiniMenu.h"
#include "common/DamagedPng.h"
#include "common/FakeServices.h"
#include "common/MadePng.h"
#include "common/SqlTestSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "foundation/AppConfig.h"
#include "images/ImageHelper.h"
#include "pages/PageClasses.h"
#include "persistence/DatabaseSession.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolders.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PictureLimits.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr plat::Color kRed{0xFF0000u};
constexpr plat::Color kBlue{0x0000FFu};

// A 1000 x 700 view at (20, 30) of a host, the application database of a fresh projects
// folder with no saved logos, a look whose logo is hidden and a manual undo history.
class SMLogoOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    DatabaseManager::SetTemplateFile(std::filesystem::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
    mFakes = testsupport::InstallFakeServices();
    mFolder = testsupport::FreshFolder("logos");
    DatabaseManager::Instance()->SetProjectDataFolder(mFolder);
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    PageClasses::Register();
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    RunSql("DELETE FROM Logo");
    mHistory = std::make_unique<canvastest::ManualHistory>();

    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mView = std::make_shared<FlatUIObject>();
    mView->Reposition(20, 30, 1000, 700);
    mView->BackColor = plat::Color(0xFFFFFFu);
    mHost->FlatUI->AddChild(mView);
    mLook = PersistentObject::New<StampraLook>();
    mLook->ShowLogo = false;
  }
  void TearDown() override {
    mHost->FlatUI->ClearChildren();
    mOverlay.reset();
    mHistory.reset();
    PersistenceManager::SetDatabaseProvider(nullptr);
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    DatabaseManager::SetTemplateFile({});
    testsupport::RemoveFakeServices();
  }

  // ---- the application database
  static void RunSql(const std::string& sql) {
    DatabaseManagerPtr manager = DatabaseManager::Instance();
    DatabaseSession session(manager->AppDbLock(), manager->AppDataDb());
    ASSERT_TRUE(session.Connect());
    ASSERT_TRUE(session->Execute(sql));
  }
  static std::vector<std::string> Stored(const std::string& sql) {
    return testsupport::ColumnOf(
        DatabaseManager::Instance()->AppDataFolder() / AppConfig::AppDbFIleName(),
        DatabaseKeys::AppKey(), sql);
  }
  // A saved logo of one colour, last used at the time given.
  static StampraLogoPtr SaveLogo(plat::Color color, const std::string& lastUsed, int w = 40,
                                 int h = 20) {
    auto logo = StampraLogo::Create();
    logo->Pic = plat::Picture::Create(w, h);
    logo->Pic->Fill(color);
    logo->LastUsed = Date::FromSqlText(lastUsed);
    logo->Save();
    return logo;
  }

  // ---- the overlay
  std::shared_ptr<SMLogoOverlay> Open() {
    mOverlay = std::make_shared<SMLogoOverlay>(mLook);
    mView->AddChild(mOverlay);
    return mOverlay;
  }
  bool IsOpen() const { return mOverlay && mOverlay->Parent() != nullptr; }
  std::vector<plat::Rect> TileRects() const {
    std::vector<plat::Rect> rects;
    for (const auto& box : mOverlay->LogoBoxes)
      rects.push_back({box->Left(), box->Top(), box->Width(), box->Height()});
    return rects;
  }

  // ---- input, at a point of a widget
  void Click(const FlatUIObjectPtr& widget, int x, int y) {
    const int hx = widget->AbsoluteLeft() + x, hy = widget->AbsoluteTop() + y;
    mSurface.MouseMove(hx, hy);
    mSurface.MouseDown(hx, hy);
    mSurface.MouseUp(hx, hy);
  }
  void ClickCentre(const FlatUIObjectPtr& widget) {
    Click(widget, widget->Width() / 2, widget->Height() / 2);
  }
  void Hover(int x, int y) {
    mSurface.MouseMove(mOverlay->AbsoluteLeft() + x, mOverlay->AbsoluteTop() + y);
  }

  // ---- files to import
  std::filesystem::path WriteImage(const std::string& name, const QImage& image,
                                   const char* format) {
    const auto path = mFolder / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
    return path;
  }
  std::filesystem::path WriteBytes(const std::string& name, const std::string& bytes) {
    const auto path = mFolder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Chooses the file in the import tile's dialog.
  void Import(const std::filesystem::path& path) {
    mFakes.dialogs->ChooseNext(path);
    ClickCentre(mOverlay->LogoBoxes.at(0));
  }

  plat::FakeHostSurface mSurface{1200, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  FlatUIObjectPtr mView;
  StampraLookPtr mLook;
  std::shared_ptr<SMLogoOverlay> mOverlay;
  std::unique_ptr<canvastest::ManualHistory> mHistory;
  testsupport::FakeServices mFakes;
  std::filesystem::path mFolder;
};

// ---------------------------------------------------------------- the grid

TEST_F(SMLogoOverlayTest, OpeningCoversTheViewWithTheHeaderCloseButtonAndTheImportTileAlone) {
  Open();
  EXPECT_EQ(mOverlay->Left(), 0);
  EXPECT_EQ(mOverlay->Top(), 0);
  EXPECT_EQ(mOverlay->Width(), 1000);
  EXPECT_EQ(mOverlay->Height(), 700);
  ASSERT_EQ(mOverlay->LogoBoxes.size(), 1u);
  EXPECT_TRUE(mOverlay->LogoBoxes[0]->Blank);
  EXPECT_FALSE(mOverlay->LogoBoxes[0]->Logo);
  EXPECT_EQ(TileRects()[0], (plat::Rect{50, 50, 126, 126}));
  ASSERT_TRUE(mOverlay->FloatingMenu);
  EXPECT_FALSE(mOverlay->FloatingMenu->Visible());

  // The view grows: the overlay follows and lays its tiles out again.
  mView->SetWidth(1300);
  mView->SetHeight(800);
  EXPECT_EQ(mOverlay->Width(), 1300);
  EXPECT_EQ(mOverlay->Height(), 800);
  EXPECT_EQ(TileRects()[0].Width, 118);  // 1180 / 7 columns = 168, less the gap
}

TEST_F(SMLogoOverlayTest, TilesFillTheColumnsThatFitAndOneColumnStaysBelowTheSmallestWidth) {
  for (int i = 0; i < 6; ++i) SaveLogo(kRed, "2024-01-0" + std::to_string(i + 1) + " 00:00:00");
  Open();
  ASSERT_EQ(mOverlay->LogoBoxes.size(), 7u);
  struct Case {
    int width;
    int columns;
    int cell;
  };
  // available = width - 120; columns = available / 150; cell = available / columns.
  const Case cases[] = {
      {1000, 5, 176},  // the sixth tile opens the second row at 50 + 176
      {420, 2, 150},  {419, 1, 299},
      {270, 1, 150},  {269, 1, 149},  // narrower than one whole column: still one column
      {200, 1, 80},                   // tiles of 30 pixels
      {170, 1, 51},                   // no width left: tiles of one pixel, still apart
      {60, 1, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    mView->SetWidth(c.width);
    const auto rects = TileRects();
    for (size_t i = 0; i < rects.size(); ++i) {
      SCOPED_TRACE(i);
      const int column = static_cast<int>(i) % c.columns;
      const int row = static_cast<int>(i) / c.columns;
      EXPECT_EQ(rects[i],
                (plat::Rect{50 + column * c.cell, 50 + row * c.cell, c.cell - 50, c.cell - 50}));
    }
  }
}

TEST_F(SMLogoOverlayTest, SavedLogosFollowTheImportTileMostRecentlyUsedFirst) {
  const auto older = SaveLogo(kRed, "2023-05-01 10:00:00");
  const auto newer = SaveLogo(kBlue, "2024-05-01 10:00:00");
  Open();
  ASSERT_EQ(mOverlay->LogoBoxes.size(), 3u);
  EXPECT_TRUE(mOverlay->LogoBoxes[0]->Blank);
  EXPECT_EQ(*mOverlay->LogoBoxes[1]->Logo->Id, *newer->Id);
  EXPECT_EQ(*mOverlay->LogoBoxes[2]->Logo->Id, *older->Id);
  // A saved tile draws its own copy of the logo, with the logo's size.
  const auto& tile = mOverlay->LogoBoxes[1];
  ASSERT_TRUE(tile->Pic);
  EXPECT_NE(tile->Pic, newer->Pic);
  EXPECT_EQ(tile->Pic->Width(), 40);
  EXPECT_EQ(tile->Pic->Pixel(5, 5), kBlue);
}

// ---------------------------------------------------------------- choosing

TEST_F(SMLogoOverlayTest, ChoosingASavedLogoStampsItSnapshotsGivesItToTheLookAndCloses) {
  struct Case {
    double opacity;
    double after;
  };
  for (const Case c : {Case{0.0, 1.0}, Case{0.4, 0.4}}) {
    SCOPED_TRACE(c.opacity);
    RunSql("DELETE FROM Logo");
    const auto older = SaveLogo(kRed, "2023-05-01 10:00:00");
    SaveLogo(kBlue, "2024-05-01 10:00:00");
    mLook->ShowLogo = false;
    mLook->LogoOpacity = c.opacity;
    mLook->LogoCache = plat::Picture::Create(2, 2);
    mHistory->Advance(500);
    const size_t points = mHistory->Points();
    Open();
    ClickCentre(mOverlay->LogoBoxes.at(2));

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(mHistory->Points(), points + 1);
    ASSERT_TRUE(mLook->Logo());
    EXPECT_EQ(mLook->Logo()->Width(), 40);
    EXPECT_EQ(mLook->Logo()->Pixel(3, 3), kRed);
    EXPECT_FALSE(mLook->LogoCache);
    EXPECT_TRUE(mLook->ShowLogo);
    EXPECT_DOUBLE_EQ(mLook->LogoOpacity, c.after);
    // Stamped and stored now; the next picker lists it first.
    const std::string stamped =
        Stored("SELECT LastUsed FROM Logo WHERE Id = '" + older->Id->GuidString() + "'").at(0);
    EXPECT_GT(stamped, "2024-05-01 10:00:00");
    Open();
    EXPECT_EQ(*mOverlay->LogoBoxes.at(1)->Logo->Id, *older->Id);
    mOverlay->Close();
  }
}

TEST_F(SMLogoOverlayTest, TheCloseButtonAndPressesOnTheShadeLeaveTheLookAlone) {
  SaveLogo(kRed, "2023-05-01 10:00:00");
  const auto before = mLook->Logo();
  const size_t points = mHistory->Points();
  Open();
  Click(mOverlay, 600, 650);  // the shade: taken, nothing else
  EXPECT_TRUE(IsOpen());
  auto closeMenu = std::dynamic_pointer_cast<MiniMenu>(mOverlay->Children.at(0));
  ASSERT_TRUE(closeMenu);
  EXPECT_EQ(closeMenu->Left(), 950);
  EXPECT_EQ(closeMenu->Top(), 5);
  ClickCentre(closeMenu->Children.at(0));
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(mLook->Logo(), before);
  EXPECT_FALSE(mLook->ShowLogo);
  EXPECT_EQ(mHistory->Points(), points);
}

// ---------------------------------------------------------------- importing

// A PNG whose header names width x height (checksummed, so it is well formed), followed by an
// empty pixel chunk: a reader takes the size from it, and there are no pixels to decode.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  auto crc = [](const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto be32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  const std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc(ihdr)) + be32(0) +
         "IDAT" + be32(crc("IDAT"));
}

TEST_F(SMLogoOverlayTest, AnImportedJpegOrPngBecomesASavedLogoOfTheLookWithAnAlphaChannel) {
  QImage opaque(30, 10, QImage::Format_RGB32);
  opaque.fill(QColor(0, 0, 255));
  QImage clear(30, 10, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  clear.setPixelColor(1, 1, QColor(255, 0, 0));
  struct Case {
    const char* name;
    QImage image;
    const char* format;
    bool transparentCorner;  // the pixel at (29, 9)
  };
  const Case cases[] = {
      {"opaque.png", opaque, "PNG", false},
      {"photo.jpg", opaque, "JPG", false},
      {"clear.png", clear, "PNG", true},
      {"named-wrong.jpg", clear, "PNG", true},  // the kind comes from the bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSql("DELETE FROM Logo");
    mLook->ShowLogo = false;
    mHistory->Advance(500);
    const size_t points = mHistory->Points();
    Open();
    Import(WriteImage(c.name, c.image, c.format));

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(mHistory->Points(), points + 1);
    ASSERT_TRUE(mLook->Logo());
    EXPECT_EQ(mLook->Logo()->Width(), 30);
    EXPECT_EQ(mLook->Logo()->Height(), 10);
    EXPECT_TRUE(mLook->ShowLogo);
    EXPECT_EQ(mLook->Logo()->Pixel(29, 9).Transparency() == 255, c.transparentCorner);
    if (!c.transparentCorner) {
      EXPECT_EQ(mLook->Logo()->Pixel(15, 5).Transparency(), 0);
    }
    EXPECT_EQ(Stored("SELECT count(*) FROM Logo").at(0), "1");
    EXPECT_EQ(Stored("SELECT count(*) FROM Logo WHERE LastUsed IS NOT NULL").at(0), "1");
  }
  // The dialog offered JPEG and PNG files only, under a name a user reads, and started in
  // the pictures folder as the other choosers do; its title says what it opens.
  const auto& opened = mFakes.dialogs->OpenedDialogs();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().title, "Open Jpeg or PNG as Logo");
  EXPECT_EQ(opened.back().filter.name, "JPEG and PNG images");
  EXPECT_EQ(opened.back().initial, plat::SpecialFolders::PicturesOrHome());
  const auto& extensions = opened.back().filter.extensions;
  for (const char* wanted : {".jpg", ".png"})
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), wanted), extensions.end());
  for (const auto& extension : extensions)
    EXPECT_TRUE(extension == ".png" || extension.rfind(".j", 0) == 0) << extension;
}

TEST_F(SMLogoOverlayTest, AnImportedLogoIsConvertedFromTheProfileItCarriesAsAPhotographIs) {
  QFile profileFile("/usr/share/color/icc/colord/AdobeRGB1998.icc");
  if (!profileFile.open(QIODevice::ReadOnly)) GTEST_SKIP() << "AdobeRGB1998.icc is not installed";
  const QByteArray adobe = profileFile.readAll();
  const QColor orange(200, 120, 60);  // as the files hold it
  QImage flat(30, 10, QImage::Format_RGB32);
  flat.fill(orange);
  QImage tagged = flat;
  tagged.setColorSpace(QColorSpace::fromIccProfile(adobe));
  // The same colours as a photograph in Adobe RGB, and what importing one makes of them.
  plat::JpegWriteOptions options;
  options.quality = 100;
  options.iccProfile = adobe;
  const QByteArray jpeg = plat::JpegCodec::Encode(*plat::Picture::FromImage(flat), options);
  const auto jpegFile = WriteBytes("adobe.jpg", jpeg.toStdString());
  const plat::PicturePtr photograph =
      ImageHelper::ImportPictureMBS(plat::FolderItem(jpegFile), true, {}, false);
  ASSERT_TRUE(photograph);
  const plat::Color converted = photograph->Pixel(15, 5);
  ASSERT_GT(std::abs(converted.Red() - orange.red()), 10);  // the conversion shows
  // An Adobe RGB PNG whose profile chunk is damaged: its profile is unknown.
  const auto taggedPng = WriteImage("adobe.png", tagged, "PNG");
  std::string damaged = [&] {
    std::ifstream in(taggedPng, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const auto chunk = damaged.find("iCCP");
  ASSERT_NE(chunk, std::string::npos);
  for (size_t i = chunk + 30; i < chunk + 60; ++i) damaged[i] = '\x55';

  struct Case {
    const char* name;
    std::filesystem::path file;
    plat::Color shown;
  } cases[] = {
      {"Adobe RGB PNG", taggedPng, converted},
      {"Adobe RGB JPEG", jpegFile, converted},
      {"PNG without a profile", WriteImage("plain.png", flat, "PNG"),
       plat::Color::RGB(orange.red(), orange.green(), orange.blue())},
      {"PNG with a damaged profile", WriteBytes("damaged.png", damaged),
       plat::Color::RGB(orange.red(), orange.green(), orange.blue())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Import(c.file);
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(mLook->Logo());
    const plat::Color pixel = mLook->Logo()->Pixel(15, 5);
    // Within what the JPEG's rounding moves a colour.
    EXPECT_NEAR(pixel.Red(), c.shown.Red(), 3);
    EXPECT_NEAR(pixel.Green(), c.shown.Green(), 3);
    EXPECT_NEAR(pixel.Blue(), c.shown.Blue(), 3);
    EXPECT_EQ(pixel.Transparency(), 0);
  }
}

// PNG logos of the kinds a reader can get wrong: 16 bits with a colour key (once drawn from
// memory nobody wrote), a palette with transparent entries, one bit of grey, interlaced.
TEST_F(SMLogoOverlayTest, AnImportedPngLogoOfAnyKindKeepsThePixelsTheFileStores) {
  using testsupport::MadePng;
  const MadePng cases[] = {MadePng::Spread(2, 16).Keyed(), MadePng::Spread(0, 16).Keyed(),
                           MadePng::Paletted(8, 40), MadePng::Spread(0, 1),
                           MadePng::Spread(2, 8).Keyed().Interlaced()};
  for (const MadePng& png : cases) {
    SCOPED_TRACE(std::to_string(png.colourType) + "/" + std::to_string(png.depth));
    Open();
    Import(WriteBytes("made.png", png.Bytes().toStdString()));
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(mLook->Logo());
    const QImage want = png.Expected().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(std::as_const(*mLook->Logo()).Image(), want);
  }
}

// Without an embedded profile the colour chunks say what the pixels mean, as viewers read
// them: a logo saved in linear light shows its mid grey as sRGB's 188, not as 128.
TEST_F(SMLogoOverlayTest, APngLogoIsConvertedFromTheGammaItIsTaggedWith) {
  testsupport::MadePng png = testsupport::MadePng::Spread(2, 8);
  png.samples = [](int, int) { return std::vector<std::uint16_t>{128, 128, 128}; };
  struct Case {
    const char* name;
    std::optional<double> gamma;
    bool srgb;
    int shown;
  } cases[] = {
      {"gamma 1.0", 1.0, false, 188},
      {"sRGB's gamma", 0.45455, false, 128},
      {"sRGB, whatever its gamma", 1.0, true, 128},
      {"no colour chunk", std::nullopt, false, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    png.fileGamma = c.gamma;
    png.srgb = c.srgb;
    Open();
    Import(WriteBytes("tagged.png", png.Bytes().toStdString()));
    ASSERT_TRUE(mLook->Logo());
    const plat::Color pixel = mLook->Logo()->Pixel(6, 3);
    EXPECT_NEAR(pixel.Red(), c.shown, 1);
    EXPECT_NEAR(pixel.Green(), c.shown, 1);
    EXPECT_NEAR(pixel.Blue(), c.shown, 1);
  }
}

// A black-and-white logo as an editor saves one: one channel and a grey profile, whose
// levels mean other tones than the working space's. Drawn as read, it came out darker
// than the same grey in a photograph.
TEST_F(SMLogoOverlayTest, AGreyLogoIsConvertedFromItsGreyProfileAsAGreyPhotographIs) {
  const std::string grey = "/usr/share/color/icc/ghostscript/sgray.icc";
  if (!std::filesystem::exists(grey)) GTEST_SKIP() << grey << " is not installed";
  const auto make = [&](const std::string& name) {
    const std::filesystem::path file = mFolder / name;
    EXPECT_EQ(testsupport::RunProgram("convert", {"-size", "30x10", "xc:gray(100)", "-colorspace",
                                                  "Gray", "-profile", grey, file.string()}),
              0);
    return file;
  };
  const plat::PicturePtr photograph =
      ImageHelper::ImportPictureMBS(plat::FolderItem(make("grey.jpg")), true, {}, false);
  ASSERT_TRUE(photograph);
  const plat::Color shown = photograph->Pixel(15, 5);
  ASSERT_GT(std::abs(shown.Red() - 100), 10);  // the conversion shows

  Open();
  Import(make("grey.png"));
  ASSERT_TRUE(mLook->Logo());
  const plat::Color pixel = mLook->Logo()->Pixel(15, 5);
  EXPECT_NEAR(pixel.Red(), shown.Red(), 2);
  EXPECT_NEAR(pixel.Green(), shown.Green(), 2);
  EXPECT_NEAR(pixel.Blue(), shown.Blue(), 2);
  EXPECT_EQ(pixel.Transparency(), 0);
}

TEST_F(SMLogoOverlayTest, AFileThatIsNoReadableLogoMakesNoLogoAndSaysSo) {
  QImage small(8, 8, QImage::Format_RGB32);
  small.fill(QColor(0, 200, 0));
  const std::string jpegStart("\xFF\xD8\xFF\xE0", 4);
  struct Case {
    const char* what;
    std::filesystem::path path;
  };
  const Case cases[] = {
      {"text named .png", WriteBytes("notes.png", "just some words, not a picture")},
      {"a bitmap", WriteImage("picture.bmp", small, "BMP")},
      {"a damaged JPEG", WriteBytes("broken.jpg", jpegStart + std::string(200, '\x11'))},
      {"a PNG with palette indices past its palette",
       WriteBytes("past.png", testsupport::MadePng::PastItsPalette().Bytes().toStdString())},
      {"a folder", mFolder},
  };
  const auto before = mLook->Logo();
  Open();
  size_t boxes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t points = mHistory->Points();
    Import(c.path);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(mFakes.boxes->ShownBoxes().size(), ++boxes);
    EXPECT_EQ(mFakes.boxes->Texts().back(), SMLogoBox::kUnreadableText);
    EXPECT_EQ(Stored("SELECT count(*) FROM Logo").at(0), "0");
    EXPECT_FALSE(mOverlay->LogoBoxes[0]->Logo);
    EXPECT_EQ(mLook->Logo(), before);
    EXPECT_FALSE(mLook->ShowLogo);
    EXPECT_EQ(mHistory->Points(), points);
  }
  // A cancelled dialog says nothing.
  mFakes.dialogs->CancelNext();
  ClickCentre(mOverlay->LogoBoxes.at(0));
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(mFakes.boxes->ShownBoxes().size(), boxes);
}

TEST_F(SMLogoOverlayTest, ALargeLogoIsTakenAtTheLargestSizeALookShowsAndOnePastTheCapIsTooLarge) {
  // Both kinds past Qt's own reading limit of 128 MB; each decoded no larger than kept.
  QImage wide(7000, 5000, QImage::Format_RGB32);
  wide.fill(QColor(0, 0, 255));
  const auto wideJpeg = WriteImage("wide.jpg", wide, "JPG");
  const auto widePng = WriteImage("wide.png", wide, "PNG");
  wide = QImage();
  constexpr int kKept = plat::PictureLimits::kMaxLogoSide;
  for (const auto& path : {wideJpeg, widePng}) {
    SCOPED_TRACE(path.filename().string());
    Open();
    Import(path);
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(mLook->Logo());
    EXPECT_EQ(mLook->Logo()->Width(), kKept);
    EXPECT_NEAR(mLook->Logo()->Height(), kKept * 5 / 7, 1);
  }
  // A header past the pixel cap is refused before any pixel is decoded, and said so.
  const std::string jpegPastCap = testsupport::JpegClaiming(60138, 60138).toStdString();
  const std::filesystem::path huge[] = {WriteBytes("huge.png", PngHeader(30000, 30000)),
                                        WriteBytes("huge.jpg", jpegPastCap)};
  const auto before = mLook->Logo();
  Open();
  for (const auto& path : huge) {
    SCOPED_TRACE(path.filename().string());
    Import(path);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(mFakes.boxes->Texts().back(), SMLogoBox::kTooLargeText);
    EXPECT_EQ(mLook->Logo(), before);
  }
}

// ---------------------------------------------------------------- hover and delete

TEST_F(SMLogoOverlayTest, HoverShowsTheDeleteMenuBesideASavedLogoOnlyAndDeletingClosesTheGap) {
  const auto first = SaveLogo(kRed, "2024-03-01 00:00:00");
  const auto second = SaveLogo(kBlue, "2024-02-01 00:00:00");
  const auto third = SaveLogo(kRed, "2024-01-01 00:00:00");
  Open();
  const auto& menu = mOverlay->FloatingMenu;

  Hover(60, 60);  // the import tile
  EXPECT_FALSE(mOverlay->HoveredBox);
  EXPECT_FALSE(menu->Visible());

  const auto tile = mOverlay->LogoBoxes.at(2);  // the second saved logo
  Hover(tile->Left() + 10, tile->Top() + 10);
  EXPECT_EQ(mOverlay->HoveredBox, tile);
  ASSERT_TRUE(menu->Visible());
  EXPECT_EQ(menu->Left(), tile->Right() + 4);
  EXPECT_EQ(menu->Top(), tile->Top());
  // Moving on to the menu keeps it.
  Hover(menu->Left() + 2, menu->Top() + 2);
  EXPECT_EQ(mOverlay->HoveredBox, tile);
  EXPECT_TRUE(menu->Visible());
  Hover(tile->Left() + 10, tile->Bottom() + 10);  // the gap under it
  EXPECT_FALSE(mOverlay->HoveredBox);
  EXPECT_FALSE(menu->Visible());

  Hover(tile->Left() + 10, tile->Top() + 10);
  ClickCentre(menu->Children.at(0));
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(menu->Visible());
  EXPECT_EQ(tile->Parent(), nullptr);
  ASSERT_EQ(mOverlay->LogoBoxes.size(), 3u);
  EXPECT_EQ(*mOverlay->LogoBoxes[1]->Logo->Id, *first->Id);
  EXPECT_EQ(*mOverlay->LogoBoxes[2]->Logo->Id, *third->Id);
  EXPECT_EQ(mOverlay->LogoBoxes[2]->Left(), 50 + 2 * 176);
  EXPECT_EQ(Stored("SELECT Id FROM Logo WHERE Id = '" + second->Id->GuidString() + "'").size(), 0u);
  EXPECT_EQ(Stored("SELECT count(*) FROM Logo").at(0), "2");
  EXPECT_FALSE(mLook->ShowLogo);
}

// ---------------------------------------------------------------- painting

TEST_F(SMLogoOverlayTest, TilesDrawTheirLogoCentredAndScaleItOncePerTileSize) {
  SaveLogo(kBlue, "2024-03-01 00:00:00", 200, 50);  // wider than the tile: fitted to its width
  Open();
  const auto tile = mOverlay->LogoBoxes.at(1);
  mSurface.PaintAreas({});
  const auto& screen = *mSurface.Screen();
  const int x = tile->AbsoluteLeft(), y = tile->AbsoluteTop();
  EXPECT_EQ(screen.Pixel(x, y + 60), plat::Color(0xFFFFFFu));       // the frame
  EXPECT_EQ(screen.Pixel(x + 63, y + 63), kBlue);                   // the logo, centred
  EXPECT_EQ(screen.Pixel(x + 63, y + 20), plat::Color(0x808080u));  // the tile's ground
  // The white view beneath shows through the nearly opaque black shade at an eighth.
  const plat::Color shaded =
      screen.Pixel(mOverlay->AbsoluteLeft() + 600, mOverlay->AbsoluteTop() + 650);
  EXPECT_NEAR(shaded.Red(), 32, 1);
  EXPECT_EQ(shaded.Red(), shaded.Blue());
  const auto scaled = tile->ScaledPic();
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->Width(), 124);
  EXPECT_EQ(scaled->Height(), 31);

  mSurface.PaintAreas({});
  EXPECT_EQ(tile->ScaledPic(), scaled);  // a repaint draws the same picture
  mView->SetWidth(1300);                 // tiles of 118 pixels
  mSurface.PaintAreas({});
  ASSERT_TRUE(tile->ScaledPic());
  EXPECT_NE(tile->ScaledPic(), scaled);
  EXPECT_EQ(tile->ScaledPic()->Width(), 116);
}

}  // namespace
