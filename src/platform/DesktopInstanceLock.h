#pragma once
// A named mutex that other processes of the same user see: a lock file named after it in
// the user's runtime folder (else the temporary folder). A lock left by a process that no
// longer runs counts as free. Main thread only.

#include <memory>
#include <stdexcept>
#include <string>

class QLockFile;

namespace plat {

// Leaving a named mutex that this process does not hold.
class IllegalLockingException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class DesktopInstanceLock {
 public:
  explicit DesktopInstanceLock(const std::string& name);
  ~DesktopInstanceLock();
  DesktopInstanceLock(const DesktopInstanceLock&) = delete;
  DesktopInstanceLock& operator=(const DesktopInstanceLock&) = delete;

  // Takes the mutex without waiting; false when another process holds it.
  bool TryEnter();
  // Gives the mutex back; throws IllegalLockingException when this object does not hold it.
  void Leave();
  bool Held() const { return mHeld; }
  const std::string& Name() const { return mName; }

 private:
  std::string mName;                 // the mutex's name
  std::unique_ptr<QLockFile> mFile;  // the lock file in the runtime folder
  bool mHeld = false;                // this object holds the mutex
};

}  // namespace plat
