#include "projects/ProjectMapReader.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "persistence/SqlConnection.h"
#include "platform/FolderEntries.h"
#include "platform/Threads.h"
#include "platform/imaging/ParallelBands.h"
#include "projects/Project.h"

namespace fs = std::filesystem;

namespace {

// Files a thread looks up before another one helps: with a thousand projects the lookups
// are most of what the home does before its first paint.
constexpr int kFilesPerLookupThread = 250;
constexpr int kMaxLookupThreads = 4;

// The order of the files: most recently written first; files of the same time by name, so
// the order is fixed (they come in by name).
std::vector<size_t> ByWriteTime(const ProjectQueries::ProjectFileNames& files) {
  const std::vector<std::string>& names = files.mNames;
  const plat::FolderEntries folder(files.mFolder);
  std::vector<std::int64_t> written(names.size());
  plat::imaging::ForBands(
      static_cast<int>(names.size()),
      [&](int from, int to) {
        for (size_t i = size_t(from); i < size_t(to); ++i) written[i] = folder.WriteTime(names[i]);
      },
      kFilesPerLookupThread, kMaxLookupThreads);
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return written[a] > written[b]; });
  return order;
}

// The folder's path as the start of its files' paths, as a path's join would make them.
std::string FolderPrefix(const fs::path& folder) {
  std::string prefix = folder.native();
  if (!prefix.empty() && prefix.back() != fs::path::preferred_separator)
    prefix += fs::path::preferred_separator;
  return prefix;
}

// What the home shows of a file before it is read: its name without the extension, and a
// project record that knows only its file (so the project can be deleted before it is
// read).
ProjectPreviewPtr PendingPreview(const std::string& file, const std::string& name) {
  auto project = std::make_shared<Project>();
  project->ProjectDbFileRef = file;
  project->Name = name.substr(0, name.rfind('.'));
  auto preview = std::make_shared<ProjectPreview>();
  preview->Name = project->Name;
  preview->Project = std::move(project);
  preview->Pending = true;
  return preview;
}

}  // namespace

ProjectMapReader::ProjectMapReader(const ProjectQueries::ProjectFileNames& files)
    : mProjects(files.mNames.size()), mPreviews(files.mNames.size()) {
  const std::string prefix = FolderPrefix(files.mFolder);
  mPending.reserve(files.mNames.size());
  for (size_t i : ByWriteTime(files)) {
    const std::string& name = files.mNames[i];
    std::string file = prefix + name;
    ProjectPreviewPtr preview = PendingPreview(file, name);
    mPending.emplace_back(std::move(file), std::move(preview));
  }
}

const fs::path& ProjectMapReader::FileOf(size_t i) const {
  // The pending records are made here, so each is a project's.
  return static_cast<const Project&>(*mPending[i].second->Project).ProjectDbFileRef;
}

void ProjectMapReader::Start() {
  if (!mWorkers.empty() || mPending.empty()) return;
  const int cores = plat::Threads::UsableCores();
  const size_t workers = std::min<size_t>(mPending.size(), size_t(cores > 2 ? cores - 1 : 1));
  std::lock_guard lock(mMutex);  // WaitForAll reads the count under it
  for (size_t w = 0; w < workers; ++w) mWorkers.emplace_back([this] { Work(); });
}

ProjectMapReader::~ProjectMapReader() {
  mStop = true;
  mWorkers.clear();  // joins
}

void ProjectMapReader::Work() {
  for (size_t i; !mStop && (i = mNext.fetch_add(1)) < mPending.size();) {
    // A path of the worker's own: the records belong to the main thread.
    const fs::path file(mPending[i].first);
    ProjectQueries::FileRows rows = ProjectQueries::ReadProjectFile(file);
    SqlConnection::ReleaseCachedHandles(file);
    std::lock_guard lock(mMutex);
    mRead.emplace_back(i, std::move(rows));
    mChanged.notify_all();
  }
  std::lock_guard lock(mMutex);
  ++mWorkersDone;
  mChanged.notify_all();
}

std::vector<ProjectMapReader::Arrival> ProjectMapReader::TakeArrivals(
    const std::function<bool(const std::string&)>& listed) {
  std::deque<std::pair<size_t, ProjectQueries::FileRows>> read;
  {
    std::lock_guard lock(mMutex);
    read.swap(mRead);
  }
  std::vector<Arrival> arrivals;
  for (auto& [i, rows] : read) {
    ++mTaken;
    const std::string& key = mPending[i].first;
    if (!listed(key)) continue;
    mProjects[i] = ProjectQueries::ProjectOfFile(FileOf(i), rows);
    if (mProjects[i]) mPreviews[i] = ProjectQueries::PreviewOfFile(mProjects[i], rows);
    arrivals.push_back({key, mPreviews[i]});
  }
  return arrivals;
}

void ProjectMapReader::WaitForAll() {
  Start();
  std::unique_lock lock(mMutex);
  mChanged.wait(lock, [this] { return mWorkersDone == mWorkers.size(); });
}

ProjectMapReader::Entries ProjectMapReader::FinalEntries() const {
  Entries entries;
  for (size_t i : ProjectQueries::MapOrder(mProjects))
    if (mPreviews[i]) entries.emplace_back(mProjects[i]->Id->GuidString(), mPreviews[i]);
  return entries;
}
