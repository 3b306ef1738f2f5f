/*
 * Runs a health check on a worker and passes a positive answer to the main thread. Two shared
 * flags link the threads: one turns away requests while a check runs, the other cancels a start
 * already posted.
 */
#include "shell/CatalogueSyncStart.h"

#include "platform/Desktop.h"
#include "platform/Threads.h"
#include "shell/IWebService.h"

CatalogueSyncStart::CatalogueSyncStart(std::function<void()> startSync)
    : mStartSync(std::move(startSync)), mAlive(std::make_shared<std::atomic<bool>>(true)) {}

CatalogueSyncStart::~CatalogueSyncStart() {
  // Cleared before the worker is stopped, so a start still queued finds false and does nothing.
  mAlive->store(false);
  Stop();
}

void CatalogueSyncStart::Request() {
  if (mRunning && mRunning->load()) return;
  Join();  // a finished worker: returns at once
  auto service = IWebService::Shared();
  auto running = std::make_shared<std::atomic<bool>>(true);
  mRunning = running;
  // Captures copies and shared pointers rather than this, because the posted call may run after
  // the object is gone.
  mWorker = std::make_unique<plat::StoppableThread>([service, running, alive = mAlive,
                                                     startSync = mStartSync] {
    plat::Threads::SetCurrentName("HealthCheck");
    bool online = false;
    try {
      online = service->IsOnline();
    } catch (...) {
      online = false;  // an answer that cannot be read counts as no answer
    }
    if (online && !plat::StoppableThread::StopRequested()) {
      plat::Desktop::PostToMainThread([alive, startSync] {
        if (alive->load()) startSync();
      });
    }
    running->store(false);
  });
}

void CatalogueSyncStart::Join() {
  if (mWorker) mWorker->Join();
}

void CatalogueSyncStart::Stop() {
  if (mWorker) mWorker->RequestStop();
  Join();
}
