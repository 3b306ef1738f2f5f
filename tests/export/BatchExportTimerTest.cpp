// The batch export run on the manual clock: item order, sizes and their folders, names
// taken from the photographs (and kept apart when two share one), the profile, EXIF and XMP
// carried into branded files, and failing items reported while the run goes on.

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExternalTools.h"
#include "ImagingFixtures.h"
#include "WriterFixtures.h"
#include "branding/ImagesTestSupport.h"
#include "branding/LookDrawing.h"
#include "branding/SMLogoBox.h"
#include "branding/StampraPage.h"
#include "pages/StampraLook.h"
#include "pages/StampraText.h"
#include "canvas/CanvasPageHooks.h"
#include "common/TestSupport.h"
#include "export/BatchExportTimer.h"
#include "export/BrandedExif.h"
#include "platform/Timer.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/ExifOrientation.h"
#include "platform/imaging/JpegCodec.h"
#include "projects/ProjectManager.h"

namespace fs = std::filesystem;

namespace {

using Notice = ExportWindowRun::Notice;

// A camera's EXIF block: Make "Maker", Orientation 6, an EXIF directory with the pixel
// dimensions 6000 x 4000 (one LONG, one SHORT) and a thumbnail directory pointing at a small
// JPEG of the original, in either byte order.
class CameraExif {
 public:
  // Everything before the thumbnail, counted from the TIFF header: 8 header bytes, IFD0 with 2 + 3
  // * 12 + 4 = 42, the Make text with 6, then two directories of 2 + 2 * 12 + 4 = 30 bytes, so 8 +
  // 42 + 6 + 30 + 30 = 116. An entry added to Block moves this offset, the literal offsets 50, 56
  // and 86 there, and the ones the tests read at.
  static constexpr int kThumbnailAt = 116;
  // The array also holds the literal's closing NUL, so its users take sizeof - 1 = 17 bytes: two
  // markers of 2 bytes and 13 letters.
  static constexpr const char kThumbnail[] = "\xFF\xD8ORIGINALTHUMB\xFF\xD9";

  explicit CameraExif(bool little) : mLittle(little) {}

  // Appends the parts strictly in file order, because the offsets written into the entries are
  // constants and not computed from what was appended. Clearing first lets one object build the
  // block again.
  QByteArray Block() {
    mTiff.clear();
    mTiff.append(mLittle ? "II" : "MM");
    U16(42);
    U32(8);
    // IFD0 at 8: three entries, then the link to IFD1 at 86.
    U16(3);
    // Six bytes of text do not fit the four-byte value field, so this entry holds the offset of
    // the text instead. The orientation in the next entry fits and is stored in place.
    Entry(0x010F, 2, 6, 50);
    Entry(0x0112, 3, 1, 6);
    Entry(0x8769, 4, 1, 56);
    U32(86);
    mTiff.append("Maker", 6);  // at 50
    // The EXIF directory at 56.
    U16(2);
    Entry(0xA002, 4, 1, 6000);
    Entry(0xA003, 3, 1, 4000);
    U32(0);
    // IFD1 at 86.
    U16(2);
    Entry(0x0201, 4, 1, kThumbnailAt);
    Entry(0x0202, 4, 1, sizeof(kThumbnail) - 1);
    U32(0);
    mTiff.append(kThumbnail, sizeof(kThumbnail) - 1);  // at 116
    // The prefix needs its explicit length because it ends in two NULs. TIFF offsets start after
    // it, so offset 56 is byte 62 of the block; the two readers add that 6 themselves.
    return QByteArray("Exif\0\0", 6) + mTiff;
  }

  // Reads numbers back from a block made by Block, in its byte order.
  std::uint32_t ReadU16(const QByteArray& block, int tiffOffset) const {
    // The offset is not checked against the block's size, so the caller must leave two bytes after
    // it here, and four in ReadU32.
    const auto* p = reinterpret_cast<const uchar*>(block.constData()) + 6 + tiffOffset;
    return mLittle ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
  }
  std::uint32_t ReadU32(const QByteArray& block, int tiffOffset) const {
    const auto* p = reinterpret_cast<const uchar*>(block.constData()) + 6 + tiffOffset;
    return mLittle ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
  }

 private:
  void U16(quint16 v) {
    uchar b[2];
    mLittle ? qToLittleEndian(v, b) : qToBigEndian(v, b);
    mTiff.append(reinterpret_cast<char*>(b), 2);
  }
  void U32(quint32 v) {
    uchar b[4];
    mLittle ? qToLittleEndian(v, b) : qToBigEndian(v, b);
    mTiff.append(reinterpret_cast<char*>(b), 4);
  }
  // A SHORT value sits in the first two bytes of the value field.
  void Entry(quint16 tag, quint16 type, quint32 count, quint32 value) {
    U16(tag);
    U16(type);
    U32(count);
    // The two types differ visibly only in big-endian order: the orientation 6 is written as 00 06
    // 00 00, while a LONG 6 would be 00 00 00 06. Little-endian bytes are 06 00 00 00 either way,
    // which is one reason to test both orders.
    if (type == 3) {
      U16(static_cast<quint16>(value));
      U16(0);
    } else {
      U32(value);
    }
  }

