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

// A file's whole text: deep groups on many hierarchies run past a page, and a cut line
// would name a group that does not exist or miss the cpu controller's line altogether.
std::string wholeText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The items of a list separated by one character.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, separator);) items.push_back(item);
  return items;
}

// Whether a list of controllers ("cpu,cpuacct", or a mount's "rw,cpu,cpuacct") names the
// cpu controller.
bool namesCpuController(const std::string& controllers) {
  const std::vector<std::string> names = split(controllers, ',');
  return std::find(names.begin(), names.end(), "cpu") != names.end();
}

// mountinfo writes a space, a tab, a line end and a backslash in a path as \040, \011, \012
// and \134.
std::string unescaped(const std::string& field) {
  std::string path;
  for (size_t i = 0; i < field.size(); ++i) {
    const auto octal = [&](size_t at) {
      return at < field.size() && field[at] >= '0' && field[at] <= '7';
    };
    if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      path += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

// One control group hierarchy's mount: which of its groups it shows at its top, and where.
struct Mount {
  std::filesystem::path root;   // the group, as /proc/self/cgroup names groups
  std::filesystem::path point;  // the folder it shows it at
};

enum class Hierarchy { Unified, CpuController };

// The mounts of the hierarchy, from mountinfo's lines: "id parent device root point options
// [optional fields] - type source super-options"; the older hierarchies list their
// controllers among the super options ("rw,cpu,cpuacct").
std::vector<Mount> mountsOf(const std::string& mountInfo, Hierarchy hierarchy) {
  std::vector<Mount> mounts;
  std::istringstream lines(mountInfo);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream words(line);
    for (std::string word; words >> word;) fields.push_back(word);
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 5 || fields.end() - dash < 4) continue;
    const std::string& type = dash[1];
    const bool matches = hierarchy == Hierarchy::Unified
                             ? type == "cgroup2"
                             : type == "cgroup" && namesCpuController(dash[3]);
    if (matches) mounts.push_back({unescaped(fields[3]), unescaped(fields[4])});
  }
  return mounts;
}

// The folder of the group under the mount that shows it, or empty when none does. The
// mount whose top lies deepest on the group's way up is the one to read. A group's path
// never climbs out of the hierarchy: ".." is not followed.
std::filesystem::path folderOf(const std::filesystem::path& root, const std::vector<Mount>& mounts,
                               const std::string& path, std::filesystem::path* top) {
  const std::filesystem::path relative =
      std::filesystem::path(path).relative_path().lexically_normal();
  if (!relative.empty() && *relative.begin() == "..") return {};
  const std::filesystem::path group = std::filesystem::path("/") / relative;
  std::filesystem::path folder;
  size_t deepest = 0;
  for (const Mount& mount : mounts) {
    const std::filesystem::path below = group.lexically_relative(mount.root.lexically_normal());
    if (below.empty() || *below.begin() == "..") continue;
    const auto depth = size_t(std::distance(mount.root.begin(), mount.root.end()));
    if (!folder.empty() && depth <= deepest) continue;
    deepest = depth;
    *top = root / mount.point.relative_path();
    folder = below == "." ? *top : *top / below;
  }
  return folder;
}

// The fewest processors a quota allows on the way from the folder up to the mount's top;
// 0 for none.
template <class Quota>
int fewestOnTheWayUp(const std::filesystem::path& top, std::filesystem::path folder, Quota quota) {
  int fewest = 0;
  for (;;) {
    fewest = fewerOf(fewest, quota(folder));
    if (folder == top || folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return fewest;
}

// The quota of the group on the hierarchy, as the mounts show it.
template <class Quota>
int groupQuota(const std::filesystem::path& root, const std::vector<Mount>& mounts,
               const std::string& path, Quota quota) {
  std::filesystem::path top;
  const std::filesystem::path folder = folderOf(root, mounts, path, &top);
  return folder.empty() ? 0 : fewestOnTheWayUp(top, folder, quota);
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

int CoresAllowedByQuota(const std::filesystem::path& root, const std::string& mountInfo,
                        const std::string& selfCgroup) {
  const std::vector<Mount> unified = mountsOf(mountInfo, Hierarchy::Unified);
  const std::vector<Mount> cpuController = mountsOf(mountInfo, Hierarchy::CpuController);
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
      cores = groupQuota(root, unified, path, unifiedQuota);
    } else if (namesCpuController(controllers)) {
      cores = groupQuota(root, cpuController, path, cpuControllerQuota);
    }
    fewest = fewerOf(fewest, cores);
  }
  return fewest;
}

int ProcessCoresAllowedByQuota(const std::filesystem::path& root) {
  return CoresAllowedByQuota(root, wholeText(root / "proc/self/mountinfo"),
                             wholeText(root / "proc/self/cgroup"));
}

int UsableCores() {
  const int cores = affinityCores();
  // Read once: the files on the way up take tens of microseconds, and the pixel loops ask
  // before every pass over a picture, small ones too. A quota changed while the process runs
  // is not followed; the affinity, one call, is.
  static const int quota = ProcessCoresAllowedByQuota("/");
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
