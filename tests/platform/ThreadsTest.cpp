#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Mounts as /proc/self/mountinfo lists them: the unified hierarchy at its usual place, and
// the older cpu controller where most hosts mount it, beside cpuacct, at the top of their
// hierarchies.
const std::string kUnifiedMount =
    "35 24 0:30 / /sys/fs/cgroup rw,nosuid,nodev,noexec shared:9 - cgroup2 cgroup2 rw\n";
const std::string kCpuMount =
    "31 25 0:27 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid shared:12 - cgroup cgroup rw,cpu,cpuacct\n";

// A made tree standing for the file system's root: the mounts listed, and the quota files
// given, each a path below the root and its text.
std::filesystem::path QuotaTree(const std::string& mounts,
                                const std::vector<std::pair<std::string, std::string>>& files) {
  const std::filesystem::path root = testsupport::FreshFolder("cgroup");
  std::filesystem::create_directories(root / "proc/self");
  std::ofstream(root / "proc/self/mountinfo") << mounts;
  for (const auto& [file, text] : files) {
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
  return root;
}

// A container given two processors by a quota (docker --cpus 2) sees every processor of the
// machine in its affinity; only its control group's cpu.max says how many it may use.
TEST(Threads, AProcessorQuotaOnTheGroupOrAParentCountsRoundedUp) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // group folder, cpu.max text
    std::string selfCgroup;
    int cores;
    std::string mounts = kUnifiedMount;
    std::string mountPoint = "sys/fs/cgroup/";  // where the groups' folders lie, from the root
  };
  // A container seen without a control group namespace of its own: its groups are named
  // from the host's root, while its mount shows only its own group, at the mount's top.
  const std::string containerMount =
      "622 612 0:30 /docker/f00d /sys/fs/cgroup ro,nosuid master:9 - cgroup2 cgroup2 rw\n";
  const std::vector<Case> cases = {
      {"two", {{"app", "200000 100000\n"}}, "0::/app\n", 2},
      {"a share rounded up", {{"app", "150000 100000\n"}}, "0::/app\n", 2},
      {"less than one", {{"app", "20000 100000\n"}}, "0::/app\n", 1},
      {"none set", {{"app", "max 100000\n"}}, "0::/app\n", 0},
      {"the parent's is fewer", {{"a", "100000 100000"}, {"a/b", "400000 100000"}}, "0::/a/b", 1},
      {"the group's is fewer", {{"a", "400000 100000"}, {"a/b", "300000 100000"}}, "0::/a/b", 3},
      {"inside a container", {{"", "400000 100000"}}, "0::/\n", 4},
      {"no file", {}, "0::/app\n", 0},
      {"garbage", {{"app", "lots of\n"}}, "0::/app\n", 0},
      {"a negative quota", {{"app", "-1 100000"}}, "0::/app", 0},
      {"a zero period", {{"app", "100000 0"}}, "0::/app", 0},
      {"the older hierarchy's unified line alone",
       {{"app", "200000 100000"}},
       "4:cpu,cpuacct:/app\n",
       0},
      {"a group above the root", {{"", "100000 100000"}}, "0::/../../etc", 0},
      {"the unified line after others", {{"app", "300000 100000"}}, "12:memory:/app\n0::/app\n", 3},
      {"a group nested in a container seen without a namespace",
       {{"", "300000 100000"}, {"app", "100000 100000"}},
       "0::/docker/f00d/app\n",
       1,
       containerMount},
      {"that container's own group",
       {{"", "300000 100000"}},
       "0::/docker/f00d\n",
       3,
       containerMount},
      {"a group the container's mount does not show",
       {{"", "300000 100000"}},
       "0::/docker/beef/app\n",
       0,
       containerMount},
      {"the hierarchy mounted elsewhere",
       {{"app", "200000 100000"}},
       "0::/app\n",
       2,
       "30 24 0:26 / /cgroup2 rw - cgroup2 none rw\n",
       "cgroup2/"},
      {"a mount point with a space",
       {{"app", "200000 100000"}},
       "0::/app\n",
       2,
       "30 24 0:26 / /my\\040groups rw - cgroup2 none rw\n",
       "my groups/"},
      {"no hierarchy mounted", {{"app", "200000 100000"}}, "0::/app\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [group, text] : c.files)
      files.emplace_back(c.mountPoint + group + "/cpu.max", text);
    const std::filesystem::path root = QuotaTree(c.mounts, files);
    EXPECT_EQ(plat::Threads::CoresAllowedByQuota(root, c.mounts, c.selfCgroup), c.cores);
  }
}

