#include "library/ImportPreparer.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

#include "foundation/Debug.h"
#include "foundation/Task.h"
#include "images/ImageHelper.h"
#include "platform/LargeBuffers.h"
#include "platform/Threads.h"

namespace {

constexpr const char* kSender = "ImportPreparer";
constexpr int kMaxWorkers = 6;
// Prepared files waiting beyond those being read: enough that a slow file does not leave
// the next tick waiting, few enough that memory stays that of a handful of pictures.
constexpr int kSpare = 2;

enum class Stage {
  Waiting,  // not started
  Reading,  // a task is on it
  Ready,    // the result waits to be taken
  Thrown,   // its reading threw on a task: read on the spot when taken
  Gone,     // taken, passed over or stopped: nothing more is kept
};

struct Job {
  plat::FolderItemPtr file;
  Stage stage = Stage::Waiting;
  ImportPreparer::Prepared result;
};

// The picture as its PNG bytes alone, decoded again if ever drawn; the picture itself,
// with its bytes kept beside it, should the bytes not read back.
plat::PicturePtr encodedOnly(const plat::PicturePtr& picture) {
  if (plat::PicturePtr encoded = plat::Picture::FromOwnPng(picture->ToPng())) return encoded;
  picture->KeepPng();
  return picture;
}

}  // namespace

struct ImportPreparer::Shared {
  std::mutex lock;                  // guards everything below
  std::condition_variable changed;  // a job was finished, taken or passed over, or stop
  std::vector<Job> jobs;            // the plan, in the order the files are taken
  size_t next = 0;                  // the first job not taken or passed over
  size_t ahead = 1;                 // jobs from next on that may be read or held
  int reading = 0;                  // workers inside the reader
  bool stopping = false;
  ImportPreparer::Reader read;      // what the workers read a file with

  // The first job in the window still to be read, or jobs.size(). Called under the lock.
  size_t WaitingInWindow() const {
    const size_t end = std::min(jobs.size(), next + ahead);
    for (size_t i = next; i < end; ++i)
      if (jobs[i].stage == Stage::Waiting) return i;
    return jobs.size();
  }
  bool AnyWaiting() const {
    return std::any_of(jobs.begin() + std::ptrdiff_t(next), jobs.end(),
                       [](const Job& job) { return job.stage == Stage::Waiting; });
  }
};

ImportPreparer::ImportPreparer(std::vector<plat::FolderItemPtr> plan, int workers, Reader read)
    : mShared(std::make_shared<Shared>()), mRead(std::move(read)) {
  mShared->read = mRead;
  const int count = std::max(1, workers);
  mShared->ahead = size_t(count + kSpare);
  for (auto& file : plan) mShared->jobs.push_back(Job{std::move(file), Stage::Waiting, {}});
  if (mShared->jobs.empty()) return;
  const int started = std::min<int>(count, int(mShared->jobs.size()));
  for (int i = 0; i < started; ++i) {
    auto task = std::make_shared<Task>();
    task->RunEvent = [shared = mShared] { Work(shared); };
    task->Start("ImportPreparer");
    mTasks.push_back(std::move(task));
  }
}

ImportPreparer::~ImportPreparer() {
  {
    std::lock_guard<std::mutex> guard(mShared->lock);
    mShared->stopping = true;
    for (Job& job : mShared->jobs) {
      job.stage = Stage::Gone;
      job.result.reset();
    }
  }
  mShared->changed.notify_all();
  for (const auto& task : mTasks) task->Kill();
  // A file being read is read to its end (at most one file a worker): its decode uses the
  // picture codecs of the application object, which may be the next thing to go when the
  // run ends with the import window open.
  std::unique_lock<std::mutex> guard(mShared->lock);
  mShared->changed.wait(guard, [&] { return mShared->reading == 0; });
}

int ImportPreparer::DefaultWorkers() {
  return std::clamp(plat::Threads::UsableCores() / 2, 1, kMaxWorkers);
}

int ImportPreparer::Ahead() const { return int(mShared->ahead); }

