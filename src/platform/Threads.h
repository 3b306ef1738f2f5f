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
// as they are, and the checker still sees races across them. Nothing in a build without the
// checker.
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

// The key of one handed-over call: an allocation of its own, made with the call and carried
// along through every move, so the sender and the receiver name the same key wherever Qt
// moves the call, and no other call ever does while it lives (the checker forgets a key
// when its memory is freed). A copy is a call of its own with a new key. Empty outside the
// checker's build.
class HandOverKey {
 public:
  HandOverKey() = default;
  // Whoever moves or copies a call reads what its sender put there: ordered after it first.
  HandOverKey(HandOverKey&& other) noexcept {
    other.Received();
#ifdef KORVO_THREAD_CHECKER
    mToken = std::move(other.mToken);
#endif
  }
  HandOverKey(const HandOverKey& other) { other.Received(); }
  HandOverKey& operator=(const HandOverKey&) = delete;
  HandOverKey& operator=(HandOverKey&&) = delete;
  ~HandOverKey() = default;

  void Sent() const {
#ifdef KORVO_THREAD_CHECKER
    if (mToken) HandOverSent(mToken.get());
#endif
  }
  void Received() const {
#ifdef KORVO_THREAD_CHECKER
    if (mToken) HandOverReceived(mToken.get());
#endif
  }

 private:
#ifdef KORVO_THREAD_CHECKER
  std::unique_ptr<char> mToken = std::make_unique<char>();  // its address is the key
#endif
};

// A call for QMetaObject::invokeMethod to queue to another thread, made so that the thread
// checker sees the order Qt's hand-over gives between its sender and its receiver: the
// sender marks the call once the work and its captures are in place (each move into Qt's
// call object included), the receiver before it runs them and before it destroys them.
template <class Work>
class HandedOverCall {
 public:
  explicit HandedOverCall(Work work) : mWork(std::move(work)) { mKey.Sent(); }
  HandedOverCall(HandedOverCall&& other) noexcept
      : mKey(std::move(other.mKey)), mWork(std::move(other.mWork)) {
    mKey.Sent();
  }
  HandedOverCall(const HandedOverCall& other) : mKey(other.mKey), mWork(other.mWork) {
    mKey.Sent();
  }
  HandedOverCall& operator=(const HandedOverCall&) = delete;
  HandedOverCall& operator=(HandedOverCall&&) = delete;
  ~HandedOverCall() { mKey.Received(); }  // before the work's captures go

  void operator()() {
    mKey.Received();
    mWork();
  }

 private:
  // First: a move takes it, and so is ordered, before it moves the work. No room taken
  // outside the checker's build.
  [[no_unique_address]] HandOverKey mKey;
  Work mWork;
};

// A slot for a connection that Qt may end on another thread than the one that calls it.
// Connections ended while their signal is being sent are freed later by whichever thread
// next tidies the sender's connections, under Qt's own lock: for a network reply that can
// be Qt's network thread. The slot marks its key after each call and takes it before it is
// destroyed, so the thread checker sees the calls ordered before that free.
template <class Work>
class HandedOverSlot {
 public:
  explicit HandedOverSlot(Work work) : mWork(std::move(work)) {}
  HandedOverSlot(HandedOverSlot&& other) noexcept
      : mKey(std::move(other.mKey)), mWork(std::move(other.mWork)) {
    mKey.Sent();  // the copy Qt keeps, made before the first call
  }
  HandedOverSlot(const HandedOverSlot& other) : mKey(other.mKey), mWork(other.mWork) {
    mKey.Sent();
  }
  HandedOverSlot& operator=(const HandedOverSlot&) = delete;
  HandedOverSlot& operator=(HandedOverSlot&&) = delete;
  ~HandedOverSlot() { mKey.Received(); }

  // Declared through the work's own call, so that Qt finds the arguments the work takes.
  template <class... Args>
  auto operator()(Args&&... args) -> decltype(std::declval<Work&>()(std::forward<Args>(args)...)) {
    struct SentAfter {
      const HandOverKey& key;
      ~SentAfter() { key.Sent(); }
    } sentAfter{mKey};
    return mWork(std::forward<Args>(args)...);
  }

 private:
  [[no_unique_address]] HandOverKey mKey;  // first, as in HandedOverCall
  Work mWork;
};

}  // namespace plat::Threads
