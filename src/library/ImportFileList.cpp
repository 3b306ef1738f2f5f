/*
 * Turns a folder item or a drag into a list of files and reduces such a list to JPEGs. The two
 * building methods test no types, so subfolders and other files stay listed until KeepJpegFiles
 * runs.
 */
#include "library/ImportFileList.h"

#include <algorithm>
#include <system_error>

#include "foundation/KorvoFileTypes.h"

namespace fs = std::filesystem;

std::vector<plat::FolderItemPtr> ImportFileList::FromItem(const plat::FolderItem& item) {
  if (!item.IsFolder()) return {std::make_shared<plat::FolderItem>(item)};
  auto entries = item.Children();
  // Children a, b, c become c, b, a, so taking from the back yields a first.
  std::reverse(entries.begin(), entries.end());
  return entries;
}

std::vector<plat::FolderItemPtr> ImportFileList::FromDrag(const plat::DragItem& drag) {
  const auto& paths = drag.Files();
  if (paths.empty()) return {};
  const plat::FolderItem first{fs::path(paths.front())};
  if (first.IsFolder()) return FromItem(first);
  std::vector<plat::FolderItemPtr> files;
  for (const auto& path : paths) files.push_back(std::make_shared<plat::FolderItem>(path));
  return files;
}

void ImportFileList::KeepJpegFiles(std::vector<plat::FolderItemPtr>& files) {
  const std::string jpeg = KorvoFileTypes::Jpeg().Name();
  std::erase_if(files, [&](const plat::FolderItemPtr& file) {
    // Given an error code, the file test returns false instead of throwing, so an entry it cannot
    // examine is removed.
    std::error_code ec;
    // Only a regular file is ever opened: reading a pipe or a device would hang or worse.
    if (!file || !fs::is_regular_file(file->Path(), ec)) return true;
    return KorvoFileTypes::TypeNameOf(file->Path()) != jpeg;
  });
}
