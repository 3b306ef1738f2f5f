// The JPEG writer read back by independent tools: exiftool for the embedded profile, the
// JFIF resolution and the copied EXIF and XMP blocks, ImageMagick's identify for the size
// and the quality, and the decoded pixels against the page's flat colours.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ExternalTools.h"
#include "ImagingFixtures.h"
#include "WriterFixtures.h"
#include "common/TestSupport.h"
#include "export/ExporterPanel.h"
#include "export/JpgExporter.h"
#include "images/ImageHelper.h"
#include "platform/FolderItem.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"

namespace fs = std::filesystem;
using exporttest::Path;
using exporttest::RunTool;

namespace {

const QByteArray kXmpId("http://ns.adobe.com/xap/1.0/\0", 29);

QByteArray Xmp() {
  return kXmpId + QByteArray(
                      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                      "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                      "rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                      "xmp:CreatorTool=\"KorvoTest\"/></rdf:RDF></x:xmpmeta>");
}

// The largest difference of one colour channel over the picture; 255 for other sizes. The
// decoder blends chroma across a colour edge, so the columns within 2 pixels of `edge` are
// left out.
int MaxDifference(const plat::Picture& a, const plat::Picture& b, int edge = -100) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 255;
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (std::abs(x - edge) <= 2) continue;
      const plat::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      worst = std::max({worst, std::abs(p.Red() - q.Red()), std::abs(p.Green() - q.Green()),
                        std::abs(p.Blue() - q.Blue())});
    }
  return worst;
}

// A page of two flat colours, saturated enough that a wide-gamut conversion moves them far.
constexpr int kPageEdge = 32;
plat::PicturePtr Page() {
  auto page = imagingtest::Solid(64, 48, plat::Color::RGB(200, 60, 40));
  for (int y = 0; y < 48; ++y)
    for (int x = kPageEdge; x < 64; ++x) page->SetPixel(x, y, plat::Color::RGB(40, 160, 90));
  return page;
}

// The file's pixels brought back into the display's profile from the one it embeds.
plat::PicturePtr BackInDisplay(const plat::JpegReadResult& read) {
  const auto embedded = plat::ColorProfile::FromIcc(read.iccProfile);
  if (!embedded || embedded->SameAs(*plat::ColorProfile::Working())) return read.picture;
  return plat::ColorManagement::Convert(*read.picture, *embedded, *plat::ColorProfile::Working());
}

// The tags exiftool reads from the file, as "Group:Tag" -> value (numbers unformatted).
QMap<QString, QString> Tags(const fs::path& file) {
  const QString out = QString::fromUtf8(
      RunTool("exiftool",
              {"-s", "-n", "-G", "-JFIF:XResolution", "-JFIF:YResolution", "-JFIF:ResolutionUnit",
               "-EXIF:Make", "-EXIF:Orientation", "-XMP:CreatorTool", Path(file)}));
  QMap<QString, QString> tags;
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    // "[JFIF]          XResolution                     : 300"
    const QString group = line.section(']', 0, 0).mid(1).trimmed();
    const QString rest = line.section(']', 1);
    tags.insert(group + ":" + rest.section(':', 0, 0).trimmed(), rest.section(':', 1).trimmed());
  }
  return tags;
}

enum class Profile { Display, WideGamut, None };

QByteArray Bytes(Profile profile) {
  switch (profile) {
    case Profile::Display: return ImageHelper::GetDisplayProfile();
    case Profile::WideGamut: return exporttest::WideGamutProfile();
    case Profile::None: return {};
  }
  return {};
}

