#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <filesystem>

#include "ImagingFixtures.h"
#include "common/TestSupport.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"

using namespace imagingtest;
using plat::Color;
using plat::JpegCodec;
using plat::JpegColorSpace;
using plat::JpegReadOptions;
using plat::JpegWriteOptions;

namespace {

const QByteArray kExifPrefix("Exif\0\0", 6);
const QByteArray kXmpPrefix("http://ns.adobe.com/xap/1.0/\0", 29);

QString profileName(const QByteArray& icc) {
  auto profile = plat::ColorProfile::FromIcc(icc);
  return profile ? profile->Name() : QString();
}

// A JPEG of random pixels: its coded data runs to the very end, each block costing many
// bytes. Odd sides leave the last row of blocks partly filled.
QByteArray NoiseJpeg(quint32 seed, QSize size = QSize(97, 61)) {
  auto noisy = plat::Picture::Create(size.width(), size.height());
  QRandomGenerator random(seed);
  for (int y = 0; y < noisy->Height(); ++y)
    for (int x = 0; x < noisy->Width(); ++x)
      noisy->SetPixel(x, y,
                      Color::RGB(random.bounded(256), random.bounded(256), random.bounded(256)));
  return JpegCodec::Encode(*noisy, {});
}

}  // namespace

TEST(JpegReadTest, RealPhotographsComeWithTheirBlocksByteForByte) {
  struct Case {
    const char* file;
    int width, height;
    const char* profile;  // description of the embedded profile, "" for none
    bool exif, xmp;
  };
  const Case cases[] = {
      {"jolla.jpg", 3264, 2448, "", true, true},
      {"landscape_1.jpg", 600, 450, "", true, true},
      {"landscape_2.jpg", 600, 450, "Generic RGB Profile", true, false},
      {"portrait_5.jpg", 600, 450, "Generic RGB Profile", true, false},
      {"Canon_40D.jpg", 100, 68, "sRGB IEC61966-2.1", true, false},
      {"Canon_PowerShot_S40.jpg", 480, 360, "", true, false},
      {"Nikon_D70.jpg", 100, 66, "sRGB IEC61966-2.1", true, true},
      {"BlueSquare.jpg", 360, 216, "sRGB IEC61966-2.1", true, true},
      // Other decoders refuse this one; it is a sound baseline JPEG with an odd XMP block.
      {"invalid_image00971.jpg", 636, 227, "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto result = JpegCodec::Read(PhotoPath(c.file));
    ASSERT_TRUE(result.Ok()) << result.errorMessage.toStdString();
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->Width(), c.width);
    EXPECT_EQ(result.picture->Height(), c.height);
    EXPECT_EQ(result.width, c.width);
    EXPECT_EQ(result.height, c.height);
    EXPECT_EQ(result.colorSpace, JpegColorSpace::Rgb);
    EXPECT_EQ(profileName(result.iccProfile), QString(c.profile));
    EXPECT_EQ(result.pixelProfile, result.iccProfile);

    const QByteArray file = ReadBytes(testsupport::Photo(c.file));
    EXPECT_EQ(result.exif, MarkerPayload(file, 1, kExifPrefix));
    EXPECT_EQ(result.xmp, MarkerPayload(file, 1, kXmpPrefix));
    EXPECT_EQ(!result.exif.isEmpty(), c.exif);
    EXPECT_EQ(!result.xmp.isEmpty(), c.xmp);
  }
}

TEST(JpegReadTest, MetadataOnlyReadGivesSizeAndBlocksWithoutPixels) {
  JpegReadOptions options;
  options.decodePixels = false;
  const auto result = JpegCodec::Read(PhotoPath("landscape_2.jpg"), options);
  EXPECT_TRUE(result.Ok());
  EXPECT_FALSE(result.picture);
  EXPECT_EQ(result.width, 600);
  EXPECT_EQ(result.height, 450);
  EXPECT_FALSE(result.iccProfile.isEmpty());
  EXPECT_FALSE(result.exif.isEmpty());
}

