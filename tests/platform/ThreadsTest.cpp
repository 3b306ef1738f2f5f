#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "common/TestSupport.h"
#include "platform/SpecialFolders.h"
#include "platform/Threads.h"

namespace {

TEST(Threads, MainThreadAndNamesArePerThread) {
  EXPECT_TRUE(plat::Threads::IsMainThread());
  plat::Threads::SetCurrentName("MainName");
  bool mainSeenThere = true;
  std::string nameThere = "?", nameAfterSet;
  std::thread t([&] {
    mainSeenThere = plat::Threads::IsMainThread();
    nameThere = plat::Threads::CurrentName();
    plat::Threads::SetCurrentName("BackgroundSaveThread");
    nameAfterSet = plat::Threads::CurrentName();
  });
  t.join();
  EXPECT_FALSE(mainSeenThere);
  EXPECT_EQ(nameThere, "");  // a new thread has no name until its creator gives one
  EXPECT_EQ(nameAfterSet, "BackgroundSaveThread");
  EXPECT_EQ(plat::Threads::CurrentName(), "MainName");
  plat::Threads::SetCurrentName("");
}

// A process given a share of the machine (taskset, a container's processors) counts that
// share, not every processor the machine has.
TEST(Threads, UsableCoresAreTheShareTheProcessMayRunOn) {
  const int all = plat::Threads::UsableCores();
  ASSERT_GE(all, 1);
  for (const int share : {1, 2, 4}) {
    SCOPED_TRACE(share);
    int counted = 0;
    if (!testsupport::RunOnCores(share, [&] { counted = plat::Threads::UsableCores(); }))
      continue;  // a machine of fewer processors
    EXPECT_EQ(counted, share);
  }
  EXPECT_EQ(plat::Threads::UsableCores(), all) << "the share was the thread's alone";
}

TEST(SpecialFolders, TestsLiveInsideTheirOwnHome) {
  // The shared test main points HOME and XDG_* at a temporary folder; every folder the
  // application writes to must follow, or tests would touch the user's files.
  const std::filesystem::path home = std::getenv("HOME");
  const std::filesystem::path dataHome = std::getenv("XDG_DATA_HOME");
  EXPECT_EQ(plat::SpecialFolders::ApplicationData(), dataHome);
  for (const auto& folder :
       {plat::SpecialFolders::ApplicationData(), plat::SpecialFolders::Documents(),
        plat::SpecialFolders::Pictures(), plat::SpecialFolders::Applications()}) {
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.string().rfind(home.string(), 0), 0u) << folder;
  }
  EXPECT_TRUE(plat::SpecialFolders::Temporary().is_absolute());
}

}  // namespace
