#include "library/ImportPreparer.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <utility>

#include "foundation/Debug.h"
#include "foundation/Task.h"
#include "images/ImageHelper.h"
#include "platform/LargeBuffers.h"
#include "platform/Threads.h"
#include "platform/imaging/PngWriter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSender = "ImportPreparer";
constexpr int kMaxWorkers = 4;
// Prepared files waiting beyond those being read: enough that a slow file does not leave
// the next tick waiting, few enough that memory stays that of a handful of pictures.
constexpr int kSpare = 2;
// Files read between two hand-backs of the freed buffers: one after every file made the
// next photograph's buffers fresh pages again, faulted in and zeroed, while a few files'
// worth of freed buffers is little next to what the import holds anyway.
constexpr int kFilesPerGiveBack = 8;
// How often a reading that threw is tried on a task before its file fails.
constexpr int kTries = 2;

enum class Stage {
  Waiting,  // not started, or to be tried again
  Reading,  // a task is on it
  Ready,    // the result waits to be taken
  Gone,     // taken, passed over, given up or stopped: nothing more is kept
};

// Why an exception stopped a reading, in the words of the summary that lists the file.
std::string reasonOf(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::bad_alloc&) {
    return "not enough memory to read it";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
  }
  return "an unknown error";
}

// The picture's PNG bytes, made knowing that an imported photograph is opaque.
QByteArray opaquePng(const plat::Picture& picture) {
  return plat::PngWriter::Write(picture.Image(), plat::PngWriter::Alpha::Opaque);
}

}  // namespace

struct ImportPreparer::Job {
  plat::FolderItemPtr file;
  Stage stage = Stage::Waiting;
  ImportPreparer::Prepared result;
  int tries = 0;              // readings begun
  Clock::time_point started;  // when the current reading began
  bool givenUp = false;       // the window stopped waiting for its reading
};

struct ImportPreparer::Shared {
  std::mutex lock;                  // guards everything below
  std::condition_variable changed;  // a job was finished, taken or passed over, or stop
  std::vector<Job> jobs;            // the plan, in the order the files are taken
  size_t next = 0;                  // the first job not taken or passed over
  size_t ahead = 1;                 // jobs from next on that may be read or held
  int reading = 0;                  // workers inside the reader
  int stuck = 0;                    // of them, those whose job was given up
  int workers = 0;                  // workers started and not returned
  int sinceGiveBack = 0;            // files read since the freed buffers were handed back
  bool stopping = false;
  std::chrono::milliseconds deadline{0};  // how long one reading may last
  ImportPreparer::Reader read;            // what the workers read a file with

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
  // Workers free to read, the stuck ones not counted.
  int Able() const { return workers - stuck; }
};

ImportPreparer::ImportPreparer(std::vector<plat::FolderItemPtr> plan, int workers, Reader read,
                               std::chrono::milliseconds readDeadline)
    : mShared(std::make_shared<Shared>()) {
  mShared->read = std::move(read);
  mShared->deadline = readDeadline;
  const int count = std::max(1, workers);
  mShared->ahead = size_t(count + kSpare);
  mShared->jobs.resize(plan.size());
  for (size_t i = 0; i < plan.size(); ++i) mShared->jobs[i].file = std::move(plan[i]);
  const int started = std::min<int>(count, int(mShared->jobs.size()));
  std::string failure;
  // A thread that cannot be made leaves fewer readers; with none, Take fails the files.
  for (int i = 0; i < started && StartWorker(failure); ++i) {
  }
}

ImportPreparer::~ImportPreparer() {
  {
    std::lock_guard<std::mutex> guard(mShared->lock);
    mShared->stopping = true;
    for (Job& job : mShared->jobs) {
      job.stage = Stage::Gone;
      job.result = {};
    }
  }
  mShared->changed.notify_all();
  for (const auto& task : mTasks) task->Kill();
  // A file being read is usually read to its end here (at most one file a worker), so its
  // memory is back when the window has gone. A reading that takes longer goes on alone: it
  // holds the shared state, never this object, and the run's end stops and waits for its
  // task before the picture codecs it uses go.
  std::unique_lock<std::mutex> guard(mShared->lock);
  mShared->changed.wait_for(guard, std::min(mShared->deadline, kReleaseWait),
                            [&] { return mShared->reading == mShared->stuck; });
}

int ImportPreparer::DefaultWorkers() {
  return std::clamp(plat::Threads::UsableCores() - 1, 1, kMaxWorkers);
}

int ImportPreparer::Ahead() const { return int(mShared->ahead); }

void ImportPreparer::WaitUntilRead(const plat::FolderItem& file) const {
  Shared& s = *mShared;
  std::unique_lock<std::mutex> guard(s.lock);
  size_t index = s.next;
  while (index < s.jobs.size() && s.jobs[index].file->NativePath() != file.NativePath()) ++index;
  if (index == s.jobs.size()) return;
  const Job& job = s.jobs[index];
  s.changed.wait_for(guard, s.deadline, [&] {
    return job.stage == Stage::Ready || job.stage == Stage::Gone || s.Able() <= 0;
  });
}

int ImportPreparer::InFlight() const {
  std::lock_guard<std::mutex> guard(mShared->lock);
  return int(std::count_if(mShared->jobs.begin(), mShared->jobs.end(), [](const Job& job) {
    return (job.stage == Stage::Reading && !job.givenUp) || job.stage == Stage::Ready;
  }));
}

