#include "projects/ProjectMapReader.h"

#include <algorithm>
#include <system_error>

#include "persistence/SqlConnection.h"
#include "platform/imaging/ParallelBands.h"
#include "projects/Project.h"

namespace fs = std::filesystem;

namespace {

// Files a thread looks up before another one helps: with a thousand projects the lookups
// are most of what the home does before its first paint.
constexpr int kFilesPerLookupThread = 250;
constexpr int kMaxLookupThreads = 4;

// Most recently written first; files of the same time by path, so the order is fixed.
std::vector<fs::path> ByWriteTime(std::vector<fs::path> files) {
  std::vector<std::pair<fs::file_time_type, fs::path>> timed(files.size());
  plat::imaging::ForBands(
      static_cast<int>(files.size()),
      [&](int from, int to) {
        for (size_t i = size_t(from); i < size_t(to); ++i) {
          std::error_code ec;
          const fs::file_time_type written = fs::last_write_time(files[i], ec);
          timed[i] = {ec ? fs::file_time_type::min() : written, std::move(files[i])};
        }
      },
      kFilesPerLookupThread, kMaxLookupThreads);
  std::stable_sort(timed.begin(), timed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<fs::path> ordered;
  ordered.reserve(timed.size());
  for (auto& [written, file] : timed) ordered.push_back(std::move(file));
  return ordered;
}

// What the home shows of a file before it is read: its name, and a project record that
// knows only its file (so the project can be deleted before it is read).
ProjectPreviewPtr PendingPreview(const fs::path& file) {
  auto project = std::make_shared<Project>();
  project->ProjectDbFileRef = file;
  project->Name = file.stem().string();
  auto preview = std::make_shared<ProjectPreview>();
  preview->Project = project;
  preview->Name = project->Name;
  preview->Pending = true;
  return preview;
}

}  // namespace

ProjectMapReader::ProjectMapReader(std::vector<fs::path> files)
    : mFiles(ByWriteTime(std::move(files))), mProjects(mFiles.size()), mPreviews(mFiles.size()) {
  mPending.reserve(mFiles.size());
  for (const fs::path& file : mFiles) mPending.emplace_back(file.string(), PendingPreview(file));
}

void ProjectMapReader::Start() {
  if (!mWorkers.empty() || mFiles.empty()) return;
  const unsigned cores = std::thread::hardware_concurrency();
  const size_t workers = std::min<size_t>(mFiles.size(), cores > 2 ? cores - 1 : 1);
  std::lock_guard lock(mMutex);  // WaitForAll reads the count under it
  for (size_t w = 0; w < workers; ++w) mWorkers.emplace_back([this] { Work(); });
}

ProjectMapReader::~ProjectMapReader() {
  mStop = true;
  mWorkers.clear();  // joins
}

void ProjectMapReader::Work() {
  for (size_t i; !mStop && (i = mNext.fetch_add(1)) < mFiles.size();) {
    ProjectQueries::FileRows rows = ProjectQueries::ReadProjectFile(mFiles[i]);
    SqlConnection::ReleaseCachedHandles(mFiles[i]);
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
    mProjects[i] = ProjectQueries::ProjectOfFile(mFiles[i], rows);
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
