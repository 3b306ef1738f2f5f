#pragma once
// The files an import window is handed, built from a folder item or a drag, and the type
// test that keeps only regular JPEG files. The work takes files from the end of the list,
// so a folder's entries are listed last to first and processed in listing order.

#include <vector>

#include "platform/DragItem.h"
#include "platform/FolderItem.h"

class ImportFileList {
 public:
  // A folder: its direct entries, last to first (subfolders are dropped later by the type
  // test, never entered). A file: itself.
  static std::vector<plat::FolderItemPtr> FromItem(const plat::FolderItem& item);
  // A drag whose first file is a folder: that folder's entries alone. Otherwise every
  // dragged file in drag order. None without files.
  static std::vector<plat::FolderItemPtr> FromDrag(const plat::DragItem& drag);
  // Removes, in place and keeping the order of the rest, every item that is not a regular
  // file (after links) of the JPEG type: folders, devices, pipes and other types.
  static void KeepJpegFiles(std::vector<plat::FolderItemPtr>& files);
};