bool ImportPreparer::StartWorker(std::string& failure) {
  try {
    auto task = std::make_shared<Task>();
    task->RunEvent = [shared = mShared] { Work(shared); };
    {
      std::lock_guard<std::mutex> guard(mShared->lock);
      ++mShared->workers;
    }
    try {
      task->Start("ImportPreparer");
    } catch (...) {
      std::lock_guard<std::mutex> guard(mShared->lock);
      --mShared->workers;
      throw;
    }
    mTasks.push_back(std::move(task));
    return true;
  } catch (...) {
    failure = "no thread could be started to read it (" + reasonOf(std::current_exception()) + ")";
    Debug::Error(kSender, "An import reader could not be started: " + failure);
    return false;
  }
}

ImportPreparer::Prepared ImportPreparer::Prepare(const plat::FolderItem& file) {
  auto attempt = ImageHelper::AttemptImportToImage(file, true, {}, true);
  if (auto& imported = attempt.Image) {
    // Nothing shows the proxy before it is stored, and the project lets it go once it is:
    // only its PNG bytes wait with the record, and its pixels are freed here, on the
    // thread that made them. Should the bytes not be made, the pixels stay.
    if (auto encoded = plat::Picture::FromOwnPng(opaquePng(*imported->Proxy)))
      imported->Proxy = std::move(encoded);
    // The thumbnail keeps its PNG bytes beside its pixels, so the project's record can let
    // the pixels go once the dialog showed them.
    if (auto kept = plat::Picture::WithOwnPng(*imported->Thumb, opaquePng(*imported->Thumb)))
      imported->Thumb = std::move(kept);
  }
  return attempt;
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
    if (shared->stopping || index >= shared->jobs.size()) break;
    Job& job = shared->jobs[index];
    job.stage = Stage::Reading;
    job.started = Clock::now();
    ++job.tries;
    const plat::FolderItemPtr file = job.file;
    ++shared->reading;
    const bool giveBack = ++shared->sinceGiveBack >= kFilesPerGiveBack;
    if (giveBack) shared->sinceGiveBack = 0;
    guard.unlock();
    Prepared prepared;
    const bool read = ReadOnTask(shared->read, *file, prepared);
    // The decode's buffers were freed into this thread's pool, among the PNG bytes of
    // earlier files still waiting to be stored: left there for good, the pools of the
    // tasks held several times what the import used.
    if (giveBack) plat::LargeBuffers::GiveBackFreed();
    guard.lock();
    --shared->reading;
    // The vector never changes size once made, so the job is still where it was.
    Job& done = shared->jobs[index];
    if (done.givenUp) {
      --shared->stuck;
    } else if (done.stage == Stage::Reading) {
      const bool again = !read && done.tries < kTries;
      done.stage = again ? Stage::Waiting : Stage::Ready;
      if (!again) done.result = std::move(prepared);
    }
    shared->changed.notify_all();
  }
  --shared->workers;
  shared->changed.notify_all();
}

bool ImportPreparer::ReadOnTask(const Reader& read, const plat::FolderItem& file,
                                Prepared& prepared) {
  try {
    prepared = read(file);
    return true;
  } catch (...) {
    prepared = {std::nullopt, reasonOf(std::current_exception())};
  }
  Debug::Error(kSender, "Reading " + file.NativePath() + " failed on a task: " + prepared.Failure);
  return false;
}

std::optional<ImportPreparer::Prepared> ImportPreparer::Take(const plat::FolderItem& file) {
  Shared& s = *mShared;
  std::unique_lock<std::mutex> guard(s.lock);
  size_t index = s.next;
  while (index < s.jobs.size() && s.jobs[index].file->NativePath() != file.NativePath()) ++index;
  if (index == s.jobs.size()) return Prepared{std::nullopt, "it was not among the files to import"};
  // The files before it were passed over by the window; their places go to later ones.
  for (size_t i = s.next; i < index; ++i) {
    s.jobs[i].stage = Stage::Gone;
    s.jobs[i].result = {};
  }
  s.next = index;
  s.changed.notify_all();
  std::optional<Prepared> outcome = Outcome(guard, s.jobs[index]);
  if (!outcome) return std::nullopt;
  Job& job = s.jobs[index];
  job.stage = Stage::Gone;
  job.result = {};
  s.next = index + 1;
  s.changed.notify_all();
  return outcome;
}

std::optional<ImportPreparer::Prepared> ImportPreparer::Outcome(std::unique_lock<std::mutex>& guard,
                                                                Job& job) {
  Shared& s = *mShared;
  std::string failure;
  // Threads are started without the lock, which the tasks' start takes; the job stays
  // where it is, as the vector never changes size.
  const auto startWorker = [&] {
    guard.unlock();
    const bool started = StartWorker(failure);
    guard.lock();
    return started;
  };
  switch (job.stage) {
    case Stage::Ready: return std::move(job.result);
    case Stage::Reading: {
      if (Clock::now() - job.started < s.deadline) return std::nullopt;
      // Its task may never come back (a reader waiting for a thread that was never made):
      // the file fails, and a new task takes the stuck one's place for the files after it.
      job.givenUp = true;
      ++s.stuck;
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(s.deadline).count();
      const std::string reason = "its reading did not end within " + std::to_string(seconds) + " s";
      Debug::Error(kSender, "Reading " + job.file->NativePath() + " was given up: " + reason);
      startWorker();
      return Prepared{std::nullopt, reason};
    }
    case Stage::Waiting:
      // No task left to read it (none could be started, or every one is stuck): one more.
      if (s.Able() > 0 || startWorker()) return std::nullopt;
      return Prepared{std::nullopt, failure};
    case Stage::Gone: break;
  }
  return Prepared{std::nullopt, "it was already taken"};
}
