/*
 * Checks how backup names are built, and that a copy either replaces its target completely or
 * leaves it untouched with a reason given. The copy tests work on real files in a scratch folder
 * and count its entries afterwards, which is how a forgotten temporary file would show.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/TestSupport.h"
#include "foundation/SafeCopy.h"

namespace fs = std::filesystem;

namespace {

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the caller goes on. An existing file is emptied first.
void Put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Counts folders as well as files, but does not look inside them.
size_t FilesIn(const fs::path& folder) {
  return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SafeCopy, BackupNamesDropTheFirstExtensionAndAddTheTag) {
  // One extension goes and one comes back: Old.ksd.ksd keeps its inner .ksd, and a name without an
  // extension still gains one.
  const struct {
    const char* file;
    const char* extension;
    const char* tag;
    const char* name;
  } cases[] = {
      {"/data/KSAppData.ksa", ".ksa", "v3", "Backup_KSAppData_v3.ksa"},
      {"/data/KSAppData.ksa", ".ksa", "Manual", "Backup_KSAppData_Manual.ksa"},
      {"/p/Wedding.ksd", ".ksd", "v7", "Backup_Wedding_v7.ksd"},
      {"/p/Old.ksd.ksd", ".ksd", "v1", "Backup_Old.ksd_v1.ksd"},
      {"/p/NoExtension", ".ksd", "v1", "Backup_NoExtension_v1.ksd"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SafeCopy::BackupName(c.file, c.extension, c.tag), c.name) << c.file;
}

TEST(SafeCopy, CopyReplacesTheTargetAndLeavesNoTemporaryFile) {
  const fs::path folder = testsupport::FreshFolder("safecopy");
  Put(folder / "source", "new bytes");
  Put(folder / "target", "old");
  std::string error;
  ASSERT_TRUE(SafeCopy::Copy(folder / "source", folder / "target", error)) << error;
  EXPECT_EQ(testsupport::ReadFile(folder / "target"), "new bytes");
  EXPECT_EQ(FilesIn(folder), 2u);
}

TEST(SafeCopy, AFailedCopyLeavesTheTargetAsItWasAndSaysWhy) {
  const fs::path folder = testsupport::FreshFolder("safecopy");
  Put(folder / "target", "old");
  std::string error;
  EXPECT_FALSE(SafeCopy::Copy(folder / "missing", folder / "target", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(testsupport::ReadFile(folder / "target"), "old");
  // A folder in the target's place cannot be replaced by a file.
  Put(folder / "source", "bytes");
  fs::create_directory(folder / "taken");
  // Emptied so that the first failure's message cannot satisfy the check on the second.
  error.clear();
  EXPECT_FALSE(SafeCopy::Copy(folder / "source", folder / "taken", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
  EXPECT_EQ(FilesIn(folder), 3u);  // no temporary file stays behind
}

TEST(SafeCopy, SameContentComparesEveryByte) {
  const fs::path folder = testsupport::FreshFolder("safecopy");
  Put(folder / "a", "same bytes");
  Put(folder / "b", "same bytes");
  // One byte shorter and otherwise equal, so comparing just the common length would wrongly match.
  Put(folder / "c", "same byte");
  EXPECT_TRUE(SafeCopy::SameContent(folder / "a", folder / "b"));
  EXPECT_FALSE(SafeCopy::SameContent(folder / "a", folder / "c"));
  EXPECT_FALSE(SafeCopy::SameContent(folder / "a", folder / "missing"));
}

}  // namespace
