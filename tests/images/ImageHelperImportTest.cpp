/*
 * Runs ImageHelper's JPEG import on files made for the purpose and on real photographs, and checks
 * the proxy, thumbnail, sizes, dates and log lines that come out. Expected pictures are built from
 * JpegCodec's own decode, so the import's shrinking, turning and profile conversion are measured
 * against a separate route. A LogWatch made just before a call catches what that call logs. The
 * capture date tests share a fixture that pins a file's modification date, because that date is
 * the answer when no usable EXIF date is found.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>

#include "ImagesFixtures.h"
#include "common/TestSupport.h"
#include "images/ImageHelper.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/ExifOrientation.h"
#include "platform/imaging/JpegCodec.h"

using namespace imagestest;
using plat::Color;

namespace {

// The channels lie far apart, so a swap of red and green, a picture gone black and ordinary JPEG
// loss can be told from one another by simple limits.
const Color kRed = Color::RGB(230, 20, 20);

bool contains(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

// A profile that swaps red and green makes any conversion plain to see.
QByteArray swappedProfile() { return SystemProfile("colord/SwappedRedAndGreen.icc"); }

// Goes past ImageHelper, so the pixels come back as the file stores them: not turned upright and
// not converted to the display profile.
plat::PicturePtr plainDecode(const QString& path) { return plat::JpegCodec::Read(path).picture; }

// The tables below fill this by position: proxy, thumbnail, then original, width before height
// each time.
struct Sizes {
  int proxyW, proxyH, thumbW, thumbH, width, height;
};

void expectSizes(const ImportedImage& image, const Sizes& s) {
  // A failed ASSERT leaves only this helper; the calling test carries on with its next statement.
  ASSERT_TRUE(image.Proxy && image.Thumb);
  EXPECT_EQ(image.Proxy->Width(), s.proxyW);
  EXPECT_EQ(image.Proxy->Height(), s.proxyH);
  EXPECT_EQ(image.Thumb->Width(), s.thumbW);
  EXPECT_EQ(image.Thumb->Height(), s.thumbH);
  EXPECT_EQ(image.OriginalWidth, s.width);
  EXPECT_EQ(image.OriginalHeight, s.height);
}

}  // namespace

TEST(ImportToImageTest, LargeFileGetsAConvertedProxyThumbnailAndFullSize) {
  const QString path = MakeJpeg(4000, 3000, kRed, swappedProfile(), "large.jpg");
  LogWatch log;
  const auto image = ImageHelper::ImportPictureToImageMBS(Item(path), true, {}, true);
  ASSERT_TRUE(image);
  // The proxy's longer side becomes 1500, so its height is 3000 * 1500 / 4000 = 1125. The
  // thumbnail's shorter side becomes 350, and 1500 * 350 / 1125 = 466.67 drops its fraction.
  expectSizes(*image, {1500, 1125, 466, 350, 4000, 3000});
  // Converted: the file's red reads as green in the display profile, proxy and thumbnail alike.
  EXPECT_GT(image->Proxy->Pixel(700, 500).Green(), 150);
  EXPECT_LT(image->Proxy->Pixel(700, 500).Red(), 60);
  EXPECT_GT(image->Thumb->Pixel(200, 100).Green(), 150);
  EXPECT_EQ(image->FileName, QString("large.jpg"));
  EXPECT_EQ(image->FolderPath, path);
  EXPECT_EQ(image->LastModified, QFileInfo(path).lastModified());
  EXPECT_EQ(image->CaptureDate, QFileInfo(path).lastModified());  // no EXIF date in the file
  EXPECT_TRUE(log.NewLines().empty());
}

TEST(ImportToImageTest, ProxySizesFollowTheFileAndPortraitsStayPortraits) {
  // The thumbnail is measured from the proxy, not the original: 3000x2001 gives a 1500x1000 proxy,
  // and 1500 * 350 / 1000 = 525, where the original's sides would give 524. At 300x200 the proxy
  // keeps the file's size while the thumbnail is enlarged. For 6000x3 the proxy's height of 0.75
  // becomes 1; a thumbnail 350 high would then be 525000 wide, so the width stops at 32000 and the
  // height is 32000 / 1500 = 21.
  const Sizes cases[] = {
      {1200, 800, 525, 350, 1200, 800},
      {800, 1200, 350, 525, 800, 1200},
      {1500, 1000, 525, 350, 3000, 2001},
      {1125, 1500, 350, 466, 2448, 3264},
      {1500, 1500, 350, 350, 1500, 1500},
      {300, 200, 525, 350, 300, 200},
      // A side that comes to 0 pixels becomes 1; the thumbnail of such a strip stops at the
      // longest side that can be drawn.
      {1500, 1, 32000, 21, 6000, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto image = ImageHelper::ImportPictureToImageMBS(
        Item(MakeJpeg(c.width, c.height, kRed, {})), true, {}, false);
    ASSERT_TRUE(image);
    expectSizes(*image, c);
  }
}

TEST(ImportToImageTest, RealPhotographs) {
  struct Case {
    const char* file;
    Sizes sizes;
    bool converted;  // carries a profile other than the display's
  };
  const Case cases[] = {
      {"jolla.jpg", {1500, 1125, 466, 350, 3264, 2448}, false},
      {"landscape_2.jpg", {600, 450, 466, 350, 600, 450}, true},
      {"portrait_2.jpg", {450, 600, 350, 466, 450, 600}, true},
      {"Canon_PowerShot_S40.jpg", {480, 360, 466, 350, 480, 360}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto image = ImageHelper::ImportPictureToImageMBS(PhotoItem(c.file), true, {}, true);
    ASSERT_TRUE(image);
    expectSizes(*image, c.sizes);
    EXPECT_TRUE(image->CaptureDate.isValid());
    // Only a proxy that kept the file's size can be compared pixel by pixel with the plain decode;
    // jolla.jpg is shrunk to 1500 and is left out here.
    if (c.sizes.proxyW == c.sizes.width) {
      const double change = MeanDifference(
          *image->Proxy, *plainDecode(QString::fromStdString(testsupport::Photo(c.file))));
      if (c.converted) {
        EXPECT_GT(change, 0.5);
      } else {
        // Exactly zero is a fair demand: with no scaling, turning or conversion, both sides are
        // the same decode of the same bytes.
        EXPECT_EQ(change, 0.0);
      }
    }
  }
}

TEST(ImportToImageTest, ProxyAndThumbnailLookLikeTheFullDecodeScaledAndConverted) {
  // The import shrinks while decoding; it must look like decoding whole and then scaling.
  const auto jolla =
      plat::JpegCodec::Read(QString::fromStdString(testsupport::Photo("jolla.jpg").string()));
  ASSERT_TRUE(jolla.picture);
  plat::JpegWriteOptions tagged;
  tagged.quality = 92;
  // A profile other than the display's brings the conversion into the comparison; the portrait
  // below is written without one.
  tagged.iccProfile = SystemProfile("compatibleWithAdobeRGB1998.icc");
  const QString wide = WriteFile("wide.jpg", plat::JpegCodec::Encode(*jolla.picture, tagged));
  const QString portrait = WriteFile(
      "portrait.jpg",
      plat::JpegCodec::Encode(
          plat::Picture(jolla.picture->Image().transformed(QTransform().rotate(90))), {}));
  for (const QString& path :
       {QString::fromStdString(testsupport::Photo("jolla.jpg").string()), wide, portrait}) {
    SCOPED_TRACE(path.toStdString());
    const auto image = ImageHelper::ImportPictureToImageMBS(Item(path), true, {}, false);
    ASSERT_TRUE(image);
    const auto full = plat::JpegCodec::Read(path);
    // The reference follows the import's order: shrink to the proxy size, convert, then make the
    // thumbnail from the converted proxy. Taking the thumbnail from the unconverted picture would
    // leave it in the file's colours.
    auto proxy = ImageHelper::ScalePictureTo(full.picture, ImageHelper::kProxySize, true);
    if (!full.pixelProfile.isEmpty())
      proxy = ImageHelper::ConvertColorProfile(proxy, full.pixelProfile,
                                               ImageHelper::GetDisplayProfile());
    const auto thumb = ImageHelper::ScalePictureToMin(proxy, ImageHelper::kThumbSize, false);
    // A small mean difference is allowed because shrinking during the decode and scaling
    // afterwards do not round alike.
    EXPECT_LT(MeanDifference(*image->Proxy, *proxy), 1.0);
    EXPECT_LT(MeanDifference(*image->Thumb, *thumb), 1.0);
  }
}

TEST(ImportToImageTest, AFailedConversionKeepsTheScaledProxyAndSaysSoNamingPhotographAndProfile) {
  // Neither a CMYK nor a grey profile can describe the RGB pixels it was put beside: a grey
  // one read by a channel would turn a red photograph black. A profile cut short is no
  // profile at all.
  struct Case {
    const char* name;
    QByteArray profile;
    std::string said;  // after the photograph's name
  };
  // Builds the expected text from the profile's own name. It dereferences what FromIcc returns, so
  // it suits only profiles that can be read; the one cut to 100 bytes gets its message written out
  // instead.
  const auto failed = [](const QByteArray& icc) {
    return " from the profile " + ImageHelper::NamedProfile(*plat::ColorProfile::FromIcc(icc)) +
           ", falling back on unconverted image.";
  };
  const QByteArray cmyk = SystemProfile("ghostscript/default_cmyk.icc");
  const QByteArray grey = SystemProfile("ghostscript/sgray.icc");
  const Case cases[] = {
      {"cmyk.jpg", cmyk, failed(cmyk)},
      {"grey.jpg", grey, failed(grey)},
      {"cut.jpg", plat::ColorProfile::Working()->Bytes().left(100),
       " cannot be read; its colours are taken as they are stored."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file takes the case's name because the log line must hold that name directly followed by
    // the message.
    const QString path = MakeJpeg(3000, 2000, kRed, c.profile, c.name);
    LogWatch log;
    const auto image = ImageHelper::ImportPictureToImageMBS(Item(path), true, {}, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Proxy->Width(), 1500);
    // Still about 230, so the stored colours were kept; the margin of 4 leaves room for JPEG loss.
    EXPECT_NEAR(image->Proxy->Pixel(10, 10).Red(), kRed.Red(), 4);
    const auto lines = log.NewLines();
    // A single line although the retry is switched on: a failed conversion does not count as a
    // failed import and starts no second attempt.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "INFO: JpegCodec | ")) << lines[0];
    EXPECT_TRUE(contains(lines[0], std::string(c.name) + c.said)) << lines[0];
  }
}

TEST(ImportToImageTest, UndecodableFilesGiveNothingAndTheirLogLines) {
  const QString notJpeg = WriteFile("letter.jpg", "Dear photographer, this is text.\n");
  struct Case {
    QString path;
    bool retry;
    size_t lines;
  };
  // With the retry there are three lines: failure, notice of another attempt, failure again.
  // Without it only the first is written.
  const Case cases[] = {
      {notJpeg, true, 3},
      {notJpeg, false, 1},
      {QString::fromStdString(testsupport::Photo("corrupted.jpg").string()), true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + (c.retry ? " retry" : ""));
    // A new watch for each case keeps the lines of earlier cases out of the count.
    LogWatch log;
    EXPECT_FALSE(ImageHelper::ImportPictureToImageMBS(Item(c.path), true, {}, c.retry));
    const auto lines = log.NewLines();
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_TRUE(contains(
        lines[0],
        "ERROR: JpegCodec | ImportPictureToImageMBS failed with error from JPEGImporterMBS: "))
        << lines[0];
    // Requires more than the fixed wording. "ERROR: JpegCodec | " accounts for 19 of the 30 extra
    // characters, so at least 12 more must stand elsewhere in the line.
    EXPECT_GT(
        lines[0].size(),
        std::string("ImportPictureToImageMBS failed with error from JPEGImporterMBS: ").size() +
            30);
    if (c.lines == 3) {
      EXPECT_TRUE(contains(lines[1], "ERROR: JpegCodec | Will make one additional attempt."))
          << lines[1];
      EXPECT_TRUE(
          contains(lines[2], "ImportPictureToImageMBS failed with error from JPEGImporterMBS: "));
    }
  }
}

TEST(ImportPictureTest, FullSizeInTheTargetProfile) {
  const QString landscape = QString::fromStdString(testsupport::Photo("landscape_2.jpg").string());
  // The file is stored mirrored; the full decode comes out upright, unconverted or not.
  const auto plain = plainDecode(landscape);
  // Turns the reference in place. Without this the mirrored storage alone would make every case
  // below differ, even those that expect 0.0.
  plat::ExifOrientation::Apply(*plain, plat::JpegCodec::Read(landscape).orientation);
  const QByteArray embedded = plat::JpegCodec::Read(landscape).iccProfile;

  const auto jolla = ImageHelper::ImportPictureMBS(PhotoItem("jolla.jpg"), true, {}, true);
  ASSERT_TRUE(jolla);
  // This call is not bound to the proxy size of 1500; all 3264 columns come back.
  EXPECT_EQ(jolla->Width(), 3264);
  EXPECT_EQ(jolla->Height(), 2448);

  struct Case {
    const char* what;
    bool convert;
    QByteArray target;
    bool changed;
  };
  // An empty target stands for the display profile. When the target equals the embedded profile
  // the pixels must stay exactly as decoded, the same result as with conversion switched off.
  const Case cases[] = {
      {"into the display profile", true, {}, true},
      {"into a named profile", true, SystemProfile("compatibleWithAdobeRGB1998.icc"), true},
      {"conversion off", false, {}, false},
      {"the file's own profile as target", true, embedded, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogWatch log;
    const auto picture =
        ImageHelper::ImportPictureMBS(PhotoItem("landscape_2.jpg"), c.convert, c.target, true);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 600);
    const double change = MeanDifference(*picture, *plain);
    if (c.changed) {
      EXPECT_GT(change, 0.5);
    } else {
      EXPECT_EQ(change, 0.0);
    }
    EXPECT_TRUE(log.NewLines().empty());
  }
  // Into the wide space the picture lies differently than into sRGB.
  const auto srgb = ImageHelper::ImportPictureMBS(PhotoItem("landscape_2.jpg"), true, {}, false);
  const auto wide = ImageHelper::ImportPictureMBS(
      PhotoItem("landscape_2.jpg"), true, SystemProfile("compatibleWithAdobeRGB1998.icc"), false);
  EXPECT_GT(MeanDifference(*srgb, *wide), 1.0);
}

TEST(ImportPictureTest, UndecodableFileLogsFailureRetryAndFailureAgain) {
  const QString notJpeg = WriteFile("notes.jpg", "plain words\n");
  LogWatch log;
  EXPECT_FALSE(ImageHelper::ImportPictureMBS(Item(notJpeg), true, {}, true));
  const auto lines = log.NewLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(contains(
      lines[0], "ERROR: JpegCodec | ImportPictureMBS failed with error from JPEGImporterMBS: "));
  EXPECT_TRUE(contains(lines[1], "Will make one additional attempt."));
  EXPECT_TRUE(contains(lines[2], "ImportPictureMBS failed with error from JPEGImporterMBS: "));
  // The item is a folder this time, which has to end in no picture as well. The log lines were
  // fetched above, so this call does not affect their count.
  EXPECT_FALSE(ImageHelper::ImportPictureMBS(
      Item(QString::fromStdString(testsupport::FreshFolder().string())), true, {}, false));
}

// Compares the pointers, not the pixels. Callers can tell three outcomes apart: the same picture
// when a profile is missing or unreadable, nothing when the conversion fails, and a new picture
// when it succeeds.
TEST(ColorProfileConversionTest, MissingProfilesHandTheSamePictureBack) {
  auto picture = Solid(4, 4, kRed);
  const QByteArray display = ImageHelper::GetDisplayProfile();
  EXPECT_EQ(ImageHelper::ConvertColorProfile(picture, QByteArray(), display), picture);
  EXPECT_EQ(ImageHelper::ConvertColorProfile(picture, display, "not a profile"), picture);
  EXPECT_EQ(ImageHelper::ConvertColorProfile(picture, plat::ColorProfilePtr(),
                                             plat::ColorProfile::Working()),
            picture);
  // A conversion that cannot be made gives nothing.
  EXPECT_FALSE(ImageHelper::ConvertColorProfile(
      picture, SystemProfile("ghostscript/default_cmyk.icc"), display));
  // One that can gives a new picture.
  auto swapped = ImageHelper::ConvertColorProfile(picture, swappedProfile(), display);
  ASSERT_TRUE(swapped);
  EXPECT_NE(swapped, picture);
  // The red of 230 has moved to green. No JPEG lies in between, so the limit can be tighter than
  // in the import test.
  EXPECT_GT(swapped->Pixel(0, 0).Green(), 200);
}

TEST(ColorProfileConversionTest, DisplayProfileIsTheStableSrgbWorkingProfile) {
  const QByteArray display = ImageHelper::GetDisplayProfile();
  EXPECT_EQ(display, ImageHelper::GetDisplayProfile());
  // Byte for byte the same, so a file that embeds the working profile can be recognised by
  // comparing bytes.
  EXPECT_EQ(display, plat::ColorProfile::Working()->Bytes());
  EXPECT_TRUE(plat::ColorProfile::FromIcc(display)->Name().contains("sRGB"));
}

// Sets the process's time zone for as long as it lives.
class LocalZone {
 public:
  // The old value is saved in the initialiser list, before the body overwrites it. tzset makes the
  // C library take up the new zone. The change holds for the whole process, not just this thread.
  explicit LocalZone(const char* zone)
      : mOld(qgetenv("TZ")), mWasSet(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    // qgetenv gives an empty array both for an unset and for an empty TZ, so the flag decides
    // whether to restore the value or remove the variable.
    if (mWasSet) {
      qputenv("TZ", mOld);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }

 private:
  QByteArray mOld;  // the zone before
  bool mWasSet;     // whether TZ was set at all
};

class CaptureDateTest : public testing::Test {
 protected:
  // A file of exactly these bytes with a known modification date.
  QString fileWith(const QByteArray& contents) {
    const QString path = WriteFile("dates.jpg", contents);
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    // Comes after the contents are written, as writing would set a new date, and needs the file
    // open. The date has whole seconds, so it can be compared exactly.
    f.setFileTime(mModified, QFileDevice::FileModificationTime);
    return path;
  }
  // EXIF date text names no zone, so the expected values are read as local time too.
  QDateTime local(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
  }
  const QDateTime mModified = QDateTime(QDate(2020, 2, 3), QTime(4, 5, 6), Qt::LocalTime);
};

TEST_F(CaptureDateTest, EarliestValidExifDateOrTheModificationDate) {
  // The length is given because a plain "\0" literal would end at once and make an empty array.
  const QByteArray nul("\0", 1);
  const QByteArray filler(100, 'x');
  struct Case {
    const char* what;
    QByteArray contents;
    QDateTime expected;
  };
  // The contents are not JPEGs; the date text is found among raw bytes and counts only with a NUL
  // behind it. At 65536 - 20 the 19 characters and their NUL just fit into the first 64 KB. The
  // out of range dates must be dropped, not rolled over: 30 February as 2 March 2014, or 24:00 as
  // 2 January 2014, would beat the expected 2015.
  const Case cases[] = {
      {"earliest of three",
       filler + "2014:05:03 10:00:00" + nul + "2014:05:01 09:30:00" + nul + "abc" +
           "2014:05:02 08:00:00" + nul,
       local(2014, 5, 1, 9, 30, 0)},
      {"no NUL behind it", filler + "2014:05:03 10:00:00x", mModified},
      {"other separator", filler + "2014-05-03 10:00:00" + nul, mModified},
      {"beyond the first 64 KB", QByteArray(65536, 'x') + "2001:01:01 01:01:01" + nul, mModified},
      {"ends exactly at 64 KB", QByteArray(65536 - 20, 'x') + "2001:01:01 01:01:01" + nul,
       local(2001, 1, 1, 1, 1, 1)},
      {"all zeros never wins", filler + "0000:00:00 00:00:00" + nul + "2014:05:03 10:00:00" + nul,
       local(2014, 5, 3, 10, 0, 0)},
      {"only all zeros", filler + "0000:00:00 00:00:00" + nul, mModified},
      {"out of range fields",
       filler + "2014:13:01 10:00:00" + nul + "2014:02:30 10:00:00" + nul + "2014:01:01 24:00:00" +
           nul + "2015:01:01 00:00:00" + nul,
       local(2015, 1, 1, 0, 0, 0)},
      {"no date text", filler, mModified},
      {"empty file", QByteArray(), mModified},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto date = ImageHelper::GetCaptureDate(Item(fileWith(c.contents)));
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, c.expected) << date->toString(Qt::ISODate).toStdString();
  }
}

TEST_F(CaptureDateTest, ATimeInTheHourSkippedForSummerTimeStillGivesADate) {
  // A camera clock left on winter time writes times that the local zone skips.
  if (!QFile::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no time zone data";
  // Must stand before the dates are read and before local() is called, so that both use Berlin's
  // rules.
  LocalZone berlin("Europe/Berlin");
  const QByteArray nul("\0", 1);
  const auto skipped = ImageHelper::GetCaptureDate(Item(fileWith("2014:03:30 02:30:00" + nul)));
  const auto ordinary = ImageHelper::GetCaptureDate(Item(fileWith("2014:03:30 01:30:00" + nul)));
  ASSERT_TRUE(skipped && ordinary);
  EXPECT_TRUE(skipped->isValid());
  // On that night the clocks went from 02:00 to 03:00, so 02:30 did not exist and moves on by an
  // hour to 03:30. 01:30 lies before the jump and stays.
  EXPECT_EQ(*skipped, local(2014, 3, 30, 3, 30, 0));
  EXPECT_EQ(*ordinary, local(2014, 3, 30, 1, 30, 0));
}

TEST_F(CaptureDateTest, CameraFilesGiveTheirEarliestExifDate) {
  struct Case {
    const char* file;
    QDateTime expected;
  };
  const Case cases[] = {
      {"Canon_40D.jpg", local(2008, 5, 30, 15, 56, 1)},
      {"Nikon_D70.jpg", local(2008, 3, 15, 9, 52, 1)},
      {"Canon_PowerShot_S40.jpg", local(2003, 12, 14, 12, 1, 44)},
      {"jolla.jpg", local(2014, 9, 21, 16, 0, 56)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto date = ImageHelper::GetCaptureDate(PhotoItem(c.file));
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, c.expected) << date->toString(Qt::ISODate).toStdString();
  }
}

TEST_F(CaptureDateTest, FoldersAndFilesThatCannotBeOpenedGiveNone) {
  const auto folder = testsupport::FreshFolder("dates");
  // A folder has a modification date as well, yet the result is none: the fallback is for files
  // that can be opened.
  EXPECT_FALSE(ImageHelper::GetCaptureDate(plat::FolderItem(folder)));
  EXPECT_FALSE(ImageHelper::GetCaptureDate(plat::FolderItem(folder / "gone.jpg")));
  // Reading a named pipe would wait for a writer that never comes.
  const auto pipe = folder / "pipe.jpg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The kind of file has to be settled before opening it; otherwise this test would hang rather
  // than fail.
  EXPECT_FALSE(ImageHelper::GetCaptureDate(plat::FolderItem(pipe)));
  EXPECT_FALSE(ImageHelper::ImportPictureToImageMBS(plat::FolderItem(pipe), true, {}, false));
}
