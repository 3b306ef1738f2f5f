#pragma once
// A worker thread that can be asked to stop: from then on the HTTPS requests it makes end
// soon as Cancelled (it is asked as a QThread's interruption is, which HttpsRequest looks
// at), and its work can look at StopRequested between its steps. Every one still running is
// asked at once, and waited for within a bound, when the application ends (StopAll), so no
// worker is still building a request while the process's statics go.
//
// The work must not throw. A thread an object owns is asked to stop and joined by its
// destructor; one started with StartUnowned belongs to no object (a task's, whose work keeps
// the task alive while it runs) and is joined by a later StartUnowned once it has ended, or
// by StopAll.
//
// Construct, RequestStop, Join and destroy on one thread; StartUnowned and StopAll on the main
// thread; StopRequested on any thread, about itself.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace plat {

class StoppableThread {
 public:
  // Starts the work on a thread of its own.
  explicit StoppableThread(std::function<void()> work);
  // Asks the thread to stop and waits for it.
  ~StoppableThread();
  StoppableThread(const StoppableThread&) = delete;
  StoppableThread& operator=(const StoppableThread&) = delete;

  // Returns at once; the thread ends at its work's next look or request.
  void RequestStop();
  // Waits for the thread's end; at once when it has ended or was joined before.
  void Join();

  // Starts the work on a thread that no object owns.
  static void StartUnowned(std::function<void()> work);
  // Whether the calling thread is a stoppable one that was asked to stop.
  static bool StopRequested();
  // Asks every stoppable thread still running to stop and waits up to the bound for all of
  // them to end; joins the unowned ones that ended. False when one still runs after it
  // (it is left to run, joined by a later call once it ends, and the objects it may still
  // read are never destroyed).
  static bool StopAll(std::chrono::milliseconds bound);

  struct State;  // what the thread and those who stop it share

 private:
  // Joins and drops those whose work has returned.
  static void eraseEnded(std::vector<std::unique_ptr<StoppableThread>>& threads);

  std::shared_ptr<State> mState;  // the running thread's, shared with it
  std::thread mThread;            // joinable until Join
};

}  // namespace plat
