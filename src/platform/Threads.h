#pragma once
// Thread identity and yielding. Threads here are preemptive; these calls give the
// code that was written for cooperative threads the facilities it expects.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

// The thread checker's build, where hand-overs are annotated for it (g++ and clang).
#if defined(__SANITIZE_THREAD__)
#define KORVO_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KORVO_THREAD_CHECKER 1
#endif
#endif
#ifdef KORVO_THREAD_CHECKER
#include <sanitizer/tsan_interface.h>
#endif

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
// on the way from its group up to its hierarchy's mount, read from "cpu.max" ("quota
// period", or "max" for none) in the unified hierarchy, and from "cpu.cfs_quota_us" and
// "cpu.cfs_period_us" in the older cpu controller's. The groups are named by selfCgroup,
// the text of /proc/self/cgroup; where each hierarchy is mounted, and which of its groups
// the mount shows at its top, by mountInfo, the text of /proc/self/mountinfo (a container
// seen without a namespace of its own names its groups from the host's root, and shows
// only its own below its mount). Mount points lie under `root` (the file system's root
// for this process). 0 when no quota is set or none can be read.
int CoresAllowedByQuota(const std::filesystem::path& root, const std::string& mountInfo,
                        const std::string& selfCgroup);
// The same for the process whose proc/self folder lies under root (/ for this process).
int ProcessCoresAllowedByQuota(const std::filesystem::path& root);
// Drops the reference on the main thread: at once when called there, else from the main
// thread's event loop, or when the application object goes if the loop no longer runs.
// For objects that must end where their timers live. Once the application object is gone
// (the process is ending) the reference is kept for the rest of the process instead: ending
// the object on this thread would race the main thread's own teardown.
void ReleaseOnMainThread(std::shared_ptr<void> object);

// Orders one thread's work before another's across a hand-over that Qt makes: a call queued
// to another thread's event loop passes through Qt's posted-event list, and a blocking call
// waits on Qt's semaphore, both under locks in Qt's own code that the thread checker cannot
// see, so it reports what was handed over as raced. The sender marks the hand-over after its
// last write, the receiver before its first read, both by the same key: an address that
// stands for this one hand-over (the object both sides share). Only the receiver that names
// the sender's key is ordered after it, so hand-overs between other threads stay unordered,
// as they are, and the checker still sees races across them. The receiver must know the key
// without reading anything the sender wrote, which would be a race of its own. Nothing in a
// build without the checker.
inline void HandOverSent([[maybe_unused]] const void* key) {
#ifdef KORVO_THREAD_CHECKER
  __tsan_release(const_cast<void*>(key));
#endif
}
inline void HandOverReceived([[maybe_unused]] const void* key) {
#ifdef KORVO_THREAD_CHECKER
  __tsan_acquire(const_cast<void*>(key));
#endif
}
// Forgets the hand-overs keyed by the address of an object that ends. The checker forgets a
// key on the heap when its memory is freed, but never one on a stack: a thread later given
// the stack of one that ended (as new threads are) would be ordered after what that one
// marked at the same place, and a race between the two hidden.
inline void HandOverKeyEnded([[maybe_unused]] const void* key) {
#ifdef KORVO_THREAD_CHECKER
  __tsan_mutex_destroy(const_cast<void*>(key), 0);
#endif
}

// A call for QMetaObject::invokeMethod to queue to another thread, made so that the thread
// checker sees the order Qt's hand-over gives between its sender and its receiver: the
// sender marks the call once the work and its captures are in place (each move into Qt's
// call object included), the receiver takes it before it runs them and before it destroys
// them. The key is the call object's own address, which the receiver knows without reading
// anything the sender wrote: Qt moves the call into an object of its own on the heap, which
// the checker forgets once it is freed. Whoever moves or copies a call first takes the key
// of the one it reads from; a call left on a thread's stack is only ever marked and taken by
// that thread.
template <class Work>
class HandedOverCall {
 public:
  explicit HandedOverCall(Work work) : mWork(std::move(work)) { HandOverSent(this); }
  HandedOverCall(HandedOverCall&& other) noexcept : mWork(taken(other)) { HandOverSent(this); }
  HandedOverCall(const HandedOverCall& other) : mWork(read(other)) { HandOverSent(this); }
  HandedOverCall& operator=(const HandedOverCall&) = delete;
  HandedOverCall& operator=(HandedOverCall&&) = delete;
  ~HandedOverCall() {  // before the work's captures go
    HandOverReceived(this);
    HandOverKeyEnded(this);
  }

  void operator()() {
    HandOverReceived(this);
    mWork();
  }

 private:
  static Work&& taken(HandedOverCall& other) {
    HandOverReceived(&other);
    return std::move(other.mWork);
  }
  static const Work& read(const HandedOverCall& other) {
    HandOverReceived(&other);
    return other.mWork;
  }

  Work mWork;
};

// A slot for a connection that Qt may end on another thread than the one that calls it.
// Connections ended while their signal is being sent are freed later by whichever thread
// next tidies the sender's connections, under Qt's own lock: for a network reply that can
// be Qt's network thread. The slot marks its own address after each call and takes it
// before it is destroyed, so the thread checker sees the calls ordered before that free.
template <class Work>
class HandedOverSlot {
 public:
  explicit HandedOverSlot(Work work) : mWork(std::move(work)) {}
  // The copy Qt keeps, made before the first call.
  HandedOverSlot(HandedOverSlot&& other) noexcept : mWork(taken(other)) { HandOverSent(this); }
  HandedOverSlot(const HandedOverSlot& other) : mWork(read(other)) { HandOverSent(this); }
  HandedOverSlot& operator=(const HandedOverSlot&) = delete;
  HandedOverSlot& operator=(HandedOverSlot&&) = delete;
  ~HandedOverSlot() {
    HandOverReceived(this);
    HandOverKeyEnded(this);
  }

  // Declared through the work's own call, so that Qt finds the arguments the work takes.
  template <class... Args>
  auto operator()(Args&&... args) -> decltype(std::declval<Work&>()(std::forward<Args>(args)...)) {
    struct SentAfter {
      const HandedOverSlot* slot;
      ~SentAfter() { HandOverSent(slot); }
    } sentAfter{this};
    return mWork(std::forward<Args>(args)...);
  }

 private:
  static Work&& taken(HandedOverSlot& other) {
    HandOverReceived(&other);
    return std::move(other.mWork);
  }
  static const Work& read(const HandedOverSlot& other) {
    HandOverReceived(&other);
    return other.mWork;
  }

  Work mWork;
};

}  // namespace plat::Threads