int ImportPreparer::InFlight() const {
  std::lock_guard<std::mutex> guard(mShared->lock);
  return int(std::count_if(mShared->jobs.begin(), mShared->jobs.end(), [](const Job& job) {
    return job.stage == Stage::Reading || job.stage == Stage::Ready;
  }));
}

ImportPreparer::Prepared ImportPreparer::Prepare(const plat::FolderItem& file) {
  auto imported = ImageHelper::ImportPictureToImageMBS(file, true, {}, true);
  if (imported) {
    // Nothing shows the proxy before it is stored, and the project lets it go once it is:
    // only its PNG bytes wait with the record, and its pixels are freed here, on the
    // thread that made them.
    imported->Proxy = encodedOnly(imported->Proxy);
    // The thumbnail keeps its PNG bytes beside its pixels (decoded here, off the main
    // thread), so the project's record can let the pixels go once the dialog showed them.
    imported->Thumb = encodedOnly(imported->Thumb);
    std::as_const(*imported->Thumb).Image();
  }
  return imported;
}

void ImportPreparer::Work(const std::shared_ptr<Shared>& shared) {
  std::unique_lock<std::mutex> guard(shared->lock);
  for (;;) {
    size_t index = shared->jobs.size();
    shared->changed.wait(guard, [&] {
      if (shared->stopping || !shared->AnyWaiting()) return true;
      index = shared->WaitingInWindow();
      return index < shared->jobs.size();
    });
    if (shared->stopping || index >= shared->jobs.size()) return;
    Job& job = shared->jobs[index];
    job.stage = Stage::Reading;
    const plat::FolderItemPtr file = job.file;
    ++shared->reading;
    guard.unlock();
    Prepared prepared;
    const bool read = ReadOnTask(shared->read, *file, prepared);
    // The decode's buffers were freed into this thread's pool, among the PNG bytes of
    // earlier files still waiting to be stored: left there, the pools of the tasks held
    // several times what the import used.
    plat::LargeBuffers::GiveBackFreed();
    guard.lock();
    --shared->reading;
    // The vector never changes size once made, so the job is still where it was.
    Job& done = shared->jobs[index];
    if (done.stage == Stage::Reading) {
      done.result = std::move(prepared);
      done.stage = read ? Stage::Ready : Stage::Thrown;
    }
    shared->changed.notify_all();
  }
}

bool ImportPreparer::ReadOnTask(const Reader& read, const plat::FolderItem& file,
                                Prepared& prepared) {
  try {
    prepared = read(file);
    return true;
  } catch (const std::exception& error) {
    Debug::Error(kSender, "Reading " + file.NativePath() + " failed on a task (" + error.what() +
                              "); it is read again when the import reaches it");
  } catch (...) {
    Debug::Error(kSender, "Reading " + file.NativePath() +
                              " failed on a task; it is read again when the import reaches it");
  }
  return false;
}

ImportPreparer::Prepared ImportPreparer::Take(const plat::FolderItem& file) {
  Shared& s = *mShared;
  std::unique_lock<std::mutex> guard(s.lock);
  size_t index = s.next;
  while (index < s.jobs.size() && s.jobs[index].file->NativePath() != file.NativePath()) ++index;
  if (index == s.jobs.size()) {
    guard.unlock();
    return mRead(file);
  }
  // The files before it were passed over by the window; their places go to later ones.
  for (size_t i = s.next; i < index; ++i) {
    s.jobs[i].stage = Stage::Gone;
    s.jobs[i].result.reset();
  }
  s.next = index + 1;
  s.changed.notify_all();
  Job& job = s.jobs[index];
  s.changed.wait(guard, [&] { return job.stage != Stage::Reading; });
  // Not begun, or given up by the task that began it: read here, and what this read
  // throws is the caller's.
  if (job.stage == Stage::Waiting || job.stage == Stage::Thrown) {
    job.stage = Stage::Gone;
    guard.unlock();
    return mRead(file);
  }
  Prepared result = std::move(job.result);
  job.stage = Stage::Gone;
  job.result.reset();
  return result;
}
