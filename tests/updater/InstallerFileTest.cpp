// The installer's file: its name, its private folder and modes, its digest as it grows,
// and what is left behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "updater/InstallerFile.h"

namespace fs = std::filesystem;

namespace {

TEST(InstallerFileTest, TheExtensionIsTheAddressesOwn) {
  struct Case {
    const char* url;
    const char* extension;
  };
  const Case cases[] = {
      {"https://h/files/korvo-2.0.deb", ".deb"},
      {"https://h/files/korvo.AppImage?token=1.exe", ".AppImage"},
      {"https://h/files/korvo.tar.gz", ".gz"},
      {"https://h/files/korvo", ""},
      {"https://h/files/", ""},
      {"https://h/files/.hidden", ""},
      {"https://h/files/korvo.d%24b", ""},  // not letters and digits only
      {"https://h/files/korvo.thisistoolongforanextension", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(InstallerFile::Extension(c.url), c.extension) << c.url;
}

TEST(InstallerFileTest, TheFirstFreeNameIsTaken) {
  const fs::path folder = testsupport::FreshFolder("names");
  const std::string url = "https://h/korvo.exe";
  EXPECT_EQ(InstallerFile::FreeName(folder, url), folder / "install.exe");
  std::ofstream(folder / "install.exe") << "x";
  std::ofstream(folder / "install1.exe") << "x";
  EXPECT_EQ(InstallerFile::FreeName(folder, url), folder / "install2.exe");
  // A dangling link counts as taken too.
  fs::create_symlink(folder / "nowhere", folder / "install2.exe");
  EXPECT_EQ(InstallerFile::FreeName(folder, url), folder / "install3.exe");
}

TEST(InstallerFileTest, WritesPrivatelyAndDigestsAsItGoes) {
  const fs::path root = testsupport::FreshFolder("root") / "not-yet";
  fs::path written;
  {
    InstallerFile file;
    ASSERT_TRUE(file.Create(root, "https://h/k.deb"));
    written = file.Path();
    EXPECT_EQ(written.filename(), "install.deb");
    EXPECT_EQ(written.parent_path().parent_path(), root);
    EXPECT_EQ(fs::status(written.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(written).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(file.Append("The quick brown fox "));
    ASSERT_TRUE(file.Append("jumps over the lazy dog"));
    EXPECT_EQ(file.Bytes(), 43);
    EXPECT_EQ(file.Md5Hex(), "9e107d9d372bb6826bd81d3542a419d6");
    ASSERT_TRUE(file.Finish());
    EXPECT_EQ(testsupport::ReadFile(written), "The quick brown fox jumps over the lazy dog");
  }
  EXPECT_FALSE(fs::exists(written.parent_path())) << "not kept: the folder goes";

  auto kept = std::make_unique<InstallerFile>();
  ASSERT_TRUE(kept->Create(root, "https://h/k.deb"));
  EXPECT_EQ(kept->Md5Hex(), "d41d8cd98f00b204e9800998ecf8427e");
  ASSERT_TRUE(kept->Finish());
  kept->Keep();
  written = kept->Path();
  kept.reset();
  EXPECT_TRUE(fs::exists(written));
}

TEST(InstallerFileTest, ARootThatCannotBeMadeFails) {
  const fs::path blocker = testsupport::FreshFolder("blocked") / "file";
  std::ofstream(blocker) << "x";
  InstallerFile file;
  EXPECT_FALSE(file.Create(blocker / "sub", "https://h/k.deb"));
  EXPECT_FALSE(file.Append("x"));
}

}  // namespace