TEST(JpgExporterTest, TheFileCarriesProfileQualityResolutionAndMetadata) {
  EXPORT_REQUIRE_TOOL("exiftool");
  EXPORT_REQUIRE_TOOL("identify");
  struct Case {
    const char* name;
    Profile profile;
    int quality;
    int dpi;
    bool exif;
    bool xmp;
  } cases[] = {
      {"display profile: no conversion, still embedded", Profile::Display, 100, 300, false, false},
      {"wide gamut with EXIF and XMP", Profile::WideGamut, 85, 240, true, true},
      {"no profile: unconverted, none embedded", Profile::None, 50, 72, true, false},
      {"wide gamut with XMP only", Profile::WideGamut, 70, 600, false, true},
  };
  const QByteArray exif = imagingtest::OrientationExif(6, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = testsupport::FreshFolder("jpg") / "page.jpg";
    const auto page = Page();
    const auto before = page->Copy();
    // Made once: a generated profile carries its creation time.
    const QByteArray profile = Bytes(c.profile);
    JpgExporter writer;
    writer.ColorProfile = profile;
    writer.Quality = c.quality;
    if (c.exif) writer.ExifData = exif;
    if (c.xmp) writer.XMPData = Xmp();
    ASSERT_TRUE(writer.SaveFile(plat::FolderItem(target), page, c.dpi));

    EXPECT_EQ(QString::fromUtf8(RunTool("identify", {"-format", "%w %h %Q", Path(target)})),
              QString("64 48 %1").arg(c.quality));
    EXPECT_EQ(RunTool("exiftool", {"-b", "-ICC_Profile", Path(target)}), profile);
    const auto tags = Tags(target);
    EXPECT_EQ(tags.value("JFIF:XResolution"), QString::number(c.dpi));
    EXPECT_EQ(tags.value("JFIF:YResolution"), QString::number(c.dpi));
    EXPECT_EQ(tags.value("JFIF:ResolutionUnit"), "1");

    const QByteArray file = imagingtest::ReadBytes(target);
    EXPECT_EQ(imagingtest::MarkerPayload(file, 1, "Exif"), c.exif ? exif : QByteArray());
    EXPECT_EQ(tags.value("EXIF:Make"), c.exif ? "Cam" : "");
    EXPECT_EQ(tags.value("EXIF:Orientation"), c.exif ? "6" : "");
    EXPECT_EQ(imagingtest::MarkerPayload(file, 1, kXmpId), c.xmp ? Xmp() : QByteArray());
    EXPECT_EQ(tags.value("XMP:CreatorTool"), c.xmp ? "KorvoTest" : "");

    const auto read = plat::JpegCodec::Read(Path(target));
    ASSERT_TRUE(read.picture) << read.errorMessage.toStdString();
    const int moved = MaxDifference(*read.picture, *page, kPageEdge);
    if (c.profile == Profile::WideGamut)
      EXPECT_GT(moved, 20) << "the pixels were not converted";
    else
      EXPECT_LE(moved, 3) << "the pixels were converted";
    const auto back = BackInDisplay(read);
    ASSERT_TRUE(back);
    EXPECT_LE(MaxDifference(*back, *page, kPageEdge), 3);
    EXPECT_EQ(MaxDifference(*page, *before), 0) << "the caller's picture changed";
  }
}

TEST(JpgExporterTest, TransparencyIsWrittenOverWhiteAndTheCallersPictureKeepsIt) {
  const fs::path target = testsupport::FreshFolder("jpg-alpha") / "alpha.jpg";
  auto picture = imagingtest::Solid(32, 16, plat::Color::RGB(20, 40, 200));
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) picture->SetPixel(x, y, plat::Color::NotPainted());
  JpgExporter writer;
  ASSERT_TRUE(writer.SaveFile(plat::FolderItem(target), picture, 72));

  const auto read = plat::JpegCodec::Read(Path(target));
  ASSERT_TRUE(read.picture);
  auto expected = imagingtest::Solid(32, 16, plat::Color::RGB(20, 40, 200));
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) expected->SetPixel(x, y, plat::Color::RGB(255, 255, 255));
  EXPECT_LE(MaxDifference(*read.picture, *expected, 16), 3);
  EXPECT_TRUE(picture->Pixel(20, 8).IsNotPainted());
}