  bool mLittle;
  // Holds the block without its "Exif" prefix, so its size while Block runs is the TIFF offset of
  // the next byte to be appended.
  QByteArray mTiff;
};

// Adapt must edit in place: equal sizes are asserted first, since the offsets used below, and the
// byte-by-byte comparison, mean nothing if the block was laid out anew.
TEST(BrandedExifTest, UprightNoThumbnailNewDimensionsAndTheRestKept) {
  for (bool little : {true, false}) {
    SCOPED_TRACE(little ? "little-endian" : "big-endian");
    CameraExif camera(little);
    const QByteArray original = camera.Block();
    const QByteArray branded = BrandedExif::Adapt(original, 2048, 1365);
    ASSERT_EQ(original.size(), branded.size());
    EXPECT_EQ(1, plat::ExifOrientation::FromExif(branded));
    // An entry's value field starts 8 bytes into the entry, after tag, type and count. The first
    // entry of the directory at 56 follows its two-byte count, giving 56 + 2 + 8 = 66; the second
    // lies 12 bytes further, giving 78.
    EXPECT_EQ(2048u, camera.ReadU32(branded, 56 + 2 + 8));   // PixelXDimension, LONG
    EXPECT_EQ(1365u, camera.ReadU16(branded, 56 + 14 + 8));  // PixelYDimension, SHORT
    EXPECT_EQ(0u, camera.ReadU32(branded, 8 + 2 + 36));      // IFD0 links to no IFD1
    EXPECT_FALSE(branded.contains("ORIGINALTHUMB"));
    // Every byte outside the edited values and the thumbnail directory is as it was.
    const int edited[][2] = {{8 + 2 + 12 + 8, 2},
                             {8 + 2 + 36, 4},
                             {56 + 2 + 8, 4},
                             {56 + 14 + 8, 2},
                             {86, 30 + int(sizeof(CameraExif::kThumbnail)) - 1}};
    // The ranges in edited are TIFF offsets, hence the i - 6; the prefix bytes give negative
    // offsets, match no range and are compared too. The last range runs from 86 for 30 + 17 = 47
    // bytes, to the block's end at 133, so what becomes of the old thumbnail directory is left
    // open here.
    for (int i = 0; i < original.size(); ++i) {
      bool inEdit = false;
      for (const auto& e : edited) inEdit = inEdit || (i - 6 >= e[0] && i - 6 < e[0] + e[1]);
      if (!inEdit) {
        EXPECT_EQ(original[i], branded[i]) << "byte " << i;
      }
    }
  }
}

TEST(BrandedExifTest, DamagedBlocksArePassedOnWithoutReadingPastTheirEnd) {
  CameraExif camera(true);
  const QByteArray whole = camera.Block();
  // The cuts count from the start of the prefix and fall in different structures: 3 inside the
  // prefix, 8 and 12 inside the TIFF header, 30 inside IFD0, 60 in the Make text, 90 in the EXIF
  // directory's closing link (TIFF offset 84) and 120 in that of IFD1 (offset 114). The length of
  // the result is what is compared, not its bytes.
  for (int cut : {0, 3, 8, 12, 30, 60, 90, 120}) {
    const QByteArray part = whole.left(cut);
    EXPECT_EQ(part.size(), BrandedExif::Adapt(part, 10, 10).size()) << cut;
  }
  EXPECT_EQ(QByteArray("not exif"), BrandedExif::Adapt(QByteArray("not exif"), 10, 10));
}

TEST(BatchExportNames, TheExtensionIsRemovedWhereverItRecurs) {
  struct Case {
    const char* file;
    const char* base;
  };
  // Repeats of the last extension go as well, whatever their case: "IMG.JPG.jpg" loses both and
  // leaves "IMG". A different extension before it stays, as in "a.png.jpg", and a name that is
  // nothing but an extension is kept whole rather than becoming empty.
  const Case cases[] = {{"IMG_0042.JPG", "IMG_0042"},
                        {"holiday.final.jpeg", "holiday.final"},
                        {"scan", "scan"},
                        {"IMG.JPG.jpg", "IMG"},
                        {".jpg", ".jpg"},
                        {"a.png.jpg", "a.png"}};
  for (const auto& c : cases) EXPECT_EQ(c.base, BatchExportTimer::BaseName(c.file)) << c.file;
}

// The defaults show up in the folder names the tests expect: a JPEG size of 50 without further
// arguments goes to "jpg-85-50px". A PNG folder such as "png-60px" carries no quality.
BatchExportSizePtr Size(const char* format, int maxSize, int quality = 85, int dpi = 72) {
  auto size = BatchExportSize::Create();
  size->Format = format;
  size->MaxSize = maxSize;
  size->Quality = quality;
  size->DPI = dpi;
  return size;
}

// The look shows the logo in the middle of the photograph, a quarter of its scale high.
void ShowCentred(StampraLook& look, const plat::PicturePtr& logo) {
  look.SetLogo(logo);
  look.SetLogoSize(0.25);
  look.SetLogoAnchorType(StampraLook::AnchorType::ImageArea);
  look.SetLogoCorner(StampraLook::AnchorCorner::Centre);
  look.ShowLogo = true;
}

// The looks are drawn as the application draws them while one lives.
struct LookHooks {
  LookHooks() { LookDrawing::InstallHooks(); }
  // Puts back default hooks, not the ones that were there before, so two of these must not
  // overlap. Copying is deleted because the copy's destructor would take the hooks away while the
  // first object still relies on them.
  ~LookHooks() { CanvasPageHooks::Instance() = CanvasPageHooks{}; }
  LookHooks(const LookHooks&) = delete;
  LookHooks& operator=(const LookHooks&) = delete;
};

struct BatchRun : ::testing::Test {
  void SetUp() override {
    // The manual clock goes in before the run is created and started, so that time passes for the
    // run just when a test calls Advance.
    plat::TimerService::SetInstance(mClock);
    ProjectManager::ResetInstance();
    ProjectManager::Instance();
    mImages.Install();
    mFolder = testsupport::FreshFolder("batch-export");
    mRun = std::make_unique<BatchExportTimer>();
    mRun->ExportFolder = mFolder;
    mRun->UpdateUI.Bind([this](ExportWindowRun&, const Notice& n) { mNotices.push_back(n); });
    mRun->Finished.Bind([this](ExportWindowRun&) {
      ++mFinished;
      // Noting the count at this moment lets a test prove that Finished came after the last
      // notice, which the final size of mNotices could not show.
      mNoticesAtFinish = mNotices.size();
    });
  }
  void TearDown() override {
    // The run goes first, while the clock, the images and the project manager it may still use are
    // in place. Resetting an empty pointer does nothing, so this may be called again after a test
    // has torn down by itself.
    mRun.reset();
    mImages.Remove();
    ProjectManager::ResetInstance();
    plat::TimerService::SetInstance(nullptr);
  }

