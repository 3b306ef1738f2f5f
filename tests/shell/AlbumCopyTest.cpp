#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "common/TestSupport.h"
#include "shell/AlbumFileActions.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kResync = "\n\nPlease ReSync and Update image paths to correct this";

class AlbumCopyTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    root = testsupport::FreshFolder("album-copy");
    WriteFile(root / "a" / "same.jpg", "first");
    WriteFile(root / "b" / "same.jpg", "second");
    WriteFile(root / "a" / "other.jpg", "other");
    projects->album = true;
    projects->albumName = "Album 1";
  }

  // Runs Export Images In Album over the paths into a fresh folder named Out; returns
  // the message it ended with.
  std::string Export(const std::vector<fs::path>& paths, const std::string& blockedName = {}) {
    const fs::path out = testsupport::FreshFolder("album-copy-out") / "Out";
    fs::create_directories(out);
    // A folder where a copy must land makes that copy fail.
    if (!blockedName.empty()) fs::create_directories(out / blockedName / "inside");
    std::vector<std::string> texts;
    for (const auto& path : paths) texts.push_back(path.string());
    projects->albumStats["FolderPath"] = texts;
    dialogs->ChooseNext(out);
    AlbumFileActions::ExportImagesInAlbum();
    return messages->Texts().empty() ? std::string() : messages->Texts().back();
  }

  fs::path root;
};

}  // namespace

// A skipped file is named with its reason; the re-sync advice comes only with missing
// files, the one case re-syncing mends.
TEST_F(AlbumCopyTest, FilesNotCopiedAreNamedWithTheirReason) {
  const std::string sameName =
      (root / "b" / "same.jpg").string() + ": another image of the same name was copied already";
  const std::string head = " images from album 'Album 1' copied to Out";
  struct Case {
    std::vector<fs::path> paths;
    std::string message;
  };
  const Case cases[] = {
      {{root / "a" / "same.jpg", root / "b" / "same.jpg"},
       "1 out of 2" + head + "\n\nNot copied:\n" + sameName},
      {{root / "a" / "same.jpg", root / "gone.jpg", root / "b" / "same.jpg"},
       "1 out of 3" + head + "\n\nNot copied:\n" + sameName + kResync},
      {{root / "a" / "other.jpg", root / "gone.jpg"}, "1 out of 2" + head + kResync},
  };
  for (const auto& c : cases) EXPECT_EQ(Export(c.paths), c.message);
}

TEST_F(AlbumCopyTest, FailedCopyIsNamedWithoutTheResyncAdvice) {
  const std::string message =
      Export({root / "a" / "same.jpg", root / "a" / "other.jpg"}, "other.jpg");
  EXPECT_TRUE(
      message.starts_with("1 out of 2 images from album 'Album 1' copied to Out\n\nNot copied:\n" +
                          (root / "a" / "other.jpg").string() + ": the copy failed: "))
      << message;
  EXPECT_EQ(message.find("ReSync"), std::string::npos) << message;
}
