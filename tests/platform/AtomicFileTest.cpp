#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/AtomicFile.h"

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

// A written file has the mode any program's new file gets under the user's umask.
TEST(AtomicFileTest, WrittenFilesTakeTheirModeFromTheUmask) {
  const fs::path root = testsupport::FreshFolder("atomic-mode");
  const struct {
    mode_t umask;
    fs::perms expected;
  } cases[] = {
      {022, fs::perms(0644)},
      {077, fs::perms(0600)},
      {027, fs::perms(0640)},
      {002, fs::perms(0664)},
  };
  const mode_t before = ::umask(022);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    ::umask(c.umask);
    // A new file first, then each time over the file the case before wrote.
    const fs::path target = root / "export.jpg";
    const std::error_code error = plat::AtomicFile::Write(target, QByteArray("payload"));
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, c.expected);
  }
  ::umask(before);
}

// A user who may only write into a folder (a drop folder) cannot open it to flush it: the
// file is written and in place all the same, and the failed flush is logged.
TEST(AtomicFileTest, AFolderThatCannotBeFlushedKeepsTheWrittenFile) {
  // Under the shared temporary folder, so that the user the child becomes can reach it.
  const fs::path root = testsupport::TemporaryFolder("atomic-dropbox");
  ASSERT_FALSE(root.empty());
  fs::permissions(root, fs::perms(0333));
  const fs::path target = root / "export.jpg";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Even the owner may open a folder of this mode unless the system overrides it, as it
    // does for the superuser; the child gives that up.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
    std::string logged;
    plat::AtomicFile::SetWarningLog([&logged](const std::string& text) { logged += text; });
    const std::error_code error = plat::AtomicFile::Write(target, QByteArray("payload"));
    plat::AtomicFile::SetWarningLog(nullptr);
    _exit(error ? 3 : logged.find("export.jpg") == std::string::npos ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: reported as failed, 4: the flush was not logged";
  fs::permissions(root, fs::perms(0755));
  EXPECT_EQ(testsupport::ReadFile(target), "payload");
  fs::remove_all(root);
}

// A write removes what an earlier run's interrupted writes left behind in that folder, and
// nothing else: not other files, not a temporary of this run still being written.
TEST(AtomicFileTest, TemporariesOfAnEarlierRunAreRemovedAtTheNextWrite) {
  const fs::path root = testsupport::FreshFolder("atomic-leftovers");
  const auto make = [&](const std::string& name, std::chrono::hours age) {
    std::ofstream(root / name) << "partial";
    fs::last_write_time(root / name, fs::file_time_type::clock::now() - age);
  };
  const std::chrono::hours old(24), recent(-1);  // recent: written after this run began
  make(".korvo-Ab12Yz", old);
  make(".korvo-Gh78St", std::chrono::hours(2));
  // Before this run began, but maybe another instance's write into the same folder.
  std::ofstream(root / ".korvo-Ij90Qr") << "partial";
  fs::last_write_time(root / ".korvo-Ij90Qr",
                      fs::file_time_type::clock::now() - std::chrono::minutes(10));
  make(".korvo-000000", old);
  make(".korvo-Cd34Wx", recent);
  make(".korvo-Ab12Y", old);    // shorter
  make(".korvo-Ab12Yz7", old);  // longer
  make(".korvo-Ab_2Yz", old);   // not only letters and digits
  make("x.korvo-Ab12Yz", old);
  make("photo.jpg", old);
  fs::create_directory(root / ".korvo-Folder");
  fs::last_write_time(root / ".korvo-Folder", fs::file_time_type::clock::now() - old);
  // A link named like a temporary is no temporary of ours, whatever it points at.
  fs::create_symlink("photo.jpg", root / ".korvo-Lk12Mn");
  const fs::path elsewhere = testsupport::FreshFolder("atomic-other");
  std::ofstream(elsewhere / ".korvo-Ef56Uv") << "partial";
  fs::last_write_time(elsewhere / ".korvo-Ef56Uv", fs::file_time_type::clock::now() - old);

  ASSERT_FALSE(plat::AtomicFile::Write(root / "export.jpg", QByteArray("payload")));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".korvo-Ab12Y", ".korvo-Ab12Yz7", ".korvo-Ab_2Yz",
                                             ".korvo-Cd34Wx", ".korvo-Folder", ".korvo-Ij90Qr",
                                             ".korvo-Lk12Mn", "export.jpg", "photo.jpg", "x.korvo-Ab12Yz"}));
  EXPECT_TRUE(fs::exists(elsewhere / ".korvo-Ef56Uv"));  // only the folder written into
}

}  // namespace