// A profile from the system's collection (icc-profiles-free, ghostscript); empty when it
// is not installed.
QByteArray SystemProfile(const char* file) {
  QFile in(QString("/usr/share/color/icc/") + file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A grey page of a dark and a light half, as a black-and-white photograph is drawn.
plat::PicturePtr GreyPage() {
  auto page = imagingtest::Solid(64, 48, plat::Color::RGB(60, 60, 60));
  for (int y = 0; y < 48; ++y)
    for (int x = kPageEdge; x < 64; ++x) page->SetPixel(x, y, plat::Color::RGB(190, 190, 190));
  return page;
}

TEST(JpgExporterTest, AProfileThePictureCannotBeWrittenInStillGivesAFileThatKeepsItsColours) {
  enum class Written { Grey, Working };
  struct Case {
    const char* name;
    QByteArray profile;
    plat::PicturePtr page;
    Written written;
    const char* why;  // what the log says of the profile; none for a grey file
  } cases[] = {
      {"Gray.icc", SystemProfile("Gray.icc"), GreyPage(), Written::Grey, nullptr},
      {"sgray.icc", SystemProfile("ghostscript/sgray.icc"), GreyPage(), Written::Grey, nullptr},
      // A coloured logo over a grey photograph: a grey file would lose the logo's colour.
      {"Gray.icc, colour drawn", SystemProfile("Gray.icc"), Page(), Written::Working,
       "is grey and the picture holds colour"},
      {"CMYK", SystemProfile("ghostscript/default_cmyk.icc"), Page(), Written::Working,
       "is no RGB or grey space a JPEG can be written in"},
      {"Lab", SystemProfile("ghostscript/lab.icc"), Page(), Written::Working,
       "is no RGB or grey space a JPEG can be written in"},
      {"damaged RGB", exporttest::DamagedRgbProfile(), Page(), Written::Working,
       "cannot be converted into"},
      {"a scanner's input RGB", exporttest::InputOnlyRgbProfile(), Page(), Written::Working,
       "cannot be converted into"},
      // A photograph's profile cut short: no reader can open it in the delivered file.
      {"unreadable", plat::ColorProfile::Working()->Bytes().left(100), Page(), Written::Working,
       "of the photograph cannot be read"},
      // Cut by a byte: the colour library would still convert with it, but the file would
      // carry a profile shorter than its header declares, which other readers refuse.
      {"cut at its end", SystemProfile("colord/AdobeRGB1998.icc").chopped(1), Page(),
       Written::Working, "of the photograph cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.profile.isEmpty()) GTEST_SKIP() << c.name << " is not installed";
    const fs::path target = testsupport::FreshFolder("jpg-space") / "page.jpg";
    JpgExporter writer;
    writer.ColorProfile = c.profile;
    const exporttest::LogMark mark;
    ASSERT_TRUE(writer.SaveFile(plat::FolderItem(target), c.page, 72));

    const auto read = plat::JpegCodec::Read(Path(target));
    ASSERT_TRUE(read.Ok()) << read.errorMessage.toStdString();
    const bool grey = c.written == Written::Grey;
    EXPECT_EQ(read.colorSpace, grey ? plat::JpegColorSpace::Gray : plat::JpegColorSpace::Rgb);
    EXPECT_EQ(read.iccProfile, grey ? c.profile : plat::ColorProfile::Working()->Bytes());
    EXPECT_LE(MaxDifference(*read.picture, *c.page, kPageEdge), 3);
    const auto lines = mark.Since();
    if (grey) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(std::string(c.why) + "; written in the working RGB profile instead"),
                std::string::npos)
          << lines[0];
    }
  }
}

TEST(JpgExporterTest, PagesOfSeveralPhotographsTakeTheFirstOnesProfileOnlyWhenTheyCanBeWrittenInIt) {
  const QByteArray working = plat::ColorProfile::Working()->Bytes();
  const QByteArray wide = exporttest::WideGamutProfile();
  struct Case {
    const char* name;
    QByteArray first;     // the project's first photograph's profile
    QByteArray written;   // the profile the pages are written in
    const char* refused;  // how the log names a refused profile; none when nothing is said
  } cases[] = {
      {"wide RGB", wide, wide, nullptr},
      {"working", working, working, nullptr},
      {"none", QByteArray(), working, nullptr},
      {"grey", exporttest::GreyProfile(), working, nullptr},
      {"damaged RGB", exporttest::DamagedRgbProfile(), working, "without a name"},
      {"a scanner's input RGB", exporttest::InputOnlyRgbProfile(), working, "\"Scanner RGB\""},
  };
  // The scanner's profile is a healthy one: its photographs convert into the working space.
  const auto scanner = plat::ColorProfile::FromIcc(exporttest::InputOnlyRgbProfile());
  ASSERT_TRUE(scanner && scanner->Space() == plat::ProfileSpace::Rgb);
  EXPECT_TRUE(plat::ColorManagement::CanConvertInto(*scanner, *plat::ColorProfile::Working()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const exporttest::LogMark mark;
    EXPECT_EQ(JpgExporter::ComposedPageProfile(c.first), c.written);
    const auto lines = mark.Since();
    if (!c.refused) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("The project's profile ") + c.refused +
                            " cannot be converted into; pages are written in the working RGB "
                            "profile \"sRGB built-in\""),
              std::string::npos)
        << lines[0];
  }
}

