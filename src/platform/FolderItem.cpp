/*
 * Wraps one path and asks the file system afresh on each query, so no answer is cached between
 * calls. Most operations use the error_code overloads and turn a failure into false, zero or none.
 * Parent, Child and Children make new items from paths.
 */
#include "platform/FolderItem.h"

#include <algorithm>

namespace plat {

namespace fs = std::filesystem;

FolderItemPtr FolderItem::FromNativePath(const std::string& path) {
  if (path.empty()) return nullptr;
  return std::make_shared<FolderItem>(fs::path(path));
}

std::string FolderItem::Name() const {
  fs::path p = mPath;
  // A trailing slash leaves no file name, so "/home/docs/" is cut to "/home/docs" and gives
  // "docs". The root stays whole and gives an empty name.
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p.filename().string();
}

bool FolderItem::Exists() const {
  std::error_code ec;
  return fs::exists(mPath, ec);
}

bool FolderItem::IsFolder() const {
  std::error_code ec;
  return fs::is_directory(mPath, ec);
}

uint64_t FolderItem::Length() const {
  std::error_code ec;
  if (!fs::is_regular_file(mPath, ec)) return 0;
  const auto size = fs::file_size(mPath, ec);
  return ec ? 0 : size;
}

std::optional<std::chrono::system_clock::time_point> FolderItem::ModificationDate() const {
  std::error_code ec;
  const auto time = fs::last_write_time(mPath, ec);
  if (ec) return std::nullopt;
  return std::chrono::file_clock::to_sys(time);
}

FolderItemPtr FolderItem::Parent() const {
  // Relative paths are resolved against the current directory and dot parts folded by text alone,
  // without following links. "/a/b/" is trimmed to "/a/b", whose parent is "/a".
  const fs::path absolute = fs::absolute(mPath).lexically_normal();
  fs::path trimmed = absolute.has_filename() ? absolute : absolute.parent_path();
  if (trimmed == trimmed.root_path()) return nullptr;
  return std::make_shared<FolderItem>(trimmed.parent_path());
}

FolderItemPtr FolderItem::Child(const std::string& name) const {
  if (name.empty()) return std::make_shared<FolderItem>(mPath);
  // A slash could lead into another folder, and a leading one would make operator/ discard mPath
  // altogether.
  if (name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return nullptr;
  return std::make_shared<FolderItem>(mPath / name);
}

std::vector<FolderItemPtr> FolderItem::Children() const {
  std::vector<FolderItemPtr> out;
  std::error_code ec;
  // An error ends the loop; entries read before it are still returned.
  for (fs::directory_iterator it(mPath, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(std::make_shared<FolderItem>(it->path()));
  std::sort(out.begin(), out.end(),
            [](const FolderItemPtr& a, const FolderItemPtr& b) { return a->Name() < b->Name(); });
  return out;
}

bool FolderItem::CreateAsFolder(std::error_code* error) const {
  std::error_code ec;
  fs::create_directory(mPath, ec);
  // The probe has its own code so that the reason creation failed survives in ec for the caller.
  std::error_code probe;
  if (fs::is_directory(mPath, probe)) return true;
  if (error) *error = ec ? ec : std::make_error_code(std::errc::not_a_directory);
  return false;
}

bool FolderItem::CopyTo(const FolderItem& destination) const {
  std::error_code ec;
  if (!Exists() || destination.Exists()) return false;
  fs::copy(mPath, destination.mPath, fs::copy_options::recursive, ec);
  return !ec;
}

bool FolderItem::Delete() const {
  std::error_code ec;
  return fs::remove(mPath, ec) && !ec;
}

bool FolderItem::DeleteAll() const {
  std::error_code ec;
  // On failure remove_all returns the largest unsigned value, which passes the first test, so ec
  // must be checked too. A missing entry counts 0 and gives false.
  return fs::remove_all(mPath, ec) > 0 && !ec;
}

}  // namespace plat
