#include "foundation/Task.h"

#include <chrono>
#include <exception>
#include <thread>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "platform/StoppableThread.h"
#include "platform/Threads.h"
#include "platform/Timer.h"

namespace {
constexpr const char* kSender = "Task";
}

Task::Task() : mTimer(plat::TimerService::Instance().CreateTimer()) {
  // The timer holds no reference to its task, so it never keeps it alive; it is owned by
  // the task and never fires after the task is gone, so `this` is safe here.
  mTimer->Action = [this] { InternalDispatchEvents(); };
}

Task::~Task() = default;

void Task::Start(const std::string& debugIdentifier) {
  if (mStarted) return;
  mStarted = true;
  mRunning = true;
  // Polling from the main thread, because timers can be armed only on their own thread.
  mTimer->Start(kDispatchPeriodMs, true);
  // A stoppable thread, so that the application's end stops it (its requests with it) and
  // waits for it rather than leave it running while the statics go.
  plat::StoppableThread::StartUnowned([self = shared_from_this(), debugIdentifier]() mutable {
    plat::Threads::SetCurrentName(debugIdentifier);
    self->EventRun();
    // The thread's reference may be the last one: the task ends on the main thread, where
    // its timer lives.
    plat::Threads::ReleaseOnMainThread(std::move(self));
  });
}

void Task::EventRun() {
  InternalPushEvent(std::make_shared<TaskEvent>(TaskEvent::Types::Begin));
  TaskEvent::Types last = TaskEvent::Types::Finished;
  try {
    OnRun();
  } catch (const KilledException&) {
    last = TaskEvent::Types::Killed;
  } catch (const FException&) {
    last = TaskEvent::Types::Killed;  // it logged itself when it was made
  } catch (const std::exception& e) {
    Debug::Error(kSender, std::string("Background task failed: ") + e.what());
    last = TaskEvent::Types::Killed;
  } catch (...) {
    Debug::Error(kSender, "Background task failed with an unknown exception");
    last = TaskEvent::Types::Killed;
  }
  InternalPushLastEvent(std::make_shared<TaskEvent>(last));
}

void Task::UpdateUI(TaskDictionaryPtr arguments) {
  auto notice = std::make_shared<TaskEvent>(TaskEvent::Types::UpdateUI);
  notice->Arguments = std::move(arguments);
  InternalPushEvent(std::move(notice));
}

void Task::UpdateUI(std::initializer_list<std::pair<std::string, std::any>> pairs) {
  auto dictionary = std::make_shared<TaskDictionary>();
  for (const auto& [key, value] : pairs) (*dictionary)[key] = value;
  UpdateUI(std::move(dictionary));
}

void Task::Sleep(int milliseconds) {
  using clock = std::chrono::steady_clock;
  const auto until = clock::now() + std::chrono::milliseconds(milliseconds);
  // In short slices, so a kill ends the wait soon.
  do {
    CheckKilled();
    std::this_thread::sleep_for(
        std::min<clock::duration>(std::chrono::milliseconds(5), until - clock::now()));
  } while (clock::now() < until);
  CheckKilled();
}

void Task::CheckKilled() const {
  if (mKillRequested || plat::StoppableThread::StopRequested()) throw KilledException{};
}

void Task::InternalPushEvent(TaskEventPtr notice) {
  std::lock_guard<std::mutex> lock(mLock);
  mEvents.push_back(std::move(notice));
}

void Task::InternalPushLastEvent(TaskEventPtr notice) {
  std::lock_guard<std::mutex> lock(mLock);
  mEvents.push_back(std::move(notice));
  mRunning = false;  // with the last notice, so a stopped task has posted everything
}

size_t Task::PendingNotices() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mEvents.size();
}

TaskEventPtr Task::TakeOldest() {
  std::lock_guard<std::mutex> lock(mLock);
  if (mEvents.empty()) return nullptr;
  TaskEventPtr notice = std::move(mEvents.front());
  mEvents.erase(mEvents.begin());
  return notice;
}

void Task::Raise(const TaskEvent& notice) {
  switch (notice.Type) {
    case TaskEvent::Types::Begin: OnBegin(); break;
    case TaskEvent::Types::UpdateUI: OnUpdateUI(notice.Arguments); break;
    case TaskEvent::Types::Finished: OnFinished(); break;
    case TaskEvent::Types::Killed: OnKilled(); break;
  }
}

void Task::InternalDispatchEvents() {
  // A handler may let the task go; it stays until this firing is over. Releasing it here
  // (also when a handler throws) may destroy it, and its timer inside its own action:
  // nothing of the task is touched after the loop.
  const std::shared_ptr<Task> firing = weak_from_this().lock();
  while (TaskEventPtr notice = TakeOldest()) {
    const bool last =
        notice->Type == TaskEvent::Types::Finished || notice->Type == TaskEvent::Types::Killed;
    if (last) mTimer->Stop();
    Raise(*notice);
    if (last) return;  // nothing is posted after the last notice
  }
}
