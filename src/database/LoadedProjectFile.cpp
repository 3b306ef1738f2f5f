#include "database/LoadedProjectFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "database/DatabaseLog.h"
#include "foundation/SafeCopy.h"
#include "persistence/SqlConnection.h"

namespace fs = std::filesystem;

LoadedProjectFile::~LoadedProjectFile() { CloseHeld(); }

std::optional<LoadedProjectFile::Identity> LoadedProjectFile::IdentityOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return Identity{st.st_dev, st.st_ino};
}

std::string LoadedProjectFile::ProjectIdIn(const fs::path& file) const {
  SqlConnection db(file, mKey);
  if (!db.Connect()) return {};
  RecordSetPtr rows = db.Select("SELECT Id FROM Project");
  // A file of one project row only: two rows are no one project's file.
  if (!rows || rows->AtEnd()) return {};
  std::string id = rows->StringValue("Id");
  rows->MoveNext();
  return rows->AtEnd() ? id : std::string();
}

void LoadedProjectFile::Load(const fs::path& file, const std::string& key) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (descriptor >= 0) ::fstat(descriptor, &st);
  std::lock_guard<std::mutex> lock(mMutex);
  CloseHeld();
  mFile = file;
  mKey = key;
  mDescriptor = descriptor;
  mIdentity = Identity{st.st_dev, st.st_ino};
  mProjectId = ProjectIdIn(file);
  mReplaced = mOverwritten = false;
}

void LoadedProjectFile::Release(const fs::path& file) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (file != mFile) return;
  CloseHeld();
  mFile.clear();
  mProjectId.clear();
  mReplaced = mOverwritten = false;
}

void LoadedProjectFile::CloseHeld() {
  if (mDescriptor >= 0) ::close(mDescriptor);
  mDescriptor = -1;
}

void LoadedProjectFile::MarkReplaced(const std::string& how) {
  if (mReplaced) return;
  mReplaced = true;
  DatabaseLog::Error("The project file " + mFile.filename().string() + " was " + how +
                     " while the project was open: the project is no longer read from or "
                     "written to it");
}

bool LoadedProjectFile::InPlace(const fs::path& file) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mFile.empty() || file != mFile) return true;
  if (mReplaced) return false;
  const std::optional<Identity> now = IdentityOf(file);
  // A missing file is told where it is opened.
  if (!now || *now == mIdentity) return true;
  if (mProjectId.empty() || ProjectIdIn(file) != mProjectId) {
    MarkReplaced("replaced by another project's file");
    return false;
  }
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // A save writes only what changed since the project was read: written into another state
  // of the project (an older copy put back, one edited elsewhere), it would leave a mix of
  // the two, and what is unchanged here would be lost from the file.
  if (descriptor < 0 || !SameBytes(mDescriptor, descriptor)) {
    if (descriptor >= 0) ::close(descriptor);
    MarkReplaced("replaced by another copy of the project");
    return false;
  }
  // An exact copy of this very project: it is the project's file from now on.
  CloseHeld();
  mDescriptor = descriptor;
  mIdentity = *now;
  return true;
}

bool LoadedProjectFile::SameBytes(int first, int second) {
  struct stat a {
  }, b{};
  if (first < 0 || ::fstat(first, &a) != 0 || ::fstat(second, &b) != 0 || a.st_size != b.st_size)
    return false;
  std::vector<char> left(64 * 1024), right(64 * 1024);
  for (off_t at = 0; at < a.st_size;) {
    const ssize_t got = ::pread(first, left.data(), left.size(), at);
    if (got <= 0 || ::pread(second, right.data(), static_cast<size_t>(got), at) != got ||
        std::memcmp(left.data(), right.data(), static_cast<size_t>(got)) != 0)
      return false;
    at += got;
  }
  return true;
}

bool LoadedProjectFile::HoldsItsProject(const fs::path& file) {
  if (!InPlace(file)) return false;
  std::lock_guard<std::mutex> lock(mMutex);
  if (mFile.empty() || file != mFile || mProjectId.empty() || ProjectIdIn(file) == mProjectId)
    return true;
  mOverwritten = true;
  MarkReplaced("written over by another project's file");
  return false;
}

bool LoadedProjectFile::OverwrittenInPlace() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mOverwritten;
}

bool LoadedProjectFile::CopyHeldTo(const fs::path& target, std::string& error) const {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mDescriptor < 0) {
    error = "the project's file was not held open";
    return false;
  }
  // The descriptor's own name reads the file held, even once no folder lists it.
  return SafeCopy::Copy("/proc/self/fd/" + std::to_string(mDescriptor), target, error);
}
