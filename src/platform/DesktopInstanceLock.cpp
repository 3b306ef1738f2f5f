#include "platform/DesktopInstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace plat {

namespace {

QString lockFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

DesktopInstanceLock::DesktopInstanceLock(const std::string& name)
    : mName(name), mFile(std::make_unique<QLockFile>(lockFolder() + "/" + QString::fromStdString(name) + ".lock")) {
  // Only a dead owner makes the lock stale; a long-running instance keeps it however old it is.
  mFile->setStaleLockTime(0);
}

DesktopInstanceLock::~DesktopInstanceLock() {
  if (mHeld) mFile->unlock();
}

bool DesktopInstanceLock::TryEnter() {
  if (mHeld) return true;
  mHeld = mFile->tryLock(0);
  return mHeld;
}

void DesktopInstanceLock::Leave() {
  if (!mHeld) throw IllegalLockingException("the mutex " + mName + " is not held by this thread");
  mFile->unlock();
  mHeld = false;
}

}  // namespace plat