  CanvasContentPtr Photo(int width, int height, const std::string& name) {
    auto image = mImages.Add(width, height, plat::Color(0x0030A050), name);
    return StampraPage::Create(std::make_shared<Guid>(), image);
  }

  // Drives the run by hand in steps of its own interval. The limit of 100 ticks turns a run that
  // does not end into a failed expectation instead of a hanging test, so a test with more items
  // than that would need a higher limit.
  void RunToEnd() {
    mRun->StartRepeating(15);
    for (int tick = 0; tick < 100 && mRun->IsRunning(); ++tick) mClock->Advance(15);
  }

  // The branded file of a fresh run of one photograph (its proxy grey, its original the
  // file) under the look, 600 px wide at top quality, decoded; no picture when the run
  // failed.
  plat::JpegReadResult BrandedFile(const fs::path& original, const StampraLookPtr& look) {
    // Earlier notices must go, because the check after the run expects exactly one. The new run
    // gets UpdateUI but no Finished handler, so mFinished and mNoticesAtFinish do not change, and
    // its files land under "batch-look", not in mFolder.
    mNotices.clear();
    mRun = std::make_unique<BatchExportTimer>();
    mRun->ExportFolder = testsupport::FreshFolder("batch-look");
    mRun->UpdateUI.Bind([this](ExportWindowRun&, const Notice& n) { mNotices.push_back(n); });
    const std::string name = original.filename().string();
    auto image = mImages.Add(120, 80, plat::Color(0x00808080), name);
    image->SetFolderPath(original.string());
    auto page = StampraPage::Create(std::make_shared<Guid>(), image);
    page->SetLook(look);
    mRun->ExportPages = {page};
    mRun->ExportSizes = {Size("public.jpeg", 600, 100)};
    RunToEnd();
    if (mNotices.size() != 1 || mNotices[0].Error) return {};
    // The original's name is used unchanged for the exported file, so it must already look like an
    // exported name: with "mono.JPG" the run would write "mono.jpg" and this path would not match
    // it on a case-sensitive file system.
    return plat::JpegCodec::Read(exporttest::Path(mRun->ExportFolder / "jpg-100-600px" / name));
  }

  std::vector<std::string> NoticeNames() const {
    std::vector<std::string> names;
    for (const auto& n : mNotices) names.push_back(n.FileName);
    return names;
  }