TEST(JpegReadTest, BadInputGivesAnErrorTextAndNoPicture) {
  const QByteArray jolla = ReadBytes(testsupport::Photo("jolla.jpg"));
  const QString folder = QString::fromStdString(testsupport::FreshFolder("folder").string());
  const struct {
    const char* what;
    QString path;
  } files[] = {
      {"damaged data", PhotoPath("corrupted.jpg")},
      {"text named like a JPEG", WriteFile("notes.jpg", "just some words, not a picture\n")},
      {"empty file", WriteFile("empty.jpg", "")},
      {"cut in half", WriteFile("half.jpg", jolla.left(jolla.size() / 2))},
      {"header only", WriteFile("header.jpg", jolla.left(700))},
      {"missing file", folder + "/nothing-here.jpg"},
      {"folder", folder},
  };
  // A fitted decode shrinks on a second thread, which must end with the failed decode.
  JpegReadOptions fitted;
  fitted.fitTo = [](int width, int height) { return QSize(width / 3, height / 3); };
  for (const auto& f : files) {
    for (const auto& options : {JpegReadOptions(), fitted}) {
      SCOPED_TRACE(std::string(f.what) + (options.fitTo ? ", fitted" : ""));
      const auto result = JpegCodec::Read(f.path, options);
      EXPECT_FALSE(result.Ok());
      EXPECT_FALSE(result.picture);
      EXPECT_FALSE(result.errorMessage.isEmpty());
    }
  }
  const auto fromBytes = JpegCodec::ReadData(QByteArray("\xFF\xD8\xFF\xE0garbage", 11));
  EXPECT_FALSE(fromBytes.Ok());
  EXPECT_FALSE(fromBytes.picture);
}

TEST(JpegReadTest, DamageAnywhereGivesAPictureOrAnErrorNeverACrash) {
  const QByteArray good = ReadBytes(testsupport::Photo("landscape_1.jpg"));
  const qsizetype frame =
      good.indexOf(QByteArray("\xFF\xC0", 2));  // start of frame: its sizes follow
  ASSERT_GT(frame, 0);
  std::vector<std::pair<std::string, QByteArray>> damaged;
  for (qsizetype at = 2; at < good.size(); at += good.size() / 23) {
    QByteArray bytes = good;
    for (int i = 0; i < 16 && at + i < bytes.size(); ++i) bytes[at + i] = char(0xA5 ^ i);
    damaged.emplace_back("16 bytes overwritten at " + std::to_string(at), bytes);
  }
  for (qsizetype at : {qsizetype(100), frame + 5, good.size() - 100}) {
    damaged.emplace_back("cut at " + std::to_string(at), good.left(at));
  }
  for (const char* size : {"\x00\x00\x00\x00", "\xFF\xFF\xFF\xFF", "\x00\x01\xFF\xFF"}) {
    QByteArray bytes = good;
    bytes.replace(frame + 5, 4, QByteArray(size, 4));
    damaged.emplace_back("frame size changed", bytes);
  }
  JpegReadOptions fitted;
  fitted.fitTo = [](int width, int height) { return QSize(width / 2 + 1, height / 3 + 1); };
  for (const auto& [what, bytes] : damaged) {
    for (const auto& options : {JpegReadOptions(), fitted}) {
      SCOPED_TRACE(what + (options.fitTo ? ", fitted" : ""));
      const auto result = JpegCodec::ReadData(bytes, options);
      // Either a whole picture or none with a reason, never something in between.
      EXPECT_EQ(result.Ok(), bool(result.picture));
      EXPECT_EQ(result.Ok(), result.errorMessage.isEmpty());
      if (result.picture) {
        EXPECT_GT(result.picture->Width(), 0);
        EXPECT_LE(result.picture->Width(), result.width);
      }
    }
  }
}

TEST(JpegReadTest, FileLackingOnlyItsEndMarkerDecodesWhole) {
  // Noise makes the coded data run to the very end, so the decoder reads ahead into the
  // missing marker while it finishes the last row.
  const struct {
    const char* what;
    QByteArray whole;
  } sources[] = {
      {"noise", NoiseJpeg(7)},
      {"photograph", ReadBytes(testsupport::Photo("jolla.jpg"))},
      // Every scan before the missing marker, each over the whole picture.
      {"progressive",
       ReadBytes(MakeWithConvert({PhotoPath("landscape_1.jpg"), "-interlace", "Plane"}, "p.jpg")
                     .toStdString())},
  };
  JpegReadOptions fitted;
  fitted.fitTo = [](int width, int height) { return QSize(width / 3 + 1, height / 3 + 1); };
  for (const auto& source : sources) {
    ASSERT_TRUE(source.whole.endsWith(QByteArray("\xFF\xD9", 2))) << source.what;
    const QByteArray unended = source.whole.chopped(2);
    const QString path = WriteFile("unended.jpg", unended);
    for (const auto& options : {JpegReadOptions(), fitted}) {
      SCOPED_TRACE(std::string(source.what) + (options.fitTo ? ", fitted" : ""));
      const auto expected = JpegCodec::ReadData(source.whole, options);
      ASSERT_TRUE(expected.picture);
      for (const auto& result :
           {JpegCodec::Read(path, options), JpegCodec::ReadData(unended, options)}) {
        ASSERT_TRUE(result.Ok()) << result.errorMessage.toStdString();
        ASSERT_TRUE(result.picture);
        EXPECT_EQ(MeanDifference(*result.picture, *expected.picture), 0.0);
      }
      // Rows that never arrived are still damage, also when only the last ones are missing.
      const auto cut =
          JpegCodec::ReadData(source.whole.left(source.whole.size() * 7 / 10), options);
      EXPECT_FALSE(cut.Ok());
      EXPECT_FALSE(cut.picture);
    }
  }
}

