#include "platform/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace plat {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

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

}  // namespace

std::error_code AtomicFile::Write(const std::filesystem::path& target, const QByteArray& bytes) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (folder / ".korvo-XXXXXX").string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return LastError();
  // mkstemp makes the file private; an export is as readable as any file the user saves.
  std::error_code error = ::fchmod(fd, 0644) == 0 ? WriteAll(fd, bytes) : LastError();
  // A disk that fills while the data is flushed only says so here.
  if (!error && ::fsync(fd) != 0) error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) ::unlink(temporary.c_str());
  return error;
}

}  // namespace plat