  static QSize SizeOf(const fs::path& file) {
    plat::JpegReadOptions options;
    // The header is enough for the dimensions, so the pixels are not decoded.
    options.decodePixels = false;
    const auto read = plat::JpegCodec::Read(QString::fromStdString(file.string()), options);
    return {read.width, read.height};
  }

  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  InMemoryImages mImages;
  fs::path mFolder;
  std::unique_ptr<BatchExportTimer> mRun;
  std::vector<Notice> mNotices;
  // Counts finishes instead of setting a flag, so that a second Finished from one run would be
  // noticed.
  int mFinished = 0;
  std::size_t mNoticesAtFinish = 0;
};

TEST_F(BatchRun, EveryPageInEverySizeIntoItsOwnFolder) {
  mRun->ExportPages = {Photo(300, 200, "wide.JPG"), Photo(200, 300, "tall.jpg")};
  // Two pages in three sizes make six items, and the run handles one per tick: after five ticks it
  // must still be going, and the sixth must finish it. The notices show the order, the sizes of
  // one page before the next page.
  mRun->ExportSizes = {Size("public.jpeg", 100, 80), Size("public.jpeg", 100, 100),
                       Size("public.png", 60)};
  mRun->StartRepeating(15);
  for (int tick = 1; tick <= 5; ++tick) mClock->Advance(15);
  EXPECT_EQ(0, mFinished);
  mClock->Advance(15);
  EXPECT_EQ(1, mFinished);
  EXPECT_EQ(6u, mNoticesAtFinish);
  EXPECT_EQ((std::vector<std::string>{"wide.jpg", "wide.jpg", "wide.png", "tall.jpg", "tall.jpg",
                                      "tall.png"}),
            NoticeNames());
  for (const auto& n : mNotices) EXPECT_FALSE(n.Error) << n.FileName;
  EXPECT_EQ((std::vector<std::string>{"jpg-100-100px", "jpg-80-100px", "png-60px"}),
            exporttest::Entries(mFolder));
  // The maximum size bounds the longer side and the other is rounded: 200 * 100 / 300 = 66.7
  // becomes 67. The upright photograph gives the same numbers the other way round.
  EXPECT_EQ(QSize(100, 67), SizeOf(mFolder / "jpg-80-100px" / "wide.jpg"));
  EXPECT_EQ(QSize(67, 100), SizeOf(mFolder / "jpg-100-100px" / "tall.jpg"));
  EXPECT_EQ(QImage(QString::fromStdString((mFolder / "png-60px" / "wide.png").string())).size(),
            QSize(60, 40));
}

TEST_F(BatchRun, TwoPhotographsOfOneBaseNameAreKeptApart) {
  // All three names reduce to "IMG_1". The first page keeps it, later ones are numbered in page
  // order, and a page has the same number in both formats, so its JPEG and PNG can still be
  // matched.
  mRun->ExportPages = {Photo(300, 200, "IMG_1.JPG"), Photo(300, 200, "IMG_1.jpg"),
                       Photo(300, 200, "IMG_1.jpeg")};
  mRun->ExportSizes = {Size("public.jpeg", 50), Size("public.png", 50)};
  RunToEnd();
  EXPECT_EQ((std::vector<std::string>{"IMG_1.jpg", "IMG_1.png", "IMG_1 (2).jpg", "IMG_1 (2).png",
                                      "IMG_1 (3).jpg", "IMG_1 (3).png"}),
            NoticeNames());
  // Sorted by byte value, the numbered names come first, since a space sorts before a dot.
  EXPECT_EQ((std::vector<std::string>{"IMG_1 (2).jpg", "IMG_1 (3).jpg", "IMG_1.jpg"}),
            exporttest::Entries(mFolder / "jpg-85-50px"));
}

TEST_F(BatchRun, ANameFromTheRecordStaysOneFileInsideTheSizesFolder) {
  struct Case {
    const char* photograph;
    const char* file;
  } cases[] = {
      {"../../outside.jpg", "_.._outside.jpg"},
      {"a/b.JPG", "a_b.jpg"},
      {"..", "Untitled.jpg"},
      {"line\nbreak.jpg", "line_break.jpg"},
      {".hidden.jpg", "hidden.jpg"},
  };
  std::vector<CanvasContentPtr> pages;
  for (const Case& c : cases) pages.push_back(Photo(30, 20, c.photograph));
  mRun->ExportPages = pages;
  mRun->ExportSizes = {Size("public.jpeg", 30)};
  RunToEnd();
  ASSERT_EQ(std::size(cases), mNotices.size());
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < mNotices.size(); ++i) {
    EXPECT_EQ(cases[i].file, mNotices[i].FileName) << cases[i].photograph;
    EXPECT_FALSE(mNotices[i].Error) << cases[i].photograph;
    expected.push_back(cases[i].file);
  }
  // Notices follow the order of the pages, while the folder listing is sorted, so the expected
  // names are sorted before they are compared. A file written elsewhere would be missing from this
  // list.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, exporttest::Entries(mFolder / "jpg-85-30px"));
  EXPECT_EQ(std::vector<std::string>{"jpg-85-30px"}, exporttest::Entries(mFolder));
}

TEST_F(BatchRun, AJpegCarriesThePhotographsProfileXmpAndBrandedExif) {
  auto page = Photo(300, 200, "cam.jpg");
  // Photo returns the general content pointer, but what it creates is a StampraPage, which makes
  // the static cast valid.
  auto image = std::static_pointer_cast<StampraPage>(page)->Img();
  CameraExif camera(false);
  image->ExifData = camera.Block();
  image->ProfileData = exporttest::WideGamutProfile();
  // The packet holds a NUL after its namespace: its length comes from the array, not a count.
  static constexpr char kXmp[] = "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta>rating 5</x:xmpmeta>";
  image->XMPData = QByteArray(kXmp, sizeof(kXmp) - 1);
  mRun->ExportPages = {page};
  mRun->ExportSizes = {Size("public.jpeg", 120, 90, 240)};
  RunToEnd();
  ASSERT_EQ(1u, mNotices.size());
  EXPECT_FALSE(mNotices[0].Error);
  const auto read = plat::JpegCodec::Read(
      QString::fromStdString((mFolder / "jpg-90-120px" / "cam.jpg").string()), {});
  ASSERT_TRUE(read.Ok()) << read.errorMessage.toStdString();
  EXPECT_EQ(QSize(120, 80), QSize(read.width, read.height));
  EXPECT_EQ(image->ProfileData, read.iccProfile);
  EXPECT_EQ(image->XMPData, read.xmp);
  // A 300 x 200 photograph at 120 wide is 80 high, so the same Adapt call with 120 x 80 has to
  // give the block read from the file. What Adapt does to a block is covered by its own tests;
  // this one shows that the export uses it.
  EXPECT_EQ(BrandedExif::Adapt(image->ExifData, 120, 80), read.exif);
  EXPECT_EQ(1, read.orientation);
  EXPECT_FALSE(read.exif.contains("ORIGINALTHUMB"));
}