// The bytes of a file's coded data, its one scan's header left out.
int ScanDataSize(const QByteArray& jpeg) {
  const qsizetype scan = jpeg.indexOf("\xFF\xDA");
  const int headerLength = (uchar(jpeg[scan + 2]) << 8) | uchar(jpeg[scan + 3]);
  return int(jpeg.size() - scan - 2 - headerLength);
}

// A baseline file cut within its last row of blocks has every row above it: the decoder fills
// the blocks that are missing, and it imports, as other programs show it, saying that its
// last rows are missing. Cut into a row above the last, whole rows would be grey: refused.
// With restart markers the same holds: the end met where the next marker was due only says
// that the data ended. A picture of a single row of blocks has no rows above: any of its
// blocks missing is refused, down to a pixel whose one block is.
TEST(JpegReadTest, BaselineFileCutWithinItsLastRowOfBlocksImportsSayingSo) {
  // 97 x 61 pixels in blocks of 8 x 8 (colour at full resolution): 8 rows of 13 blocks, the
  // noise in each costing about as much as any other's.
  const QByteArray noise = NoiseJpeg(3);
  const int block = int(noise.size() - noise.indexOf("\xFF\xDA")) / 104;
  // A restart marker after every 5 blocks: the rows' ends and the markers' fall apart.
  const QByteArray restarted = Recoded(noise, {.restartInterval = 5});
  const int restartedBlock = ScanDataSize(restarted) / 104;
  const QByteArray photograph = ReadBytes(testsupport::Photo("jolla.jpg"));
  const QByteArray strip = NoiseJpeg(4, QSize(97, 7));  // one row of 13 blocks
  const int stripBlock = ScanDataSize(strip) / 13;
  const QByteArray restartedStrip = Recoded(strip, {.restartInterval = 2});
  const QByteArray pixel = NoiseJpeg(5, QSize(1, 1));
  const struct {
    const char* what;
    const QByteArray& whole;
    int chopped;  // bytes cut off the end, the end marker's two among them
    bool imports;
    bool lastRowsMissing;
  } cases[] = {
      {"noise, end marker", noise, 2, true, false},
      {"noise, 3 bytes", noise, 3, true, true},
      {"noise, 24 bytes", noise, 24, true, true},
      {"noise, 2 blocks' worth", noise, 2 * block, true, true},
      {"noise, 9 blocks' worth", noise, 9 * block, true, true},
      {"noise, 20 blocks' worth", noise, 20 * block, false, false},
      {"noise, 3 rows' worth", noise, 39 * block, false, false},
      {"restart markers, end marker", restarted, 2, true, false},
      {"restart markers, 3 bytes", restarted, 3, true, true},
      {"restart markers, 50 bytes", restarted, 50, true, true},
      {"restart markers, 7 blocks' worth", restarted, 7 * restartedBlock, true, true},
      {"restart markers, 12 blocks' worth", restarted, 12 * restartedBlock, true, true},
      {"restart markers, 20 blocks' worth", restarted, 20 * restartedBlock, false, false},
      {"restart markers, 3 rows' worth", restarted, 39 * restartedBlock, false, false},
      {"photograph, 3 bytes", photograph, 3, true, true},
      {"photograph, 16 bytes", photograph, 16, true, true},
      {"photograph, a tenth", photograph, int(photograph.size() / 10), false, false},
      {"one row of blocks, end marker", strip, 2, true, false},
      {"one row of blocks, 2 blocks' worth", strip, 2 * stripBlock, false, false},
      {"one row of blocks, all its blocks", strip, ScanDataSize(strip), false, false},
      {"one row of blocks with restart markers, 3 blocks' worth", restartedStrip,
       3 * stripBlock, false, false},
      {"a pixel, end marker", pixel, 2, true, false},
      {"a pixel, its block", pixel, ScanDataSize(pixel), false, false},
  };
  JpegReadOptions fitted;
  fitted.fitTo = [](int width, int height) { return QSize(width / 3 + 1, height / 3 + 1); };
  for (const auto& c : cases) {
    for (const auto& options : {JpegReadOptions(), fitted}) {
      SCOPED_TRACE(std::string(c.what) + (options.fitTo ? ", fitted" : ""));
      const auto expected = JpegCodec::ReadData(c.whole, options);
      ASSERT_TRUE(expected.picture);
      EXPECT_FALSE(expected.lastRowsMissing);
      const auto result = JpegCodec::ReadData(c.whole.chopped(c.chopped), options);
      EXPECT_EQ(result.Ok(), c.imports) << result.errorMessage.toStdString();
      EXPECT_EQ(bool(result.picture), c.imports);
      EXPECT_EQ(result.lastRowsMissing, c.lastRowsMissing);
      if (!result.picture) continue;
      EXPECT_EQ(result.picture->Width(), expected.picture->Width());
      EXPECT_EQ(result.picture->Height(), expected.picture->Height());
    }
  }
}

