#include "platform/Threads.h"

#include <sched.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>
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

void PassHandOver() {
  static auto* const mutex = new std::mutex;  // never destroyed: calls may end at exit
  const std::lock_guard lock(*mutex);
}

void MarkMainThread() { gMainThread.store(std::this_thread::get_id()); }

bool IsMainThread() { return gMainThread.load() == std::this_thread::get_id(); }

bool IsMainThreadMarked() { return gMainThread.load() != std::thread::id(); }

std::string CurrentName() { return tName; }

void SetCurrentName(const std::string& name) { tName = name; }

void Yield() { std::this_thread::yield(); }

int UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Fails only on a machine of more processors than the set holds; the machine's count then.
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    if (const int count = CPU_COUNT(&allowed); count > 0) return count;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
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