TEST_F(BatchRun, CameraPhotographsKeepTheirProfileXmpAndExifReadBackByExiftool) {
  EXPORT_REQUIRE_TOOL("exiftool");
  EXPORT_REQUIRE_TOOL("identify");
  struct Case {
    const char* photograph;
    int width, height;  // as the page shows it, upright
  } cases[] = {
      {"landscape_6.jpg", 600, 450},  // Orientation 6, a profile other than sRGB
      {"Canon_40D.jpg", 100, 68},     // camera EXIF with a thumbnail of the original
      {"BlueSquare.jpg", 360, 216},   // XMP packet and a thumbnail
  };
  const fs::path sources = testsupport::FreshFolder("camera-photos");
  std::vector<CanvasContentPtr> pages;
  for (const Case& c : cases) {
    // The fixtures stay untouched: the run reads a copy.
    const fs::path copy = sources / c.photograph;
    fs::copy_file(testsupport::Photo(c.photograph), copy);
    auto image = mImages.Add(c.width, c.height, plat::Color(0x00806040), c.photograph);
    image->SetFolderPath(copy.string());
    pages.push_back(StampraPage::Create(std::make_shared<Guid>(), image));
  }
  mRun->ExportPages = pages;
  mRun->ExportSizes = {Size("public.jpeg", 300, 80, 240)};
  RunToEnd();
  ASSERT_EQ(std::size(cases), mNotices.size());

  // The tags exiftool reads, by name (numbers unformatted); missing tags are absent.
  auto tags = [](const fs::path& file) {
    const QByteArray out = exporttest::RunTool(
        "exiftool", {"-s2", "-n", "-JFIF:XResolution", "-JFIF:ResolutionUnit", "-EXIF:Orientation",
                     "-EXIF:ThumbnailLength", "-EXIF:ExifImageWidth", "-EXIF:ExifImageHeight",
                     "-EXIF:Make", "-EXIF:DateTimeOriginal", exporttest::Path(file)});
    std::map<std::string, std::string> read;
    for (const QByteArray& line : out.split('\n')) {
      // Splitting at the first colon followed by a space keeps the colons inside a date and time
      // in the value. Blank lines have no such separator and are skipped.
      const auto colon = line.indexOf(": ");
      if (colon > 0) read[line.left(colon).toStdString()] = line.mid(colon + 2).toStdString();
    }
    return read;
  };
  auto bytes = [](const fs::path& file, const char* name) {
    return exporttest::RunTool("exiftool", {"-b", name, exporttest::Path(file)});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.photograph);
    const fs::path source = sources / c.photograph;
    const fs::path written = mFolder / "jpg-80-300px" / c.photograph;
    ASSERT_TRUE(fs::exists(written));
    // Integer division is good enough because these cases divide evenly: 450 * 300 / 600 = 225, 68
    // * 300 / 100 = 204 and 216 * 300 / 360 = 180. The export rounds, so a new photograph with a
    // remainder of half or more would come out one pixel larger than computed here.
    const int width = c.width >= c.height ? 300 : c.width * 300 / c.height;
    const int height = c.width >= c.height ? c.height * 300 / c.width : 300;
    EXPECT_EQ(exporttest::RunTool("identify", {"-format", "%w %h %Q", exporttest::Path(written)}),
              QString("%1 %2 80").arg(width).arg(height).toUtf8());
    EXPECT_EQ(bytes(written, "-ICC_Profile"), bytes(source, "-ICC_Profile"));
    // Two missing profiles would also compare equal, so the source is checked to have one.
    EXPECT_FALSE(bytes(source, "-ICC_Profile").isEmpty());
    EXPECT_EQ(bytes(written, "-XMP"), bytes(source, "-XMP"));
    auto out = tags(written), in = tags(source);
    EXPECT_EQ(out["XResolution"], "240");
    EXPECT_EQ(out["ResolutionUnit"], "1");
    EXPECT_EQ(out["Orientation"], "1");
    // Asked with count because operator[] would add an empty entry. For Make and the date, that
    // same behaviour makes a tag absent from both files compare as equal.
    EXPECT_EQ(out.count("ThumbnailLength"), 0u);
    EXPECT_EQ(out["ExifImageWidth"], std::to_string(width));
    EXPECT_EQ(out["ExifImageHeight"], std::to_string(height));
    EXPECT_EQ(out["Make"], in["Make"]);
    EXPECT_EQ(out["DateTimeOriginal"], in["DateTimeOriginal"]);
  }
}

