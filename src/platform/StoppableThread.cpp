#include "platform/StoppableThread.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace plat {

struct StoppableThread::State {
  std::atomic<bool> stop{false};  // asked to stop
  bool ended = false;             // the work has returned (under the registry's lock)
  QThread* thread = nullptr;      // the thread as Qt knows it, while the work runs (ditto)
};

namespace {

using State = StoppableThread::State;

// The stoppable threads of the process. Never destroyed: a thread left running at the end
// still reports its end here while the statics go.
struct Registry {
  std::mutex lock;
  std::condition_variable ended;                 // a thread's work returned
  std::vector<std::shared_ptr<State>> running;   // started and not yet ended
  std::vector<std::unique_ptr<StoppableThread>> unowned;  // main thread only
};

Registry& registry() {
  static auto* const kept = new Registry;
  return *kept;
}

thread_local State* tState = nullptr;  // the calling thread's, when it is a stoppable one

// Under the registry's lock. Qt's interruption is what a request of the thread looks at.
void askToStop(State& state) {
  state.stop = true;
  if (state.thread) state.thread->requestInterruption();
}

void run(const std::shared_ptr<State>& state, const std::function<void()>& work) {
  Registry& all = registry();
  tState = state.get();
  {
    const std::lock_guard lock(all.lock);
    state->thread = QThread::currentThread();
    if (state->stop) askToStop(*state);  // asked before the thread began
  }
  work();
  {
    const std::lock_guard lock(all.lock);
    state->thread = nullptr;  // Qt's object for this thread goes with the thread
    state->ended = true;
    std::erase(all.running, state);
  }
  all.ended.notify_all();
  tState = nullptr;
}

bool hasEnded(const State& state) {
  const std::lock_guard lock(registry().lock);
  return state.ended;
}

}  // namespace

// Joined as they go: the end of a thread whose work returned is a moment away, if not past.
void StoppableThread::eraseEnded(std::vector<std::unique_ptr<StoppableThread>>& threads) {
  std::erase_if(threads, [](const std::unique_ptr<StoppableThread>& thread) {
    return hasEnded(*thread->mState);
  });
}

StoppableThread::StoppableThread(std::function<void()> work) : mState(std::make_shared<State>()) {
  {
    const std::lock_guard lock(registry().lock);
    registry().running.push_back(mState);  // before it starts: StopAll sees it from now on
  }
  mThread = std::thread([state = mState, work = std::move(work)] { run(state, work); });
}

StoppableThread::~StoppableThread() {
  RequestStop();
  Join();
}

void StoppableThread::RequestStop() {
  const std::lock_guard lock(registry().lock);
  askToStop(*mState);
}

void StoppableThread::Join() {
  if (mThread.joinable()) mThread.join();
}

void StoppableThread::StartUnowned(std::function<void()> work) {
  auto& unowned = registry().unowned;
  eraseEnded(unowned);
  unowned.push_back(std::make_unique<StoppableThread>(std::move(work)));
}

bool StoppableThread::StopRequested() { return tState && tState->stop; }

bool StoppableThread::StopAll(std::chrono::milliseconds bound) {
  Registry& all = registry();
  bool allEnded = false;
  {
    std::unique_lock lock(all.lock);
    for (const auto& state : all.running) askToStop(*state);
    allEnded = all.ended.wait_for(lock, bound, [&all] { return all.running.empty(); });
  }
  // One still running past the bound is left to run, kept where a later call can join it;
  // the list is never destroyed.
  eraseEnded(all.unowned);
  return allEnded;
}

}  // namespace plat
