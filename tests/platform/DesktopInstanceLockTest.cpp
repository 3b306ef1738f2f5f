// The named mutex between processes: held by another, it is refused as such; a folder that
// cannot hold its lock file is told apart from that, never read as another instance.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/TestSupport.h"
#include "platform/DesktopInstanceLock.h"

namespace fs = std::filesystem;

namespace {

TEST(DesktopInstanceLockTest, AFolderThatCannotHoldTheLockIsNotAnotherInstance) {
  const fs::path root = testsupport::FreshFolder("instance-lock");
  std::ofstream(root / "a file") << "x";
  const struct {
    const char* what;
    fs::path folder;
    std::function<void(const fs::path&)> prepare;
    bool needsNonRoot;  // permissions bind only a user without root's rights
    bool notWritable;   // else: held by another
  } cases[] = {
      {"a file where the folder should be", root / "a file", nullptr, false, true},
      {"a folder inside a file", root / "a file" / "Data", nullptr, false, true},
      {"a read-only folder", root / "read-only",
       [](const fs::path& f) {
         fs::create_directory(f);
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
       },
       true, true},
      {"held by another", root / "held", nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot && ::geteuid() == 0) continue;
    if (c.prepare) c.prepare(c.folder);
    plat::DesktopInstanceLock other("Mutex", c.folder);
    if (!c.notWritable) {
      ASSERT_TRUE(other.TryEnter());
    }
    plat::DesktopInstanceLock lock("Mutex", c.folder);
    EXPECT_FALSE(lock.TryEnter());
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(lock.FolderNotWritable(), c.notWritable);
  }
  std::error_code ignored;  // gone when the case did not run
  fs::permissions(root / "read-only", fs::perms::owner_all, ignored);

  // A free mutex in a writable folder is taken, and the refusal before it is forgotten.
  const fs::path free = root / "free";
  plat::DesktopInstanceLock lock("Mutex", free);
  ASSERT_TRUE(lock.TryEnter());
  EXPECT_FALSE(lock.FolderNotWritable());
}

}  // namespace