TEST_F(BatchRun, AFailingItemIsAnErrorAndTheRunGoesOnToFinished) {
  // A file where the size folders should go: no folder, so no file, can be made there.
  std::ofstream(mFolder / "blocked") << "x";
  mRun->ExportFolder = mFolder / "blocked";
  mRun->ExportPages = {Photo(300, 200, "a.jpg"), nullptr};
  // Two pages, one of them null, in two sizes give four items. Each must report one error, and the
  // failures must not keep Finished from coming, exactly once.
  mRun->ExportSizes = {Size("public.jpeg", 50), Size("image/tiff", 50)};
  RunToEnd();
  ASSERT_EQ(4u, mNotices.size());
  for (const auto& n : mNotices) EXPECT_TRUE(n.Error) << n.FileName;
  EXPECT_EQ("a.jpg", mNotices[0].FileName);
  EXPECT_EQ(1, mFinished);
  EXPECT_FALSE(mRun->IsRunning());
}

TEST_F(BatchRun, ARunWithoutSizesFinishesAtOnce) {
  mRun->ExportPages = {Photo(300, 200, "a.jpg")};
  RunToEnd();
  EXPECT_TRUE(mNotices.empty());
  EXPECT_EQ(1, mFinished);
}

TEST_F(BatchRun, AGreyPhotographStaysGreyInItsOwnProfileUnlessItsLookAddsColour) {
  EXPORT_REQUIRE_TOOL("convert");
  const char* const kGrey = "/usr/share/color/icc/Gray.icc";
  if (!fs::exists(kGrey)) GTEST_SKIP() << kGrey << " is not installed";
  // A black-and-white photograph as an editor saves one: one channel, a grey profile.
  const fs::path original = testsupport::FreshFolder("grey-photo") / "mono.jpg";
  bool made = false;
  // The photograph's own metadata is stripped before the grey profile is attached, so the file
  // ends up with that profile alone.
  exporttest::RunTool("convert",
                      {exporttest::Path(testsupport::Photo("Canon_40D.jpg")), "-strip", "-resize",
                       "120x80", "-colorspace", "Gray", "-profile", kGrey,
                       exporttest::Path(original)},
                      &made);
  ASSERT_TRUE(made);
  plat::JpegReadOptions header;
  header.decodePixels = false;
  // Read back from the file instead of from the installed profile, so the later comparison is with
  // what the photograph really embeds.
  const QByteArray own = plat::JpegCodec::Read(exporttest::Path(original), header).iccProfile;
  const LookHooks hooks;

  // Drawn at 600 x 400: the bar lies across rows 340 to 379, a centred logo around
  // (300, 200), a text line in the top left corner.
  const plat::Color teal = plat::Color::RGB(41, 160, 138);
  enum class Drawn { Nothing, WhiteBarBlackText, TealLogo, TealBar, TealText };
  struct Case {
    const char* name;
    Drawn drawn;
    bool grey;
    plat::Point teal;  // a pixel that shows the look's teal; (-1, -1): none checked
  } cases[] = {
      {"the photograph alone", Drawn::Nothing, true, {-1, -1}},
      {"a white bar and a black file name", Drawn::WhiteBarBlackText, true, {-1, -1}},
      {"a teal logo", Drawn::TealLogo, false, {300, 200}},
      {"a teal bar", Drawn::TealBar, false, {300, 360}},
      {"a teal file name", Drawn::TealText, false, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto look = PersistentObject::New<StampraLook>();
    // Adds a file-name line to the look of the current case; it captures look by reference, so it
    // has to be called within the same pass of the loop.
    auto text = [&](plat::Color colour) {
      auto line = PersistentObject::New<StampraText>();
      line->SetRawText(StampraText::kFileNamePlaceholder);
      line->SetFont("Open Sans");
      line->SetLineHeightPercent(0.1);
      line->SetTextColor(colour);
      look->Text.push_back(line);
    };
    switch (c.drawn) {
      case Drawn::Nothing: break;
      case Drawn::WhiteBarBlackText:
        look->ShowBar = true;
        look->BarColor = plat::Color(0x00FFFFFFu);
        text(plat::Color(0x000000u));
        break;
      case Drawn::TealLogo: {
        auto logo = plat::Picture::Create(40, 20);
        logo->Fill(teal);
        ShowCentred(*look, logo);
        break;
      }
      case Drawn::TealBar:
        look->ShowBar = true;
        look->BarColor = teal;
        break;
      case Drawn::TealText: text(teal); break;
    }
    const auto read = BrandedFile(original, look);
    ASSERT_TRUE(read.picture) << read.errorMessage.toStdString();
    EXPECT_EQ(read.picture->Width(), 600);
    EXPECT_EQ(read.colorSpace, c.grey ? plat::JpegColorSpace::Gray : plat::JpegColorSpace::Rgb);
    // With a neutral look the file stays in one channel and keeps the photograph's own profile. A
    // grey profile cannot describe colour, so once the look adds teal the file is RGB in the
    // working profile.
    EXPECT_EQ(read.iccProfile, c.grey ? own : plat::ColorProfile::Working()->Bytes());
    if (c.teal.X >= 0) {
      const plat::Color shown = read.picture->Pixel(c.teal.X, c.teal.Y);
      // Three levels of tolerance per channel leave room for JPEG loss and profile conversion.
      EXPECT_NEAR(shown.Red(), teal.Red(), 3);
      EXPECT_NEAR(shown.Green(), teal.Green(), 3);
      EXPECT_NEAR(shown.Blue(), teal.Blue(), 3);
    }
  }
}

TEST_F(BatchRun, ALogoCarryingAProfileKeepsItsColoursInTheFile) {
  const QByteArray adobe = [] {
    QFile in("/usr/share/color/icc/colord/AdobeRGB1998.icc");
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }();
  if (adobe.isEmpty()) GTEST_SKIP() << "AdobeRGB1998.icc is not installed";
  const fs::path folder = testsupport::FreshFolder("adobe-logo");
  // An orange as Adobe RGB files hold it, one sRGB can show too: a colour outside sRGB would
  // be clipped by the working space whatever the logo's conversion.
  const plat::Color orange = plat::Color::RGB(200, 120, 60);
  plat::JpegWriteOptions tagged;
  tagged.quality = 100;
  tagged.iccProfile = adobe;
  const auto writeJpeg = [&](const fs::path& file, plat::Color colour, int width, int height) {
    const QByteArray bytes = plat::JpegCodec::Encode(*imagingtest::Solid(width, height, colour),
                                                     tagged);
    std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
    return file;
  };
  const fs::path photograph = writeJpeg(folder / "adobe.jpg", plat::Color::RGB(90, 90, 90), 120, 80);
  const fs::path png = folder / "logo.png";
  {
    QImage logo(40, 20, QImage::Format_RGB32);
    // The numbers are filled in as they stand, and setting the colour space only tags them without
    // converting, so the PNG holds the same Adobe RGB values as the JPEG logo.
    logo.fill(QColor(orange.Red(), orange.Green(), orange.Blue()));
    logo.setColorSpace(QColorSpace::fromIccProfile(adobe));
    ASSERT_TRUE(logo.save(exporttest::Path(png), "PNG"));
  }
  // One PNG and one JPEG with the same colour, so the profile has to survive the import of either
  // format.
  const fs::path files[] = {png, writeJpeg(folder / "logo.jpg", orange, 40, 20)};
  const LookHooks hooks;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    // Read as the logo picker's import reads a chosen file.
    const SMLogoBox::LogoFile logo = SMLogoBox::ReadLogoFile(file);
    ASSERT_TRUE(logo.Picture);
    auto look = PersistentObject::New<StampraLook>();
    ShowCentred(*look, logo.Picture);
    const auto read = BrandedFile(photograph, look);
    ASSERT_TRUE(read.picture) << read.errorMessage.toStdString();
    EXPECT_EQ(read.iccProfile, adobe);
    const plat::Color shown = read.picture->Pixel(300, 200);
    // Photograph and logo share the Adobe RGB profile, so the logo's numbers should arrive
    // unchanged. Had its profile been ignored and the numbers taken as sRGB, the conversion would
    // bring red down from 200 to about 180, far outside the tolerance.
    EXPECT_NEAR(shown.Red(), orange.Red(), 3);
    EXPECT_NEAR(shown.Green(), orange.Green(), 3);
    EXPECT_NEAR(shown.Blue(), orange.Blue(), 3);
  }
}