// Whether the coded data holds restart markers, which nothing else there looks like.
bool HasRestartMarkers(const QByteArray& jpeg) {
  const QByteArray data = jpeg.mid(jpeg.indexOf("\xFF\xDA"));
  for (int n = 0xD0; n <= 0xD7; ++n)
    if (data.contains(QByteArray("\xFF") + char(n))) return true;
  return false;
}

// The picture above its last rows of blocks, where a file cut in its last row is whole.
plat::PicturePtr AboveTheLastRows(const plat::Picture& picture) {
  // Two rows of the largest blocks (colour at half the resolution each way): the colour of
  // the last row whole is drawn from the row beside it too.
  return plat::Picture::FromImage(
      picture.Image().copy(0, 0, picture.Width(), std::max(0, picture.Height() - 32)));
}

// Camera files end their data in a last row of blocks much longer than a few bytes: one
// missing its last 50 imports with every row above that row as the whole file's, and says
// that its last rows are missing. Among them one of restart markers, as many cameras write.
TEST(JpegReadTest, CameraFilesMissingTheirLast50BytesImportWithTheirLastRowsMissing) {
  int withRestarts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::Photo(""))) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".jpg" || name == "corrupted.jpg") continue;
    SCOPED_TRACE(name);
    const QByteArray whole = ReadBytes(entry.path());
    if (HasRestartMarkers(whole)) ++withRestarts;
    const auto expected = JpegCodec::ReadData(whole);
    ASSERT_TRUE(expected.picture);
    const QString path = WriteFile(name, whole.chopped(50));
    for (const auto& result : {JpegCodec::Read(path), JpegCodec::ReadData(whole.chopped(50))}) {
      ASSERT_TRUE(result.Ok()) << result.errorMessage.toStdString();
      EXPECT_TRUE(result.lastRowsMissing);
      EXPECT_EQ(MeanDifference(*AboveTheLastRows(*result.picture),
                               *AboveTheLastRows(*expected.picture)),
                0.0);
    }
  }
  EXPECT_GE(withRestarts, 1) << "no photograph of restart markers was tried";
}

// Where a scan's header starts: the n-th start of scan marker counted from 0, or from the
// end when n is negative.
qsizetype ScanStart(const QByteArray& jpeg, int n) {
  std::vector<qsizetype> starts;
  for (qsizetype at = jpeg.indexOf("\xFF\xDA"); at >= 0; at = jpeg.indexOf("\xFF\xDA", at + 2))
    starts.push_back(at);
  if (starts.empty()) return -1;
  return starts[size_t(n >= 0 ? n : qsizetype(starts.size()) + n)];
}

