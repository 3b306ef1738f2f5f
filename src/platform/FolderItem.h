#pragma once
// A handle on a file-system entry that may or may not exist. Children are made by name;
// a name that cannot be a child ("." or "..", or one holding "/") gives none, so a child
// never lies outside its folder. An empty name stands for the folder itself.
// Operations that fail answer false or none; none throws.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace plat {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class FolderItem {
 public:
  explicit FolderItem(std::filesystem::path path) : mPath(std::move(path)) {}
  // None for an empty path.
  static FolderItemPtr FromNativePath(const std::string& path);

  const std::filesystem::path& Path() const { return mPath; }
  std::string NativePath() const { return mPath.string(); }
  // The last component of the path.
  std::string Name() const;
  bool Exists() const;
  bool IsFolder() const;
  // Bytes of a regular file; 0 otherwise.
  uint64_t Length() const;
  // None when the entry does not exist.
  std::optional<std::chrono::system_clock::time_point> ModificationDate() const;

  // None at the top of the file system.
  FolderItemPtr Parent() const;
  FolderItemPtr Child(const std::string& name) const;
  // The entries of a folder, sorted by name; empty for a file or a missing folder.
  std::vector<FolderItemPtr> Children() const;

  // Creates this folder (its parent must exist); true when it exists as a folder afterwards.
  // On failure, error (when given) says why.
  bool CreateAsFolder(std::error_code* error = nullptr) const;
  // Copies a file, or a folder with everything in it, to destination (which must not exist).
  bool CopyTo(const FolderItem& destination) const;
  // Deletes a file or an empty folder.
  bool Delete() const;
  // Deletes a file or a folder with everything in it.
  bool DeleteAll() const;

 private:
  std::filesystem::path mPath;  // absolute or relative, as given
};

}  // namespace plat
