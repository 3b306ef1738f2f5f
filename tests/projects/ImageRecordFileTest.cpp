// The image record against real photographs in a project: which picture it hands out for a
// size, the shared proxy count and its cap, the derived sizes, the file checks, the
// re-import from a file and the metadata blocks.
#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "LifecycleFixture.h"
#include "common/DamagedPng.h"
#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "images/Image.h"
#include "images/ImageHelper.h"
#include "images/OriginalsPrefetch.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPhotos = fs::path(KORVO_TESTDATA_DIR) / "photos";

}  // namespace

class ImageRecordFileTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    Image::SetProjectLink({
        [] { return ProjectManager::Instance()->CurrentProject() != nullptr; },
        [] { return ProjectManager::Instance()->UseFullResolutionImages; },
        [] { ProjectManager::Instance()->FlushProxies(); },
    });
    ASSERT_TRUE(Manager().AddProject("Alpha"));
    mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
  }
  void TearDown() override {
    Image::SetProjectLink({});
    LifecycleFixture::TearDown();
  }

  // A copy of a test photograph in the test's folder.
  fs::path Photo(const std::string& name, const std::string& as = {}) {
    const fs::path copy = Folder() / (as.empty() ? name : as);
    fs::copy_file(kPhotos / name, copy, fs::copy_options::overwrite_existing);
    return copy;
  }
  // The photograph imported and saved, as the import window does it.
  ImagePtr Imported(const fs::path& file) {
    const auto read = ImageHelper::ImportPictureToImageMBS(plat::FolderItem(file), true, {}, true);
    if (!read) return nullptr;
    auto image = Image::FromImported(*read);
    image->Save();
    return image;
  }
  // The saved record as a project reads it: its id alone, no pictures in memory.
  static ImagePtr Reread(const ImagePtr& image) { return PersistentObject::New<Image>(image->Id); }
  // Lines the image records logged since the test began.
  std::vector<std::string> ImageLog() const {
    std::vector<std::string> out;
    const auto lines = testsupport::ReadLines(Debug::AppLog());
    const std::string marker = "Image | ";
    for (size_t i = mLogStart; i < lines.size(); ++i)
      if (auto at = lines[i].find(marker); at != std::string::npos)
        out.push_back(lines[i].substr(at + marker.size()));
    return out;
  }
  static void Touch(const fs::path& file, std::chrono::seconds later) {
    fs::last_write_time(file, fs::last_write_time(file) + later);
  }

  size_t mLogStart = 0;
};

// ---- pictures

TEST_F(ImageRecordFileTest, ThePictureForASizeIsTheThumbnailUntilItIsTooSmall) {
  const ImagePtr stored = Imported(Photo("Canon_40D.jpg"));
  ASSERT_NE(stored, nullptr);
  const PicturePtr storedThumb = stored->Thumb();
  const int tw = storedThumb->Width(), th = storedThumb->Height();
  ASSERT_EQ(th, Image::kThumbSide);

  const ImagePtr image = Reread(stored);
  struct Case {
    int width, height;
    bool thumb;
  } cases[] = {
      {tw - 25, th - 50, true},  // well inside
      {tw, th, true},            // both sides equal still fit
      {tw + 1, th - 50, false},  // one side too wide: the proxy is loaded
      {10, 10, false},           // once the proxy is in memory, it serves every size
  };
  for (const Case& c : cases) {
    const PicturePtr picture = image->Picture(c.width, c.height);
    ASSERT_NE(picture, nullptr) << c.width << "x" << c.height;
    EXPECT_EQ(picture == image->Thumb(), c.thumb) << c.width << "x" << c.height;
    EXPECT_EQ(image->Proxy() != nullptr, !c.thumb) << c.width << "x" << c.height;
  }
  EXPECT_EQ(image->Proxy()->Width(), stored->Proxy()->Width());
}