// Branded pictures drawn from real originals, as the application draws them.
struct BatchFromOriginals : BatchRun {
  void SetUp() override {
    BatchRun::SetUp();
    // Comes after the base set-up, which resets and recreates the project manager; the tear-down
    // goes the opposite way and clears the link before the manager is reset.
    ProjectManager::LinkImages();
  }
  void TearDown() override {
    Image::SetProjectLink({});
    BatchRun::TearDown();
  }
  // Eight pages from the test photographs, one of them twice, in two sizes.
  void Pages() {
    const char* const photos[] = {"landscape_1.jpg", "portrait_1.jpg", "landscape_2.jpg",
                                  "landscape_1.jpg", "portrait_2.jpg", "landscape_3.jpg",
                                  "landscape_4.jpg", "portrait_3.jpg"};
    int n = 0;
    for (const char* photo : photos) {
      const bool portrait = std::string(photo).rfind("portrait", 0) == 0;
      auto image = mImages.Add(portrait ? 450 : 600, portrait ? 600 : 450,
                               plat::Color(0x00808080), "P" + std::to_string(n++) + ".jpg");
      image->SetFolderPath(fs::canonical(testsupport::Photo(photo)).string());
      // Appends to the current run's pages, so a second call needs a new run or the pages would
      // double.
      mRun->ExportPages.push_back(StampraPage::Create(std::make_shared<Guid>(), image));
    }
    mRun->ExportSizes = {Size("public.jpeg", 300, 85), Size("public.png", 120)};
  }
  std::map<std::string, QByteArray> Files() const {
    std::map<std::string, QByteArray> files;
    for (const auto& entry : fs::recursive_directory_iterator(mFolder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      // Keys are relative to the export folder, for example "jpg-85-300px/P0.jpg", so the results
      // of two runs can be compared whole.
      files[fs::relative(entry.path(), mFolder).string()] = QByteArray::fromStdString(bytes);
    }
    return files;
  }
};

TEST_F(BatchFromOriginals, AGreyPhotographHoldingEveryLevelStaysGreyUnderANeutralLook) {
  EXPORT_REQUIRE_TOOL("convert");
  const char* const kGrey = "/usr/share/color/icc/Gray.icc";
  if (!fs::exists(kGrey)) GTEST_SKIP() << kGrey << " is not installed";
  // Black to white down the picture, every level in it: decoded into the working space,
  // a few levels of this linear grey come out a step apart in one channel.
  const fs::path original = testsupport::FreshFolder("grey-levels") / "levels.jpg";
  bool made = false;
  exporttest::RunTool("convert",
                      {"-size", "384x256", "gradient:black-white", "-colorspace", "Gray",
                       "-profile", kGrey, "-quality", "100", exporttest::Path(original)},
                      &made);
  ASSERT_TRUE(made);
  plat::JpegReadOptions header;
  header.decodePixels = false;
  const QByteArray own = plat::JpegCodec::Read(exporttest::Path(original), header).iccProfile;
  ASSERT_FALSE(own.isEmpty());
  const LookHooks hooks;
  auto plain = PersistentObject::New<StampraLook>();
  auto whiteBar = PersistentObject::New<StampraLook>();
  whiteBar->ShowBar = true;
  whiteBar->BarColor = plat::Color(0x00FFFFFFu);
  for (const auto& look : {plain, whiteBar}) {
    SCOPED_TRACE(look->ShowBar ? "a white bar" : "nothing drawn over it");
    const auto read = BrandedFile(original, look);
    ASSERT_TRUE(read.picture) << read.errorMessage.toStdString();
    EXPECT_EQ(read.colorSpace, plat::JpegColorSpace::Gray);
    EXPECT_EQ(read.iccProfile, own);
  }
}

TEST_F(BatchFromOriginals, TheReadAheadWritesTheSameBytesAsOneDecodeAfterAnother) {
  std::map<std::string, QByteArray> written[2];
  for (const int ahead : {0, BatchExportTimer::kItemsAhead}) {
    SCOPED_TRACE(ahead);
    mNotices.clear();
    mFinished = 0;
    // A fresh fixture for each setting, on top of the set-up the test framework has already done.
    // Its folder has the same name each time, so Files must be read before the next pass replaces
    // it.
    SetUp();
    Pages();
    mRun->ItemsAhead = ahead;
    RunToEnd();
    EXPECT_EQ(1, mFinished);
    EXPECT_TRUE(mRun->Summary().Complete()) << mRun->Summary().Text();
    written[ahead > 0] = Files();
    TearDown();
  }
  ASSERT_EQ(written[0].size(), 16u);
  // Compared as a plain truth value, so that a mismatch does not print the contents of sixteen
  // image files.
  EXPECT_TRUE(written[0] == written[1]);
  // Drawn from the originals, not from the grey stand-ins.
  const QImage first = QImage::fromData(written[0].at("jpg-85-300px/P0.jpg"));
  EXPECT_NE(first.pixel(150, 100), first.pixel(10, 10));
}

TEST_F(BatchFromOriginals, AnItemThatFailsLeavesNoDecodeQueuedBehindIt) {
  Pages();
  // A broken link where the JPEG size's folder should go: it cannot be made, so those
  // items fail after being learned and before being drawn.
  fs::create_symlink(mFolder / "gone", mFolder / mRun->ExportSizes[0]->SubDirName());
  std::vector<std::size_t> queued;
  // Takes the place of the fixture's handler, so it has to collect the notices itself. It also
  // records the queue length at each notice, which shows whether a failed item left its decode
  // waiting while the run was still going, not just at the end.
  mRun->UpdateUI.Bind([&](ExportWindowRun&, const Notice& n) {
    mNotices.push_back(n);
    queued.push_back(mRun->ReadAhead().Queued().size());
  });
  RunToEnd();
  ASSERT_EQ(mNotices.size(), 16u);
  for (std::size_t i = 0; i < mNotices.size(); ++i) {
    EXPECT_EQ(mNotices[i].Error, i % 2 == 0) << i;
    // Only the items still ahead wait: one original each, at most the items read ahead.
    EXPECT_LE(queued[i], static_cast<std::size_t>(BatchExportTimer::kItemsAhead)) << i;
  }
  EXPECT_TRUE(mRun->ReadAhead().Queued().empty());
}

TEST_F(BatchFromOriginals, ARunEndedMidwayLeavesOnlyWholeFilesAndNoDecodeBehind) {
  Pages();
  mRun->StartRepeating(15);
  for (int tick = 0; tick < 3; ++tick) mClock->Advance(15);
  // Three ticks must have finished something but not all sixteen items, otherwise the run would
  // not be interrupted midway and the checks below would prove nothing.
  const std::size_t notices = mNotices.size();
  ASSERT_GT(notices, 0u);
  ASSERT_LT(notices, 16u);
  // The window that owns the run goes: the decodes ahead are abandoned or waited for.
  mRun.reset();
  // Any timer that outlived the run would fire during this stretch. As many files as notices then
  // means that nothing was written after the run was destroyed and no unreported file was left.
  mClock->Advance(1000);
  const auto files = Files();
  EXPECT_EQ(files.size(), notices);
  for (const auto& [name, bytes] : files) {
    // No temporary file of a write cut short.
    EXPECT_NE(fs::path(name).filename().string().rfind(".korvo-", 0), 0u) << name;
    EXPECT_FALSE(QImage::fromData(bytes).isNull()) << name;
  }
  mRun = std::make_unique<BatchExportTimer>();  // for the fixture's tear-down
}

}  // namespace
