#pragma once
// How the shell's image-management commands reach the import window, which lives in the
// image library above the shell: that layer installs the runner here at start-up. A run
// shows the window modally within the main window and returns when it is done. Until a
// runner is installed nothing is imported. Main thread only.

#include <filesystem>
#include <functional>
#include <vector>

#include "shell/ImportBehaviorType.h"

// How an import finds the project's image a file stands for.
enum class ImportMatching {
  ByPath,        // the same full path only: a file elsewhere is another photograph
  ByNameAsking,  // re-sync: the same path, else the same file name, after asking once
};

class IImageImporter {
 public:
  // Items are files or folders; a folder contributes its direct entries.
  using Runner =
      std::function<void(const std::vector<std::filesystem::path>& items,
                         GlobalDefs::EnumImportBehaviorType behaviour, ImportMatching matching)>;

  static void Run(const std::vector<std::filesystem::path>& items,
                  GlobalDefs::EnumImportBehaviorType behaviour, ImportMatching matching);
  // Installs the runner every later Run uses; empty makes Run do nothing.
  static void SetRunner(Runner runner);
};
