#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace plat {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".korvo-";
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kNameLength = 6;
// As many names as mkstemp would try before it gives up on a folder.
constexpr int kNameAttempts = 100;

// A temporary untouched this long was left by a run that ended while writing. A younger one
// may be a write in progress of another instance, or of this one, into the same folder.
constexpr std::chrono::hours kAbandonedAfter(1);

std::mutex gWarningMutex;
std::function<void(const std::string&)> gWarningLog;  // see SetWarningLog

void Warn(const std::string& text) {
  std::lock_guard lock(gWarningMutex);
  if (gWarningLog) gWarningLog(text);
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// A temporary's name: the prefix and six letters or digits, nothing else.
bool IsTemporaryName(const std::string& name) {
  if (name.size() != kTemporaryPrefix.size() + kNameLength || !name.starts_with(kTemporaryPrefix))
    return false;
  return name.find_first_not_of(kNameLetters, kTemporaryPrefix.size()) == std::string::npos;
}

// Removes the temporaries an interrupted write left in the folder. Only regular files of
// exactly the temporary's form count, and only those clearly abandoned, so a write in
// progress in another thread or another instance keeps its file. Once a folder in a run: what an
// earlier run left is gone after that, and an export of many files reads the folder once.
void RemoveLeftovers(const fs::path& folder) {
  static std::mutex mutex;
  static std::set<fs::path> cleaned;
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  {
    std::lock_guard lock(mutex);
    if (!cleaned.insert((ec ? folder : absolute).lexically_normal()).second) return;
  }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    // A link is never followed: whatever it points at is not a temporary of ours.
    if (!IsTemporaryName(it->path().filename().string()) || it->is_symlink(entryError) ||
        entryError || !it->is_regular_file(entryError) || entryError)
      continue;
    const fs::file_time_type written = fs::last_write_time(it->path(), entryError);
    if (!entryError && written < fs::file_time_type::clock::now() - kAbandonedAfter)
      fs::remove(it->path(), entryError);
  }
}

// Creates a temporary file of a new name in the folder. The mode asked for is what the umask
// lets through, as for any file the user saves (mkstemp would make it private).
int CreateTemporary(const fs::path& folder, std::string& path) {
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, kNameLetters.size() - 1);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name(kTemporaryPrefix);
    for (std::size_t i = 0; i < kNameLength; ++i) name += kNameLetters[letter(random)];
    path = (folder / name).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes every byte, going on after short writes and interruptions.
std::error_code WriteAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  auto left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return {};
}

// Flushes the folder's entries, so that the renamed file is on the disk under its name and a
// power cut cannot take back a file reported written. A file system that cannot sync a
// folder says EINVAL; there is nothing more to flush on it.
std::error_code SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error;
  if (::fsync(fd) != 0 && errno != EINVAL) error = LastError();
  ::close(fd);
  return error;
}

}  // namespace

std::error_code AtomicFile::Write(const std::filesystem::path& target, const QByteArray& bytes) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
  RemoveLeftovers(folder);
  std::string temporary;
  const int fd = CreateTemporary(folder, temporary);
  if (fd < 0) return LastError();
  std::error_code error = WriteAll(fd, bytes);
  // A disk that fills while the data is flushed only says so here.
  if (!error && ::fsync(fd) != 0) error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The file is written and in place: a folder that cannot be flushed (a drop folder the
  // user may only write into) takes nothing back from that.
  if (const std::error_code sync = SyncFolder(folder))
    Warn("The folder of " + target.string() + " could not be flushed to the disk: " +
         sync.message());
  return {};
}

void AtomicFile::SetWarningLog(std::function<void(const std::string&)> log) {
  std::lock_guard lock(gWarningMutex);
  gWarningLog = std::move(log);
}

bool AtomicFile::HasWarningLog() {
  std::lock_guard lock(gWarningMutex);
  return static_cast<bool>(gWarningLog);
}

}  // namespace plat
