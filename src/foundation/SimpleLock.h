#pragma once
// A named lock around a shared resource (one of the databases). Enter waits by yielding
// (never sleeping, never timing out) and writes each wait to the log; TryEnter never waits.
// The lock records no owner and is not re-entrant: a holder that enters again waits for
// ever, and any thread may leave a lock another thread entered. Every Enter, and every
// TryEnter that returned true, is followed by exactly one Leave on every path.
// Safe to use from any thread: taking the lock is one atomic exchange.

#include <atomic>
#include <cstdint>
#include <string>

class SimpleLock {
 public:
  // While one lives on a thread, a TryEnter of that thread that finds the lock held logs
  // nothing: for a caller that tries again and logs only the try it gives up on.
  class QuietTries {
   public:
    QuietTries();
    ~QuietTries();
    QuietTries(const QuietTries&) = delete;
    QuietTries& operator=(const QuietTries&) = delete;
  };

  // The lock is named after the given name followed by the number of locks made before it
  // in this run ("AppDb" then "ProjectDb" become AppDb0 and ProjectDb1).
  explicit SimpleLock(const std::string& name);
  SimpleLock(const SimpleLock&) = delete;
  SimpleLock& operator=(const SimpleLock&) = delete;

  // Returns once the calling thread holds the lock.
  void Enter();
  // True when the lock was free and the caller now holds it; false at once when held,
  // logged unless the thread holds a QuietTries.
  bool TryEnter();
  // Frees the lock, whoever holds it; never fails and logs nothing.
  void Leave();

  const std::string& Name() const { return mName; }
  bool Locked() const { return mLocked.load(); }
  // Locks constructed so far in this run.
  static int32_t InstanceCount() { return sInstanceCount.load(); }

 private:
  // Takes the lock if it is free, in one step no other thread can split.
  bool TakeIfFree() { return !mLocked.exchange(true, std::memory_order_acquire); }

  std::string mName;                           // given name + instance number
  std::atomic<bool> mLocked{false};            // true while some thread holds the lock
  static std::atomic<int32_t> sInstanceCount;  // locks constructed so far
  static thread_local int tQuietTries;         // QuietTries alive on this thread
};