// Quotas at the ends of the number's range: one past any machine's count limits nothing, a
// sliver of an endless period is still one processor.
TEST(Threads, QuotasAtTheEndsOfTheRangeCountWithoutOverflow) {
  const std::filesystem::path root =
      QuotaTree(kUnifiedMount, {{"sys/fs/cgroup/wide/cpu.max", "9223372036854775807 100000\n"},
                                {"sys/fs/cgroup/narrow/cpu.max", "100000 9223372036854775807\n"}});
  EXPECT_GE(plat::Threads::CoresAllowedByQuota(root, kUnifiedMount, "0::/wide\n"),
            static_cast<int>(std::thread::hardware_concurrency()));
  EXPECT_EQ(plat::Threads::CoresAllowedByQuota(root, kUnifiedMount, "0::/narrow\n"), 1);
}

// A process deep in the groups of many hierarchies lists more than a page; the cpu
// controller's line, near the end, still counts. The process's own files are read from its
// proc folder.
TEST(Threads, TheProcessGroupsAreReadWhole) {
  const std::string deep = "/" + std::string(200, 's') + "/" + std::string(200, 'p') + "/app";
  const std::string group = "sys/fs/cgroup/cpu,cpuacct" + deep;
  std::string groups;
  for (int hierarchy = 20; hierarchy > 2; --hierarchy)
    groups += std::to_string(hierarchy) + ":name=h" + std::to_string(hierarchy) + ":" + deep + "\n";
  groups += "2:cpu,cpuacct:" + deep + "\n0::" + deep + "\n";
  ASSERT_GT(groups.size(), 4096u);
  const std::filesystem::path root = QuotaTree(kUnifiedMount + kCpuMount,
                                               {{group + "/cpu.cfs_quota_us", "200000\n"},
                                                {group + "/cpu.cfs_period_us", "100000\n"},
                                                {"proc/self/cgroup", groups}});
  EXPECT_EQ(plat::Threads::ProcessCoresAllowedByQuota(root), 2);
}

// The older hierarchy keeps the cpu controller's quota in two files of its own folder, as on
// hosts whose containers still run on it; -1 is no quota. The controller is found by its
// mount, whatever the folder is named.
TEST(Threads, TheOlderCpuControllersQuotaCountsToo) {
  struct Case {
    const char* name;
    std::string quota, period, selfCgroup;
    int cores;
    std::string mounts = kCpuMount;
    std::string folder = "sys/fs/cgroup/cpu,cpuacct/app";
  };
  const std::vector<Case> cases = {
      {"two", "200000", "100000", "4:cpu,cpuacct:/app\n0::/\n", 2},
      {"the controller alone",
       "250000",
       "100000",
       "1:cpu:/app\n",
       3,
       "31 25 0:27 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n",
       "sys/fs/cgroup/cpu/app"},
      {"none set", "-1", "100000", "4:cpu,cpuacct:/app\n", 0},
      {"another controller", "200000", "100000", "3:cpuset:/app\n", 0},
      {"another controller's mount",
       "200000",
       "100000",
       "4:cpu,cpuacct:/app\n",
       0,
       "32 25 0:28 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpuacct\n"},
      {"nested in a container seen without a namespace",
       "100000",
       "100000",
       "4:cpu,cpuacct:/docker/f00d/app\n",
       1,
       "622 612 0:27 /docker/f00d /sys/fs/cgroup/cpu,cpuacct ro - cgroup cgroup rw,cpu,cpuacct\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path root = QuotaTree(
        c.mounts, {{c.folder + "/cpu.cfs_quota_us", c.quota + "\n"},
                   {c.folder + "/cpu.cfs_period_us", c.period + "\n"}});
    EXPECT_EQ(plat::Threads::CoresAllowedByQuota(root, c.mounts, c.selfCgroup), c.cores);
  }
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
