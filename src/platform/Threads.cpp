#include "platform/Threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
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

// A reference on its way to the main thread inside a queued call: the sending thread passes
// the hand-over as it puts the reference in (each move into Qt's call object included),
// after its last writes to the object, and the main thread passes it before it drops the
// reference. That orders the sender's writes before the object's end there, for the thread
// checker too, which otherwise reports every such end.
class HandedOver {
 public:
  explicit HandedOver(std::shared_ptr<void> object) : mObject(std::move(object)) {
    PassHandOver();
  }
  HandedOver(HandedOver&& other) noexcept : mObject(std::move(other.mObject)) { PassHandOver(); }
  HandedOver(const HandedOver&) = delete;
  HandedOver& operator=(const HandedOver&) = delete;
  HandedOver& operator=(HandedOver&&) = delete;
  ~HandedOver() {
    PassHandOver();
    mObject.reset();
  }

 private:
  std::shared_ptr<void> mObject;
};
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
  QMetaObject::invokeMethod(app, [held = HandedOver(std::move(object))] {},
                            Qt::QueuedConnection);
}

}  // namespace plat::Threads
