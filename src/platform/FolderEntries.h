#pragma once
// One folder held open while its entries are listed and looked up: a folder of a thousand
// files is listed in one pass over its entries, and each lookup goes from the open folder,
// so no path is walked from the root again. Made and listed on one thread; WriteTime may
// be called from several threads at once.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace plat {

class FolderEntries {
 public:
  // What WriteTime gives for a file that cannot be looked up: older than any other.
  static constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();

  explicit FolderEntries(const std::filesystem::path& folder);
  ~FolderEntries();
  FolderEntries(const FolderEntries&) = delete;
  FolderEntries& operator=(const FolderEntries&) = delete;

  // The names of the folder's regular files (links followed to them), in no set order;
  // empty when the folder cannot be read.
  std::vector<std::string> RegularFileNames() const;
  // The last write time of the named file of the folder (links followed), in nanoseconds
  // since the epoch; kNoTime when it cannot be looked up.
  std::int64_t WriteTime(const std::string& name) const;

 private:
  int mFd = -1;  // the open folder; -1 when it did not open
};

}  // namespace plat
