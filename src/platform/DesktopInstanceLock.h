#pragma once
// A named mutex that other processes see: a lock file named after it in a folder the
// caller chooses. The folder is the one whose contents the mutex guards (the application
// data), so two starts that share those contents share one lock, whatever else of their
// environment differs. A lock left by a process that no longer runs counts as free. Main
// thread only.

#include <filesystem>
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
  // The lock file is folder / (name + ".lock"); the folder is made when missing.
  DesktopInstanceLock(const std::string& name, const std::filesystem::path& folder);
  ~DesktopInstanceLock();
  DesktopInstanceLock(const DesktopInstanceLock&) = delete;
  DesktopInstanceLock& operator=(const DesktopInstanceLock&) = delete;

  // Takes the mutex without waiting; false when another process holds it, or when the lock
  // file cannot be made (FolderNotWritable tells the two apart).
  bool TryEnter();
  // The last TryEnter failed because the folder cannot hold the lock file (missing and not
  // makeable, read-only, not the user's), not because another process holds the mutex.
  bool FolderNotWritable() const { return mFolderNotWritable; }
  // Gives the mutex back; throws IllegalLockingException when this object does not hold it.
  void Leave();
  bool Held() const { return mHeld; }
  const std::string& Name() const { return mName; }

 private:
  std::string mName;                 // the mutex's name
  std::unique_ptr<QLockFile> mFile;  // the lock file in the guarded folder
  bool mHeld = false;                // this object holds the mutex
  bool mFolderNotWritable = false;   // the last TryEnter could not make the lock file
};

}  // namespace plat