// A stored picture of a row that is damaged, or claims a size its use never makes, is
// refused: one past its use's sides when it is read, one that passes every check when it
// fails to decode. Nothing of the size it claims is made, the row's other picture serves
// in its place, the damage is logged once with the row, whether it is found on reading or
// on drawing, and the project's other images load as ever.
TEST_F(ImageRecordFileTest, ADamagedStoredPictureIsRefusedAndTheRowsOtherPictureServes) {
  using testsupport::PixelData;
  using testsupport::UndecodablePng;
  struct Case {
    const char* what;
    std::string column;
    QByteArray bytes;
    bool refusedOnRead;  // else when first drawn
  } cases[] = {
      {"a thumbnail claiming 14000 x 14000", "Thumb", UndecodablePng(14'000, 14'000), true},
      {"a thumbnail that does not decode", "Thumb", UndecodablePng(525, 350), false},
      {"a proxy longer than a proxy is made", "Proxy", plat::Picture(2000, 1000).ToPng(), true},
      {"a proxy claiming 14000 x 14000", "Proxy", UndecodablePng(14'000, 14'000), true},
      {"a proxy that does not decode", "Proxy", UndecodablePng(1500, 1000, PixelData::CutShort),
       false},
  };
  const ProjectPtr alpha = Manager().CurrentProject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ImagePtr damaged = Imported(Photo("Canon_40D.jpg", std::string(c.what) + ".jpg"));
    const ImagePtr sound = Imported(Photo("Canon_PowerShot_S40.jpg"));
    ASSERT_TRUE(damaged && sound);
    const std::string id = damaged->Id->GuidString();
    Exec(FileOf("Alpha"), "UPDATE Images SET " + c.column + " = X'" +
                              c.bytes.toHex().toStdString() + "' WHERE Id = '" + id + "'");
    ASSERT_TRUE(Manager().AddProject(std::string("Other ") + c.what));
    ASSERT_TRUE(Manager().LoadProject(alpha));
    ImagePtr image, other;
    for (const ImagePtr& i : Manager().Images) {
      if (*i->Id == *damaged->Id) image = i;
      if (*i->Id == *sound->Id) other = i;
    }
    ASSERT_TRUE(image && other);

    // Small enough for the thumbnail, else larger than it: the damaged picture is asked for.
    const bool thumb = c.column == "Thumb";
    const PicturePtr picture = thumb ? image->Picture(10, 10) : image->Picture(2000, 2000);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->HasPixels());
    EXPECT_EQ(picture, thumb ? image->Proxy() : image->Thumb());
    EXPECT_LE(picture->Width(), ImageHelper::kProxySize);
    const PicturePtr refused = thumb ? image->Thumb() : image->Proxy();
    if (c.refusedOnRead) {
      EXPECT_EQ(refused, nullptr);
    } else {
      ASSERT_TRUE(refused);
      EXPECT_FALSE(refused->HasPixels());
      EXPECT_EQ(refused->Width(), 0);
      EXPECT_EQ(std::as_const(*refused).Image().sizeInBytes(), 0);
    }
    image->Picture(10, 10);  // drawn again: logged no more
    const std::string line = "The stored picture in column " + c.column + " of Images row " + id +
                             " is damaged and shows as none";
    const std::vector<std::string> log = ImageLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1);

    ASSERT_TRUE(other->Thumb());
    EXPECT_TRUE(other->Thumb()->HasPixels());
    EXPECT_TRUE(other->ProxyPicture()->HasPixels());
    EXPECT_NE(other->ProxyPicture(), other->Thumb());
  }
}

TEST_F(ImageRecordFileTest, WhileExportingThePictureIsTheFileAtTheDrawnSizeAndIsNotKept) {
  const fs::path file = Photo("Canon_40D.jpg");
  const ImagePtr image = Reread(Imported(file));
  ASSERT_EQ(image->OriginalWidth(), 100);
  ASSERT_EQ(image->OriginalHeight(), 68);
  Manager().UseFullResolutionImages = true;
  struct Case {
    int width, height;               // asked for
    int pictureWidth, pictureHeight;  // covering it, never below a quarter of the file
  } cases[] = {{100, 68, 100, 68}, {200, 10, 100, 68}, {60, 20, 60, 41}, {10, 10, 25, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const PicturePtr picture = image->Picture(c.width, c.height);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.pictureWidth);
    EXPECT_EQ(picture->Height(), c.pictureHeight);
  }
  EXPECT_EQ(image->Proxy(), nullptr);

  fs::remove(file);
  EXPECT_EQ(image->Picture(10, 10), nullptr);
}

