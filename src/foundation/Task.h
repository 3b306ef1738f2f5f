#pragma once
// A background thread that reports to the main thread. Run does the work on the task's
// own thread and posts updates with UpdateUI; Begin, UpdateUI, Finished and Killed are
// raised on the main thread by a timer, one after another in the order they were posted.
// Every run begins with Begin and ends with exactly one Finished or Killed.
//
// Create, start and release a task on the main thread; Run and everything it calls must
// not touch the user interface. Kill asks the thread to end: it ends at its next Sleep or
// CheckKilled. The application's end asks the same of every task still running and also
// cuts its requests short (plat::StoppableThread::StopAll). A Run that fails with an
// exception is logged and ends with Killed, so the owner always hears the end and no
// exception ends the process.
//
// Owners bind the public events; subclasses override the protected On... hooks, whose
// defaults raise the events. While its thread runs the task keeps itself alive; its
// notices do not: a task its owner let go ends with its thread, on the main thread, and
// its notices still waiting are never raised.

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TaskEvent.h"

namespace plat {
class Timer;
}

class Task : public std::enable_shared_from_this<Task> {
 public:
  // How often the main thread looks for waiting notices while the task runs.
  static constexpr int kDispatchPeriodMs = 10;

  // Thrown by Sleep and CheckKilled on the task's thread once Kill was called; the thread
  // entry turns it into the Killed notice. Let it pass when catching inside Run.
  struct KilledException {};

  Task();
  virtual ~Task();
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // ---- thread control (main thread)
  // Starts the thread, named debugIdentifier in the log. A task runs once.
  void Start(const std::string& debugIdentifier = "Task");
  void Kill() { mKillRequested = true; }
  // False again once the thread has posted its last notice.
  bool IsRunning() const { return mRunning; }

  // ---- posting (the task's thread)
  void UpdateUI(TaskDictionaryPtr arguments);
  // A new dictionary from the pairs, in order; a later pair replaces an earlier equal key.
  void UpdateUI(std::initializer_list<std::pair<std::string, std::any>> pairs);
  // Waits, ending the thread with KilledException when Kill was called.
  void Sleep(int milliseconds);
  void CheckKilled() const;

  // ---- events that owners bind (main thread, except Run on the task's thread)
  std::function<void()> BeginEvent;
  std::function<void(const TaskDictionaryPtr&)> UpdateUIEvent;
  std::function<void()> FinishedEvent;
  std::function<void()> KilledEvent;
  std::function<void()> RunEvent;

  // Notices posted and not yet raised.
  size_t PendingNotices() const;

 protected:
  virtual void OnRun() {
    if (RunEvent) RunEvent();
  }
  virtual void OnBegin() {
    if (BeginEvent) BeginEvent();
  }
  virtual void OnUpdateUI(const TaskDictionaryPtr& arguments) {
    if (UpdateUIEvent) UpdateUIEvent(arguments);
  }
  virtual void OnFinished() {
    if (FinishedEvent) FinishedEvent();
  }
  virtual void OnKilled() {
    if (KilledEvent) KilledEvent();
  }

 private:
  void EventRun();
  void InternalPushEvent(TaskEventPtr notice);
  void InternalPushLastEvent(TaskEventPtr notice);
  void InternalDispatchEvents();
  TaskEventPtr TakeOldest();
  void Raise(const TaskEvent& notice);

  mutable std::mutex mLock;             // guards mEvents
  std::vector<TaskEventPtr> mEvents;    // posted and not yet raised, oldest first
  std::unique_ptr<plat::Timer> mTimer;  // raises the notices on the main thread
  std::atomic<bool> mKillRequested{false};
  std::atomic<bool> mRunning{false};
  bool mStarted = false;  // Start was called
};
