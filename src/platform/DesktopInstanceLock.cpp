#include "platform/DesktopInstanceLock.h"

#include <QLockFile>
#include <QString>
#include <system_error>

#include "platform/PrivateFiles.h"

namespace plat {

DesktopInstanceLock::DesktopInstanceLock(const std::string& name,
                                         const std::filesystem::path& folder)
    : mName(name) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows as a lock not taken
  mFile = std::make_unique<QLockFile>(QString::fromStdString((folder / (name + ".lock")).string()));
  // Only a dead owner makes the lock stale; a long-running instance keeps it however old it is.
  mFile->setStaleLockTime(0);
}

DesktopInstanceLock::~DesktopInstanceLock() {
  if (mHeld) mFile->unlock();
}

bool DesktopInstanceLock::TryEnter() {
  if (mHeld) return true;
  mHeld = mFile->tryLock(0);
  // Only a lock file that exists and names a live process is another instance; every other
  // failure is the folder refusing the file.
  mFolderNotWritable = !mHeld && mFile->error() != QLockFile::LockFailedError;
  // The lock names this process and its host: for the user only, like the folder it guards.
  if (mHeld) PrivateFiles::Restrict(mFile->fileName().toStdString());
  return mHeld;
}

void DesktopInstanceLock::Leave() {
  if (!mHeld) throw IllegalLockingException("the mutex " + mName + " is not held by this thread");
  mFile->unlock();
  mHeld = false;
}

}  // namespace plat
