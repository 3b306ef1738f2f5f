#include "platform/FolderEntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

FolderEntries::FolderEntries(const std::filesystem::path& folder)
    : mFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderEntries::~FolderEntries() {
  if (mFd >= 0) ::close(mFd);
}

std::vector<std::string> FolderEntries::RegularFileNames() const {
  std::vector<std::string> names;
  // The listing takes a descriptor of its own: closing it closes that one only.
  const int listing = mFd >= 0 ? ::dup(mFd) : -1;
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    bool regular = entry->d_type == DT_REG;
    // A link, or a file system that does not tell the kind, is looked up.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      regular = ::fstatat(mFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

std::int64_t FolderEntries::WriteTime(const std::string& name) const {
  struct statx info {};
  if (mFd < 0 || ::statx(mFd, name.c_str(), 0, STATX_MTIME, &info) != 0 ||
      !(info.stx_mask & STATX_MTIME))
    return kNoTime;
  return std::int64_t(info.stx_mtime.tv_sec) * 1'000'000'000 + info.stx_mtime.tv_nsec;
}

}  // namespace plat