// A read-ahead decode answers only where a decode of its own would: a path the file checks
// refuse gives no picture, read ahead or not.
TEST_F(ImageRecordFileTest, AnOriginalReadAheadIsRefusedWhereTheFileChecksRefuseItsPath) {
  fs::create_directory(Folder() / "sub");
  const fs::path file = Photo("Canon_40D.jpg");
  const ImagePtr image = Reread(Imported(Folder() / "sub" / ".." / "Canon_40D.jpg"));
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(fs::exists(image->FolderPath()));
  Manager().UseFullResolutionImages = true;
  OriginalsPrefetch prefetch;
  prefetch.Learn([&] { image->Picture(50, 34); });
  PicturePtr drawn = plat::Picture::Create(1, 1);
  prefetch.Draw([&] {
    drawn = image->Picture(50, 34);
    return nullptr;
  });
  EXPECT_EQ(drawn, nullptr);
}

TEST_F(ImageRecordFileTest, TheProxyCountCountsOnlyChanges) {
  const std::int32_t start = Image::ProxyCount();
  Image image;
  image.SetProxy(nullptr);
  EXPECT_EQ(Image::ProxyCount(), start);
  image.SetProxy(plat::Picture::Create(4, 4));
  image.SetProxy(plat::Picture::Create(5, 5));
  EXPECT_EQ(Image::ProxyCount(), start + 1);
  Image::SetProxyCount(-1);
  EXPECT_EQ(Image::ProxyCount(), start + 1);
  image.FlushProxy();
  EXPECT_EQ(Image::ProxyCount(), start);
}

TEST_F(ImageRecordFileTest, PastTheCapALoadFirstDropsTheProjectsProxies) {
  const ImagePtr stored = Imported(Photo("Canon_PowerShot_S40.jpg"));
  struct Case {
    std::int32_t counted;
    bool flushed;
  } cases[] = {{Image::kMaxProxies, false}, {Image::kMaxProxies + 1, true}};
  for (const Case& c : cases) {
    const ImagePtr other = Image::FromPicture(plat::Picture::Create(40, 30), "other.jpg",
                                              "/photos/other.jpg", std::nullopt);
    other->ExifData = "exif";
    Manager().Images = {other};
    const ImagePtr image = Reread(stored);
    Image::SetProxyCount(c.counted);
    ASSERT_NE(image->ProxyPicture(), nullptr);
    EXPECT_NE(image->Proxy(), nullptr) << c.counted;
    EXPECT_EQ(other->Proxy() == nullptr, c.flushed) << c.counted;
    EXPECT_EQ(other->ExifData.isEmpty(), c.flushed) << c.counted;
    Manager().Images.clear();
  }
  Image::SetProxyCount(0);
}

TEST_F(ImageRecordFileTest, WithoutAProjectTheProxyIsTheThumbnail) {
  const ImagePtr image = Reread(Imported(Photo("Canon_PowerShot_S40.jpg")));
  const PicturePtr thumb = image->Thumb();
  Image::SetProjectLink({});
  const std::int32_t start = Image::ProxyCount();
  EXPECT_EQ(image->ProxyPicture(), thumb);
  EXPECT_EQ(Image::ProxyCount(), start);
}

TEST_F(ImageRecordFileTest, DerivedSizesFallBackToTheProxyThenTheThumbnail) {
  Image image;
  image.SetThumb(plat::Picture::Create(350, 525));
  EXPECT_EQ(image.Height(), 525);
  image.SetProxy(plat::Picture::Create(1000, 1500));
  EXPECT_EQ(image.Height(), 1500);
  EXPECT_EQ(image.Width(), 1000);
  image.SetOriginalHeight(3000);
  EXPECT_EQ(image.Height(), 3000);
  EXPECT_EQ(Image().Width(), 0);
}

// ---- the file

