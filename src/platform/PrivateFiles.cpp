/*
 * Sets owner-only modes through the error_code forms of std::filesystem, so failing file system
 * calls do not throw.
 */
#include "platform/PrivateFiles.h"

#include <system_error>

namespace fs = std::filesystem;

namespace plat::PrivateFiles {

bool MakeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // This check, not the creation's own result, decides. symlink_status does not follow a link, so
  // a link to a folder returns false before permissions, which would follow it.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  return !ec;
}

bool MakeFolderIfMissing(const fs::path& folder) {
  std::error_code ec;
  // Follows links, so a link to an existing folder counts as present and nothing is changed.
  if (fs::is_directory(folder, ec)) return true;
  return MakeFolder(folder);
}

bool Restrict(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                  ec);
  return !ec;
}

void RestrictFilesIn(const fs::path& folder) {
  std::error_code ec;
  // A failed step of the listing ends the loop; a file that Restrict cannot change does not.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    Restrict(it->path());
}

}  // namespace plat::PrivateFiles
