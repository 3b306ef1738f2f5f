// A writer that cannot finish its file says so, logs why, and leaves nothing under the
// target's name: not a partial file, not a fallback written some other way, and an
// earlier file there stays as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "ImagingFixtures.h"
#include "WriterFixtures.h"
#include "common/TestSupport.h"
#include "export/JpgExporter.h"
#include "export/PngExporter.h"
#include "images/ImageHelper.h"
#include "platform/FolderItem.h"

namespace fs = std::filesystem;

namespace {

// Planted at the target before a save, so an overwritten, shortened or deleted file is noticed.
constexpr const char* kEarlier = "an earlier export";

std::unique_ptr<IExporter> Jpg(const QByteArray& profile) {
  auto writer = std::make_unique<JpgExporter>();
  writer->ColorProfile = profile;
  return writer;
}

// Order matters: `from` is the source of the conversion and `to` its destination. Display to grey
// is the pair that has no transform.
std::unique_ptr<IExporter> Png(const QByteArray& from, const QByteArray& to) {
  auto writer = std::make_unique<PngExporter>();
  writer->OldColorProfile = from;
  writer->ColorProfile = to;
  return writer;
}

// Each case fails at a different point: opening the file, encoding, a null picture, or building
// the colour transform. The outcome must be the same for all: false, an untouched folder and one
// logged error.
TEST(WriterFailureTest, NothingIsLeftUnderTheTargetAndTheFailureIsLogged) {
  const QByteArray display = ImageHelper::GetDisplayProfile();
  const QByteArray grey = exporttest::GreyProfile();
  // `sender` is the name the log line must carry after "ERROR: ". A JPEG holds its width in 16
  // bits, at most 65535, so 70000 cannot be written.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<IExporter>()> writer;
    const char* sender;
    const char* file;
    bool folderMissing;
    plat::PicturePtr picture;
  } cases[] = {
      {"JPEG into a missing folder", [&] { return Jpg(display); }, "JpgExporter", "a.jpg", true,
       imagingtest::Quarters(16, 16)},
      {"JPEG the encoder refuses (too wide)", [&] { return Jpg(display); }, "JpgExporter", "a.jpg",
       false, imagingtest::Solid(70000, 1, plat::Color::RGB(10, 20, 30))},
      {"JPEG without a picture", [&] { return Jpg(display); }, "JpgExporter", "a.jpg", false,
       nullptr},
      {"PNG into a missing folder", [&] { return Png({}, display); }, "PngExporter", "a.png", true,
       imagingtest::Quarters(16, 16)},
      {"PNG whose conversion has no transform", [&] { return Png(display, grey); }, "PngExporter",
       "a.png", false, imagingtest::Quarters(16, 16)},
      {"PNG the encoder refuses (too wide)", [&] { return Png({}, display); }, "PngExporter",
       "a.png", false, imagingtest::Solid(1'000'001, 1, plat::Color::RGB(10, 20, 30))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = testsupport::FreshFolder("fail");
    // "gone" is not created, and the writer may not create it either: the parent folder must still
    // be empty afterwards.
    const fs::path target = (c.folderMissing ? folder / "gone" : folder) / c.file;
    if (!c.folderMissing) std::ofstream(target, std::ios::binary) << kEarlier;
    // Marked right before the save, so lines from earlier cases are not counted.
    const exporttest::LogMark mark;

    EXPECT_FALSE(c.writer()->SaveFile(plat::FolderItem(target), c.picture, 300));

    if (c.folderMissing) {
      EXPECT_TRUE(exporttest::Entries(folder).empty());
    } else {
      // The earlier file must be the sole entry, so a temporary file left beside it fails too.
      EXPECT_EQ(exporttest::Entries(folder), std::vector<std::string>{c.file});
      EXPECT_EQ(testsupport::ReadFile(target), kEarlier);
    }
    const auto lines = mark.Since();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("ERROR: ") + c.sender + " | "), std::string::npos)
        << lines[0];
    // The full path has to be in the message, so the log tells which file failed.
    EXPECT_NE(lines[0].find(target.string()), std::string::npos) << lines[0];
  }
}

}  // namespace