TEST(JpgExporterTest, AProfilesDescriptionReachesTheLogAsOneShortLine) {
  const std::wstring huge(1024 * 1024, L'A');
  std::wstring accents = L"x";
  for (int i = 0; i < 200; ++i) accents += L"\u00e9";
  const std::string cutAccents =
      "x" + [] {
        std::string text;
        // 119 bytes: the 120th is the first of an accented letter's two.
        for (int i = 0; i < 59; ++i) text += "\u00e9";
        return text;
      }() + "\u2026";
  struct Case {
    const char* name;
    std::wstring description;
    std::string shown;
  } cases[] = {
      {"line breaks and escapes", L"Scanner\nRGB\r\x1b[31m  v2\t", "Scanner RGB [31m v2"},
      {"a megabyte", huge, std::string(ImageHelper::kShownProfileNameBytes, 'A') + "\u2026"},
      {"cut inside a letter", accents, cutAccents},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray profile = exporttest::InputOnlyRgbProfile(c.description);
    const exporttest::LogMark mark;
    EXPECT_EQ(JpgExporter::ComposedPageProfile(profile), plat::ColorProfile::Working()->Bytes());
    const auto lines = mark.Since();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("The project's profile \"" + c.shown + "\" cannot be converted into"),
              std::string::npos)
        << lines[0].substr(0, 300);
    EXPECT_LT(lines[0].size(), 400u);
    // The reminder after a full-quality export names it so too.
    EXPECT_NE(ExporterPanel::DisclaimerText(profile).find(" " + c.shown + " "), std::string::npos);
  }
}

TEST(JpgExporterTest, TopQualityKeepsColourAtFullResolution) {
  EXPORT_REQUIRE_TOOL("identify");
  struct Case {
    int quality;
    const char* sampling;
  } cases[] = {{100, "1x1,1x1,1x1"}, {90, "1x1,1x1,1x1"}, {89, "2x2,1x1,1x1"}, {85, "2x2,1x1,1x1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    const fs::path target = testsupport::FreshFolder("jpg-sampling") / "page.jpg";
    JpgExporter writer;
    writer.Quality = c.quality;
    ASSERT_TRUE(writer.SaveFile(plat::FolderItem(target), Page(), 72));
    EXPECT_EQ(RunTool("identify", {"-format", "%[jpeg:sampling-factor]", Path(target)}),
              QByteArray(c.sampling));
  }
}

}  // namespace

