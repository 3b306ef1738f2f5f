#pragma once
// Starts the catalogue sync once the web service answers its health check. The check is
// asked on a worker thread, so nothing on the main thread waits for the network; its
// "online" answer is posted to the main thread, where the start runs unless this object
// is gone by then. A request made while a check still waits for its answer is served by
// that answer. The check is a request on a stoppable thread, so Stop cuts it short: a quit
// never waits out a slow or silent service.
//
// Request, Join, Stop and the destructor: main thread only.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/StoppableThread.h"

class CatalogueSyncStart {
 public:
  // startSync runs on the main thread for each check that finds the service online.
  explicit CatalogueSyncStart(std::function<void()> startSync);
  ~CatalogueSyncStart();
  CatalogueSyncStart(const CatalogueSyncStart&) = delete;
  CatalogueSyncStart& operator=(const CatalogueSyncStart&) = delete;

  void Request();
  // Waits for the last check's worker; its answer, if online, is still delivered later.
  void Join();
  // Cuts the check under way short (it counts as offline) and waits for its worker.
  void Stop();

 private:
  std::function<void()> mStartSync;                // what an online answer runs
  std::unique_ptr<plat::StoppableThread> mWorker;  // the last health check
  std::shared_ptr<std::atomic<bool>> mRunning;     // that check still waits for its answer
  std::shared_ptr<std::atomic<bool>> mAlive;       // false once this object is gone
};
