#include "platform/Threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <thread>
#include <utility>

namespace plat::Threads {

namespace {
std::atomic<std::thread::id> gMainThread{};
thread_local std::string tName;
}  // namespace

void MarkMainThread() { gMainThread.store(std::this_thread::get_id()); }

bool IsMainThread() { return gMainThread.load() == std::this_thread::get_id(); }

bool IsMainThreadMarked() { return gMainThread.load() != std::thread::id(); }

std::string CurrentName() { return tName; }

void SetCurrentName(const std::string& name) { tName = name; }

void Yield() { std::this_thread::yield(); }

void ReleaseOnMainThread(std::shared_ptr<void> object) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!object || !app || QThread::currentThread() == app->thread()) return;
  // The queued call owns the reference; it is destroyed on the main thread after the call,
  // or with the application's pending events.
  QMetaObject::invokeMethod(app, [held = std::move(object)] {}, Qt::QueuedConnection);
}

}  // namespace plat::Threads
