/*
 * Declares blocking pickers that return the chosen paths, or nullopt or an empty list when the
 * user cancels.
 */
#pragma once
// File dialogs over QFileDialog, parented to the active window.

#include "platform/Dialogs.h"

namespace plat {

class QtDialogs final : public Dialogs {
 public:
  using Dialogs::SelectFolder;
  // This override would hide other base overloads of the same name; the using declaration above
  // keeps them callable on a QtDialogs.
  std::optional<std::filesystem::path> SelectFolder(const SelectFolderRequest& request) override;
  std::optional<std::filesystem::path> OpenFile(const std::string& title, const Filter& filter,
                                                const std::filesystem::path& initial) override;
  std::vector<std::filesystem::path> OpenFiles(const OpenFilesRequest& request) override;
  std::optional<std::filesystem::path> SaveFile(
      const std::string& title, const Filter& filter, const std::string& defaultName,
      const std::filesystem::path& initialFolder) override;
};

}  // namespace plat
