#pragma once
// The image-library actions of the Manage Images menu on the open project: importing
// from a chosen folder (adding new images, or adding and updating), and re-synchronising
// the project's images with files that were edited or moved outside the application; and
// where the chooser of the external image editor starts.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/IProjectManager.h"
#include "shell/ImportBehaviorType.h"

class ImageLibraryActions {
 public:
  // Add Images To Project (AddNewOnly) and Add & Update Images (AddNewAndUpdate).
  static void AddImages(GlobalDefs::EnumImportBehaviorType behaviour);
  // Re-Sync Images: the folder's files that match a project image by name and changed.
  static void ReSyncImages();

  // The direct entries of the folder, last to first, that are files whose name matches an
  // image (letter case ignored) and whose date or place differs from the image's record.
  static std::vector<std::filesystem::path> ChangedFiles(
      const std::filesystem::path& folder,
      const std::map<std::string, IProjectManager::ImageRecord>& images);

  // The folder Choose External Editor starts in: that of the editor chosen before while it
  // exists, otherwise the folder of the system's programs (the desktop's applications
  // folder holds only launchers, which are no programs the editor check accepts).
  static std::filesystem::path EditorStartFolder(const std::string& currentEditor);
};