// A file of several scans, or one coded arithmetically, leaves nothing on screen that shows
// where its data ended: cut inside a scan the picture is only blurred, and an arithmetic
// decoder makes up blocks from the zeros past the end. So only the end marker may be
// missing, whatever the scans refine: a file may stop refining its coefficients early. Cut
// between two scans it is a whole file of fewer scans: nothing tells the two apart (an
// arithmetic one is the other byte for byte), and it imports once every coefficient came at
// least coarsely. Cut before some of them ever came (a component, the luma's finer detail,
// all but the coarse values) the picture lacks what they draw: refused.
TEST(JpegReadTest, ProgressiveOrArithmeticFileImportsOnlyWhenNoScanIsCut) {
  using imagingtest::Scan;
  const QByteArray photograph = ReadBytes(testsupport::Photo("landscape_1.jpg"));
  const QByteArray progressive = Recoded(photograph, {.progressive = true});
  // The coarse values to their last bit, the rest only to their second.
  const std::vector<Scan> coarseRefined = {
      {.last = 0, .low = 1},
      {.component = 0, .first = 1, .low = 1},
      {.component = 1, .first = 1, .low = 1},
      {.component = 2, .first = 1, .low = 1},
      {.last = 0, .high = 1},
  };
  const QByteArray partial = Recoded(photograph, {.scans = coarseRefined});
  // Each component in a sequential scan of its own.
  const QByteArray separate = Recoded(photograph, {.scans = {{.component = 0},
                                                             {.component = 1},
                                                             {.component = 2}}});
  const QByteArray arithmetic = Recoded(photograph, {.arithmetic = true});
  const QByteArray both = Recoded(photograph, {.progressive = true, .arithmetic = true});
  const QByteArray noise = Recoded(NoiseJpeg(5), {.arithmetic = true});
  const struct {
    const char* what;
    QByteArray bytes;
    bool imports;
  } cases[] = {
      {"progressive, end marker missing", progressive.chopped(2), true},
      {"progressive, cut at the last scan", progressive.left(ScanStart(progressive, -1)), true},
      {"progressive, cut once every coefficient came", progressive.left(ScanStart(progressive, 5)),
       true},
      {"progressive, cut before the luma's finer coefficients came",
       progressive.left(ScanStart(progressive, 4)), false},
      {"progressive, cut after its coarse values alone",
       progressive.left(ScanStart(progressive, 1)), false},
      {"progressive, cut inside the first scan", progressive.left(ScanStart(progressive, 1) - 500),
       false},
      {"progressive, cut inside the fifth scan", progressive.left(ScanStart(progressive, 5) - 100),
       false},
      {"progressive, 100 bytes missing", progressive.chopped(100), false},
      {"partly refined, end marker missing", partial.chopped(2), true},
      {"partly refined, 100 bytes missing", partial.chopped(100), false},
      {"partly refined, 3 bytes missing", partial.chopped(3), false},
      {"a scan a component, end marker missing", separate.chopped(2), true},
      {"a scan a component, 100 bytes missing", separate.chopped(100), false},
      {"a scan a component, cut inside the second", separate.left(ScanStart(separate, 2) - 500),
       false},
      {"a scan a component, the last never came", separate.left(ScanStart(separate, 2)), false},
      {"arithmetic, end marker missing", arithmetic.chopped(2), true},
      {"arithmetic, 1,000 bytes missing", arithmetic.chopped(1000), false},
      {"arithmetic, 300 bytes missing", arithmetic.chopped(300), false},
      {"arithmetic, 10 bytes missing", arithmetic.chopped(10), false},
      {"arithmetic, 40 bytes missing", arithmetic.chopped(40), false},
      {"arithmetic noise, end marker missing", noise.chopped(2), true},
      {"arithmetic noise, 300 bytes missing", noise.chopped(300), false},
      {"arithmetic noise, 10 bytes missing", noise.chopped(10), false},
      {"arithmetic progressive, end marker missing", both.chopped(2), true},
      {"arithmetic progressive, cut at the last scan", both.left(ScanStart(both, -1)), true},
      {"arithmetic progressive, cut after its coarse values alone", both.left(ScanStart(both, 1)),
       false},
      {"arithmetic progressive, 1,000 bytes missing", both.chopped(1000), false},
      {"arithmetic progressive, 10 bytes missing", both.chopped(10), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = WriteFile("cut.jpg", c.bytes);
    for (const auto& result : {JpegCodec::Read(path), JpegCodec::ReadData(c.bytes)}) {
      EXPECT_EQ(result.Ok(), c.imports) << result.errorMessage.toStdString();
      EXPECT_EQ(bool(result.picture), c.imports);
      // No rows are ever left grey here.
      EXPECT_FALSE(result.lastRowsMissing);
    }
  }
  // What does import is the picture the whole file gives.
  for (const QByteArray* whole : {&progressive, &partial, &separate, &arithmetic, &both, &noise}) {
    const auto expected = JpegCodec::ReadData(*whole);
    const auto unended = JpegCodec::ReadData(whole->chopped(2));
    ASSERT_TRUE(expected.picture && unended.picture);
    EXPECT_EQ(MeanDifference(*unended.picture, *expected.picture), 0.0);
  }
}

TEST(JpegReadTest, PixelCapIsCheckedAgainstTheHeaderBeforeDecoding) {
  const qint64 pixels = 3264LL * 2448LL;
  JpegReadOptions options;
  options.scaleEighths = 1;  // the cap is on the full size, whatever the decode scale
  options.maxPixels = pixels - 1;
  const auto refused = JpegCodec::Read(PhotoPath("jolla.jpg"), options);
  EXPECT_FALSE(refused.Ok());
  EXPECT_FALSE(refused.picture);
  EXPECT_TRUE(refused.errorMessage.contains("3264 x 2448")) << refused.errorMessage.toStdString();

  options.maxPixels = pixels;
  EXPECT_TRUE(JpegCodec::Read(PhotoPath("jolla.jpg"), options).picture);
}

// A side longer than any picture may have is refused from the header as a pixel count is,
// however few pixels the whole picture has.
TEST(JpegReadTest, SidesPastTheLimitAreRefusedFromTheHeader) {
  const QByteArray small = JpegCodec::Encode(*plat::Picture::Create(16, 16), {});
  const qsizetype frame = small.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(frame, 0);
  // The frame header: length (2), precision (1), height (2), width (2).
  const auto withSize = [&](int width, int height) {
    QByteArray bytes = small;
    bytes[frame + 5] = char(height >> 8), bytes[frame + 6] = char(height);
    bytes[frame + 7] = char(width >> 8), bytes[frame + 8] = char(width);
    return bytes;
  };
  const struct {
    int width, height;
    bool refused;
  } cases[] = {
      {32000, 8, false}, {8, 32000, false}, {32001, 8, true}, {40000, 2, true}, {2, 40000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    JpegReadOptions headerOnly;
    headerOnly.decodePixels = false;
    for (const auto& options : {headerOnly, JpegReadOptions()}) {
      const auto result = JpegCodec::ReadData(withSize(c.width, c.height), options);
      if (!options.decodePixels) {
        EXPECT_EQ(result.Ok(), !c.refused);
      }
      if (c.refused) {
        EXPECT_FALSE(result.picture);
        EXPECT_EQ(result.errorMessage.toStdString(), "Picture of " + std::to_string(c.width) +
                                                         " x " + std::to_string(c.height) +
                                                         " pixels is larger than allowed");
      }
    }
  }
}

TEST(JpegReadTest, DctScaledDecodeLooksLikeTheFullDecodeShrunk) {
  const auto full = JpegCodec::Read(PhotoPath("jolla.jpg"));
  ASSERT_TRUE(full.picture);
  for (int eighths : {1, 2, 3, 4}) {
    SCOPED_TRACE(eighths);
    JpegReadOptions options;
    options.scaleEighths = eighths;
    const auto scaled = JpegCodec::Read(PhotoPath("jolla.jpg"), options);
    ASSERT_TRUE(scaled.picture);
    const int w = JpegCodec::ScaledSide(3264, eighths), h = JpegCodec::ScaledSide(2448, eighths);
    ASSERT_EQ(scaled.picture->Width(), w);
    ASSERT_EQ(scaled.picture->Height(), h);
    EXPECT_EQ(scaled.width, 3264);  // the header's size stays the full size
    const plat::Picture shrunk(
        full.picture->Image().scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_LT(MeanDifference(*scaled.picture, shrunk), 4.0);
  }
  // Asked for a least longer side instead, the decoder picks the scale from the header.
  JpegReadOptions atLeast;
  atLeast.minLongerSide = 1500;
  const auto proxySized = JpegCodec::Read(PhotoPath("jolla.jpg"), atLeast);
  ASSERT_TRUE(proxySized.picture);
  EXPECT_EQ(proxySized.picture->Width(), 1632);
  EXPECT_EQ(proxySized.picture->Height(), 1224);
}

TEST(JpegReadTest, FittedDecodeComesOutAtTheAskedSizeLookingLikeTheFullDecodeShrunk) {
  const auto full = JpegCodec::Read(PhotoPath("jolla.jpg"));
  ASSERT_TRUE(full.picture);
  struct Case {
    QSize asked;
    QSize expected;
  };
  const Case cases[] = {
      {{1500, 1125}, {1500, 1125}},  // the proxy: 1/2 by the DCT, the rest while decoding
      {{1632, 1224}, {1632, 1224}},  // exactly what the DCT gives
      {{700, 300}, {700, 300}},      // other proportions
      {{350, 262}, {350, 262}},      // a ratio of more than 8
      {{5000, 4000}, {3264, 2448}},  // never larger than the file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.asked.width()) + "x" + std::to_string(c.asked.height()));
    JpegReadOptions options;
    int calledWith = 0;
    options.fitTo = [&](int width, int height) {
      calledWith = width * 10000 + height;
      return c.asked;
    };
    const auto fitted = JpegCodec::Read(PhotoPath("jolla.jpg"), options);
    ASSERT_TRUE(fitted.picture) << fitted.errorMessage.toStdString();
    EXPECT_EQ(calledWith, 3264 * 10000 + 2448);
    EXPECT_EQ(fitted.width, 3264);  // the header's size stays the full size
    ASSERT_EQ(fitted.picture->Image().size(), c.expected);
    const plat::Picture reference(
        full.picture->Image().scaled(c.expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_LT(MeanDifference(*fitted.picture, reference), 2.0);
  }
  // A progressive file is decoded from all its scans before rows come out; shrunk while
  // decoding, it looks like the same photograph stored plainly.
  const QString progressive =
      MakeWithConvert({PhotoPath("landscape_1.jpg"), "-interlace", "Plane"}, "p.jpg");
  ASSERT_FALSE(progressive.isEmpty());
  JpegReadOptions third;
  third.fitTo = [](int width, int height) { return QSize(width / 3, height / 3); };
  const auto fromProgressive = JpegCodec::Read(progressive, third);
  const auto fromBaseline = JpegCodec::Read(PhotoPath("landscape_1.jpg"), third);
  ASSERT_TRUE(fromProgressive.picture && fromBaseline.picture)
      << fromProgressive.errorMessage.toStdString();
  ASSERT_EQ(fromProgressive.picture->Image().size(), QSize(200, 150));
  EXPECT_LT(MeanDifference(*fromProgressive.picture, *fromBaseline.picture), 1.0);
}

TEST(JpegReadTest, ScaleChoiceKeepsTheLongerSideLargeEnough) {
  struct Case {
    int width, height, minimum, eighths;
  };
  const Case cases[] = {
      // 3/8 would do for these two, but 4/8 decodes faster.
      {3264, 2448, 1500, 4}, {6000, 4000, 1500, 2}, {4000, 3000, 1500, 4}, {5664, 4248, 1500, 4},
      {2448, 3264, 1500, 4}, {1200, 800, 1500, 8},  {1500, 1000, 1500, 8}, {12001, 100, 1500, 1},
      {1501, 1000, 1500, 8}, {3001, 1000, 1500, 4}, {3000, 1000, 1500, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int n = JpegCodec::ScaleEighthsFor(c.width, c.height, c.minimum);
    EXPECT_EQ(n, c.eighths);
    EXPECT_GE(JpegCodec::ScaledSide(std::max(c.width, c.height), n),
              std::min(c.minimum, std::max(c.width, c.height)));
  }
}

TEST(JpegReadTest, GreyAndCmykFilesBecomeColourPictures) {
  const QString cmykProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
  const QString greyProfile = "/usr/share/color/icc/ghostscript/sgray.icc";
  struct Case {
    const char* what;
    QStringList convertArgs;
    JpegColorSpace space;
    bool profileApplied;
    int r, g, b;  // expected colour, within a tolerance
    int tolerance;
  };
  const Case cases[] = {
      {"cmyk with Adobe marker",
       {"-size", "16x16", "xc:red", "-colorspace", "CMYK"},
       JpegColorSpace::Cmyk,
       false,
       255,
       0,
       0,
       12},
      {"cmyk with its profile",
       {"-size", "16x16", "xc:red", "-profile", "/usr/share/color/icc/sRGB.icc", "-profile",
        cmykProfile},
       JpegColorSpace::Cmyk,
       true,
       240,
       30,
       30,
       45},
      {"grey",
       {"-size", "16x16", "xc:gray(100)", "-colorspace", "Gray"},
       JpegColorSpace::Gray,
       false,
       100,
       100,
       100,
       3},
      // This grey profile has a gamma of 1.8, so its 100 is lighter than sRGB's.
      {"grey with its profile",
       {"-size", "16x16", "xc:gray(100)", "-colorspace", "Gray", "-profile", greyProfile},
       JpegColorSpace::Gray,
       true,
       120,
       120,
       120,
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = MakeWithConvert(c.convertArgs, "fixture.jpg");
    ASSERT_FALSE(path.isEmpty());
    // Shrunk while decoding, the rows take the same way through the colour conversion.
    JpegReadOptions fitted;
    fitted.fitTo = [](int, int) { return QSize(5, 5); };
    for (const auto& options : {JpegReadOptions(), fitted}) {
      SCOPED_TRACE(options.fitTo ? "fitted" : "whole");
      const auto result = JpegCodec::Read(path, options);
      ASSERT_TRUE(result.picture) << result.errorMessage.toStdString();
      EXPECT_EQ(result.picture->Width(), options.fitTo ? 5 : 16);
      EXPECT_EQ(result.colorSpace, c.space);
      EXPECT_EQ(!result.iccProfile.isEmpty(), c.profileApplied);
      // Pixels of an applied profile are in the working space; others are in no known one.
      EXPECT_EQ(result.pixelProfile,
                c.profileApplied ? plat::ColorProfile::Working()->Bytes() : QByteArray());
      const Color px = result.picture->Pixel(2, 2);
      EXPECT_NEAR(px.Red(), c.r, c.tolerance);
      EXPECT_NEAR(px.Green(), c.g, c.tolerance);
      EXPECT_NEAR(px.Blue(), c.b, c.tolerance);
      EXPECT_EQ(px.Transparency(), 0);
    }
  }
}

TEST(JpegWriteTest, RoundTripKeepsBlocksDensityAndPixels) {
  const auto source = JpegCodec::Read(PhotoPath("landscape_2.jpg"));
  ASSERT_TRUE(source.picture);
  QByteArray bigProfile(150000, '\0');  // more than one APP2 chunk holds
  for (auto& byte : bigProfile) byte = char(QRandomGenerator::global()->bounded(256));
  const QByteArray bareExif = JpegCodec::Read(PhotoPath("Canon_40D.jpg")).exif.mid(6);

  struct Case {
    const char* what;
    QByteArray icc, exif, xmp;
    QByteArray expectedExif;
    plat::DensityUnit unit;
    int xDensity, yDensity;
  };
  const QByteArray xmp = JpegCodec::Read(PhotoPath("BlueSquare.jpg")).xmp;
  const Case cases[] = {
      {"blocks of real files", source.iccProfile, source.exif, xmp, source.exif,
       plat::DensityUnit::DotsPerInch, 300, 300},
      {"profile over several chunks",
       bigProfile,
       {},
       {},
       {},
       plat::DensityUnit::DotsPerCentimetre,
       118,
       59},
      {"exif without its identifier",
       {},
       bareExif,
       {},
       kExifPrefix + bareExif,
       plat::DensityUnit::None,
       1,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JpegWriteOptions options;
    options.quality = 95;
    options.iccProfile = c.icc;
    options.exif = c.exif;
    options.xmp = c.xmp;
    options.unit = c.unit;
    options.xDensity = c.xDensity;
    options.yDensity = c.yDensity;
    const QString path =
        QString::fromStdString((testsupport::FreshFolder("write") / "out.jpg").string());
    QString error;
    ASSERT_TRUE(JpegCodec::Write(path, *source.picture, options, &error)) << error.toStdString();

    const auto back = JpegCodec::Read(path);
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(back.iccProfile, c.icc);
    EXPECT_EQ(back.exif, c.expectedExif);
    EXPECT_EQ(back.xmp, c.xmp);
    EXPECT_LT(MeanDifference(*back.picture, *source.picture), 2.0);

    // JFIF header: SOI, APP0 marker and length, "JFIF\0", version, unit, x and y density.
    const QByteArray bytes = ReadBytes(path.toStdString());
    ASSERT_TRUE(bytes.mid(6, 5) == QByteArray("JFIF\0", 5));
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData());
    EXPECT_EQ(d[13], int(c.unit));
    EXPECT_EQ((d[14] << 8) | d[15], c.xDensity);
    EXPECT_EQ((d[16] << 8) | d[17], c.yDensity);
  }
}

TEST(JpegWriteTest, QualityTradesSizeForFidelity) {
  const auto source = JpegCodec::Read(PhotoPath("landscape_1.jpg"));
  ASSERT_TRUE(source.picture);
  JpegWriteOptions low, high;
  low.quality = 30;
  high.quality = 95;
  const QByteArray small = JpegCodec::Encode(*source.picture, low);
  const QByteArray large = JpegCodec::Encode(*source.picture, high);
  ASSERT_FALSE(small.isEmpty());
  EXPECT_LT(small.size(), large.size());
  EXPECT_GT(MeanDifference(*JpegCodec::ReadData(small).picture, *source.picture),
            MeanDifference(*JpegCodec::ReadData(large).picture, *source.picture));
}

TEST(JpegWriteTest, FailuresSayWhyAndLeaveNoFile) {
  const auto picture = Solid(8, 8, Color::RGB(10, 20, 30));
  const QString folder = QString::fromStdString(testsupport::FreshFolder("fail").string());
  QString error;

  EXPECT_FALSE(JpegCodec::Write(folder + "/missing/out.jpg", *picture, {}, &error));
  EXPECT_FALSE(error.isEmpty());

  JpegWriteOptions tooBig;
  tooBig.exif = QByteArray(70000, 'x');
  error.clear();
  EXPECT_FALSE(JpegCodec::Write(folder + "/big.jpg", *picture, tooBig, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(folder + "/big.jpg"));

  error.clear();
  EXPECT_TRUE(JpegCodec::Encode(plat::Picture(0, 0), {}, &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