TEST_F(ImageRecordFileTest, FileCurrentLogsEachDoubtfulAnswerOnce) {
  const fs::path file = Photo("Canon_PowerShot_S40.jpg");
  const ImagePtr image = Imported(file);
  ASSERT_NE(image, nullptr);

  EXPECT_TRUE(image->FileExists());
  EXPECT_TRUE(image->FileCurrent());
  EXPECT_TRUE(ImageLog().empty());

  Touch(file, std::chrono::hours(50));
  EXPECT_FALSE(image->FileCurrent());
  EXPECT_FALSE(image->FileCurrent());
  auto log = ImageLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log[0], ::testing::StartsWith("File Canon_PowerShot_S40.jpg not current: Imported "));
  EXPECT_THAT(log[0], ::testing::HasSubstr(", modified "));

  // Back to the imported date and away again: a new change, told again.
  Touch(file, -std::chrono::hours(50));
  EXPECT_TRUE(image->FileCurrent());
  Touch(file, std::chrono::hours(50));
  EXPECT_FALSE(image->FileCurrent());
  EXPECT_EQ(ImageLog().size(), 2u);

  Image undated;
  undated.SetFileName("undated.jpg");
  undated.SetFolderPath(file.string());
  EXPECT_FALSE(undated.FileCurrent());
  EXPECT_FALSE(undated.FileCurrent());
  log = ImageLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "File undated.jpg has no LastModified date, assumed not current.");

  fs::remove(file);
  EXPECT_FALSE(image->FileExists());
  EXPECT_FALSE(image->FileCurrent());
  EXPECT_EQ(ImageLog().size(), 3u);
}

TEST_F(ImageRecordFileTest, FileChecksRejectUnusablePaths) {
  for (const std::string& path : {std::string(), (Folder() / "gone.jpg").string()}) {
    Image image;
    image.SetFolderPath(path);
    EXPECT_FALSE(image.FileExists()) << path;
    EXPECT_FALSE(image.FileCurrent()) << path;
  }
}

TEST_F(ImageRecordFileTest, UpdateFromFileTakesTheNewFileInUnderTheSameId) {
  const ImagePtr image = Imported(Photo("Canon_PowerShot_S40.jpg"));
  const fs::path replacement = Photo("Canon_40D.jpg", "edited copy (1).jpg");
  const std::int32_t start = Image::ProxyCount();

  ASSERT_TRUE(image->UpdateFromFile(plat::FolderItem(replacement)));
  EXPECT_EQ(image->FileName(), "edited copy (1).jpg");
  EXPECT_EQ(image->FolderPath(), replacement.string());
  EXPECT_EQ(image->Proxy(), nullptr);
  EXPECT_EQ(Image::ProxyCount(), start - 1);
  EXPECT_TRUE(image->FileCurrent());

  // The row holds the new file too.
  const ImagePtr reread = Reread(image);
  EXPECT_EQ(reread->FolderPath(), replacement.string());
  EXPECT_EQ(reread->OriginalWidth(), image->OriginalWidth());
  EXPECT_EQ(reread->Thumb()->Width(), image->Thumb()->Width());
}

TEST_F(ImageRecordFileTest, UpdateFromAFileThatDoesNotDecodeChangesNothing) {
  const ImagePtr image = Imported(Photo("Canon_PowerShot_S40.jpg"));
  const fs::path text = Folder() / "notes.jpg";
  std::ofstream(text) << "not a picture";
  const PicturePtr thumb = image->Thumb();
  const auto before = std::make_tuple(image->FileName(), image->FolderPath(),
                                      image->OriginalWidth(), image->LastModified());

  for (const fs::path& file : {text, Folder() / "missing.jpg"}) {
    EXPECT_FALSE(image->UpdateFromFile(plat::FolderItem(file))) << file;
    EXPECT_EQ(image->Thumb(), thumb);
    EXPECT_EQ(std::make_tuple(image->FileName(), image->FolderPath(), image->OriginalWidth(),
                              image->LastModified()),
              before);
  }
}

// ---- metadata

TEST_F(ImageRecordFileTest, MetadataBlocksComeFromTheFileOnDemand) {
  struct Case {
    std::string photo;
    bool exif, xmp, profile;
  } cases[] = {
      {"Canon_40D.jpg", true, false, true},
      {"Canon_PowerShot_S40.jpg", true, false, false},
      {"BlueSquare.jpg", true, true, true},
  };
  for (const Case& c : cases) {
    Image image;
    image.SetFolderPath(Photo(c.photo).string());
    EXPECT_EQ(!image.GetExifData().isEmpty(), c.exif) << c.photo;
    EXPECT_EQ(!image.GetXMPData().isEmpty(), c.xmp) << c.photo;
    EXPECT_EQ(!image.GetColorProfile().isEmpty(), c.profile) << c.photo;
    image.UnloadMetaData();
    EXPECT_TRUE(image.ExifData.isEmpty() && image.XMPData.isEmpty() && image.ProfileData.isEmpty());
  }
}
