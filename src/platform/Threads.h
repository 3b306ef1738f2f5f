#pragma once
// Thread identity and yielding. Threads here are preemptive; these calls give the
// code that was written for cooperative threads the facilities it expects.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace plat::Threads {

// Records the calling thread as the main (user-interface) thread. Called once by main().
void MarkMainThread();
bool IsMainThread();
// Whether a main thread has been recorded; until then no thread is the main one.
bool IsMainThreadMarked();
// The debug identifier set with SetCurrentName, empty when none was set.
std::string CurrentName();
void SetCurrentName(const std::string& name);
// Gives the processor to another thread.
void Yield();
// The processors this process may run on (its affinity: a container's or taskset's share,
// and no more than a container's processor quota allows), at least 1. What a pool of worker
// threads is sized by; the machine's count would start more threads than may run at once.
// The quota is read on the first call, the affinity on each.
int UsableCores();
// The processors a quota on the process's control groups allows, rounded up: the smallest
// on the way from its group up to the hierarchy's root, read from "cpu.max" ("quota period",
// or "max" for none) in the unified hierarchy under cgroupRoot, and from the older cpu
// controller's "cpu.cfs_quota_us" and "cpu.cfs_period_us" under cgroupRoot/cpu. The groups
// are named by selfCgroup, the text of /proc/self/cgroup. 0 when no quota is set or none
// can be read.
int CoresAllowedByQuota(const std::filesystem::path& cgroupRoot, const std::string& selfCgroup);
// The same for the groups listed in the file selfCgroupFile (/proc/self/cgroup for this
// process).
int ProcessCoresAllowedByQuota(const std::filesystem::path& cgroupRoot,
                               const std::filesystem::path& selfCgroupFile);
// Drops the reference on the main thread: at once when called there, else from the main
// thread's event loop, or when the application object goes if the loop no longer runs.
// For objects that must end where their timers live. Once the application object is gone
// (the process is ending) the reference is kept for the rest of the process instead: ending
// the object on this thread would race the main thread's own teardown.
void ReleaseOnMainThread(std::shared_ptr<void> object);

// Orders one thread's work before another's across a hand-over that Qt makes: a call queued
// to another thread's event loop passes through Qt's posted-event list, and a blocking call
// waits on Qt's semaphore, both under locks in Qt's own code that the thread checker cannot
// see, so it reports what was handed over as raced. Each side passes here (one lock taken
// and let go) at its end of the hand-over: the sender after its last write, the receiver
// before its first read.
void PassHandOver();

// A call for QMetaObject::invokeMethod to queue to another thread, made so that the thread
// checker sees the order Qt's hand-over gives: the sender passes the hand-over once the
// work and its captures are in place (each move into Qt's call object included), the
// receiver before it runs them and before it destroys them.
template <class Work>
class HandedOverCall {
 public:
  explicit HandedOverCall(Work work) : mWork(std::move(work)) { PassHandOver(); }
  HandedOverCall(HandedOverCall&& other) noexcept : mWork(std::move(other.mWork)) {
    PassHandOver();
  }
  HandedOverCall(const HandedOverCall& other) : mWork(other.mWork) { PassHandOver(); }
  HandedOverCall& operator=(const HandedOverCall&) = delete;
  HandedOverCall& operator=(HandedOverCall&&) = delete;
  ~HandedOverCall() { PassHandOver(); }  // before the work's captures go

  void operator()() {
    PassHandOver();
    mWork();
  }

 private:
  Work mWork;
};

// A slot for a connection that Qt may end on another thread than the one that calls it.
// Connections ended while their signal is being sent are freed later by whichever thread
// next tidies the sender's connections, under Qt's own lock: for a network reply that can
// be Qt's network thread. The slot passes the hand-over after each call and before it is
// destroyed, so the thread checker sees the calls ordered before that free.
template <class Work>
class HandedOverSlot {
 public:
  explicit HandedOverSlot(Work work) : mWork(std::move(work)) {}
  HandedOverSlot(HandedOverSlot&& other) noexcept : mWork(std::move(other.mWork)) {
    PassHandOver();  // the copy Qt keeps, made before the first call
  }
  HandedOverSlot(const HandedOverSlot& other) : mWork(other.mWork) { PassHandOver(); }
  HandedOverSlot& operator=(const HandedOverSlot&) = delete;
  HandedOverSlot& operator=(HandedOverSlot&&) = delete;
  ~HandedOverSlot() { PassHandOver(); }

  // Declared through the work's own call, so that Qt finds the arguments the work takes.
  template <class... Args>
  auto operator()(Args&&... args) -> decltype(std::declval<Work&>()(std::forward<Args>(args)...)) {
    struct PassAfter {
      ~PassAfter() { PassHandOver(); }
    } passAfter;
    return mWork(std::forward<Args>(args)...);
  }

 private:
  Work mWork;
};

}  // namespace plat::Threads
