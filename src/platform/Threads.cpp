#include "platform/Threads.h"

#include <sched.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plat::Threads {

namespace {
std::atomic<std::thread::id> gMainThread{};
thread_local std::string tName;

// Kept until the process ends and never destroyed, not even by the statics' destructors,
// which run on the main thread at a time no object here expects. Reachable from a static,
// so the leak checker does not count it.
void KeepUntilExit(std::shared_ptr<void> object) {
  static auto* const mutex = new std::mutex;
  static auto* const kept = new std::vector<std::shared_ptr<void>>;
  const std::lock_guard lock(*mutex);
  kept->push_back(std::move(object));
}
}  // namespace

void MarkMainThread() { gMainThread.store(std::this_thread::get_id()); }

bool IsMainThread() { return gMainThread.load() == std::this_thread::get_id(); }

bool IsMainThreadMarked() { return gMainThread.load() != std::thread::id(); }

std::string CurrentName() { return tName; }

void SetCurrentName(const std::string& name) { tName = name; }

void Yield() { std::this_thread::yield(); }

namespace {
// Processors from a quota of that many microseconds in each period, rounded up; 0 for
// none (a quota of "max" or -1) or one not read.
int coresOf(const std::string& quota, long long period) {
  long long allowed = 0;
  const char* end = quota.data() + quota.size();
  if (std::from_chars(quota.data(), end, allowed).ptr != end || allowed <= 0 || period <= 0)
    return 0;
  // Rounded up without adding the period first, which a quota near the top would overflow.
  const long long cores = allowed / period + (allowed % period != 0 ? 1 : 0);
  return static_cast<int>(std::min<long long>(cores, 1 << 20));
}

// The smaller of two counts of processors, where 0 is no limit.
int fewerOf(int fewest, int cores) {
  return cores > 0 && (fewest == 0 || cores < fewest) ? cores : fewest;
}

// The unified hierarchy's "cpu.max": "quota period".
int unifiedQuota(const std::filesystem::path& group) {
  std::ifstream in(group / "cpu.max");
  std::string quota;
  long long period = 0;
  return in >> quota >> period ? coresOf(quota, period) : 0;
}

// The older cpu controller's two files.
int cpuControllerQuota(const std::filesystem::path& group) {
  std::ifstream quotaFile(group / "cpu.cfs_quota_us");
  std::ifstream periodFile(group / "cpu.cfs_period_us");
  std::string quota;
  long long period = 0;
  return quotaFile >> quota && periodFile >> period ? coresOf(quota, period) : 0;
}

// The fewest processors a quota allows on the way from the group up to the hierarchy's
// root; 0 for none. A group's path never climbs out of the root: ".." is not followed.
template <class Quota>
int fewestOnTheWayUp(const std::filesystem::path& hierarchy, const std::string& path, Quota quota) {
  std::filesystem::path group = std::filesystem::path(path).relative_path().lexically_normal();
  if (!group.empty() && *group.begin() == "..") return 0;
  int fewest = 0;
  for (;;) {
    const int cores = quota(hierarchy / group);
    fewest = fewerOf(fewest, cores);
    if (group.empty() || group == group.parent_path()) break;
    group = group.parent_path();
  }
  return fewest;
}

bool namesCpuController(const std::string& controllers) {
  std::istringstream names(controllers);
  std::string name;
  while (std::getline(names, name, ','))
    if (name == "cpu") return true;
  return false;
}

int affinityCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Fails only on a machine of more processors than the set holds; the machine's count then.
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    if (const int count = CPU_COUNT(&allowed); count > 0) return count;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
}  // namespace

int CoresAllowedByQuota(const std::filesystem::path& cgroupRoot, const std::string& selfCgroup) {
  std::istringstream lines(selfCgroup);
  std::string line;
  int fewest = 0;
  while (std::getline(lines, line)) {
    // "hierarchy:controllers:path"; the unified hierarchy is "0::path".
    const size_t first = line.find(':');
    const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    int cores = 0;
    if (line.compare(0, first, "0") == 0 && controllers.empty()) {
      cores = fewestOnTheWayUp(cgroupRoot, path, unifiedQuota);
    } else if (namesCpuController(controllers)) {
      cores = fewestOnTheWayUp(cgroupRoot / "cpu", path, cpuControllerQuota);
    }
    fewest = fewerOf(fewest, cores);
  }
  return fewest;
}

int ProcessCoresAllowedByQuota(const std::filesystem::path& cgroupRoot,
                               const std::filesystem::path& selfCgroupFile) {
  // Read whole: deep groups on many hierarchies run past a page, and a cut line would name
  // a group that does not exist or miss the cpu controller's line altogether.
  std::ifstream in(selfCgroupFile);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return CoresAllowedByQuota(cgroupRoot, text);
}

int UsableCores() {
  const int cores = affinityCores();
  // Read once: the files on the way up take tens of microseconds, and the pixel loops ask
  // before every pass over a picture, small ones too. A quota changed while the process runs
  // is not followed; the affinity, one call, is.
  static const int quota = ProcessCoresAllowedByQuota("/sys/fs/cgroup", "/proc/self/cgroup");
  return quota > 0 ? std::min(cores, quota) : cores;
}

void ReleaseOnMainThread(std::shared_ptr<void> object) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!object) return;
  if (!app) {
    if (!IsMainThread()) KeepUntilExit(std::move(object));
    return;
  }
  if (QThread::currentThread() == app->thread()) return;
  // The queued call owns the reference; it is destroyed on the main thread after the call,
  // or with the application's pending events.
  QMetaObject::invokeMethod(app, HandedOverCall([held = std::move(object)] {}),
                            Qt::QueuedConnection);
}

}  // namespace plat::Threads
