#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(AtomicFileTest, WritesWholeFilesAndSaysWhyOneCannotBe) {
  const fs::path root = testsupport::FreshFolder("atomic");
  std::ofstream(root / "earlier.jpg") << "earlier";
  std::ofstream(root / "a file") << "x";
  struct Case {
    const char* what;
    fs::path target;
    std::errc error;  // std::errc{} for a written file
  } cases[] = {
      {"a new file", root / "new.jpg", std::errc{}},
      {"over an earlier file", root / "earlier.jpg", std::errc{}},
      // A temporary name built from the target's would pass the limit.
      {"a name as long as the file system allows", root / (std::string(251, 'n') + ".jpg"),
       std::errc{}},
      {"into a folder that is gone", root / "gone" / "x.jpg",
       std::errc::no_such_file_or_directory},
      {"into a file", root / "a file" / "x.jpg", std::errc::not_a_directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::error_code error = plat::AtomicFile::Write(c.target, QByteArray("payload"));
    EXPECT_EQ(error.value(), static_cast<int>(c.error)) << error.message();
    if (c.error == std::errc{}) {
      EXPECT_EQ(testsupport::ReadFile(c.target), "payload");
    }
  }
  // Nothing but the files written and the two made above.
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(root)) {
    EXPECT_NE(entry.path().filename().string().rfind(".korvo-", 0), 0u) << entry.path();
    ++entries;
  }
  EXPECT_EQ(entries, 4);
}

}  // namespace
