#pragma once
// The platform's file dialogs (select a folder, open a file, save a file), behind an
// interface so that menu actions can be driven by tests. The process has one service:
// the Qt one unless a test installed another (DialogsFake). Main thread only; each call
// returns once the user has chosen or cancelled. A cancelled dialog gives no path.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Point.h"

namespace plat {

class Dialogs {
 public:
  // Which files a dialog offers: a name for the list and extensions with their dot
  // (".ksd"). No extensions offers every file.
  struct Filter {
    std::string name;
    std::vector<std::string> extensions;
  };

  // An open dialog for several files: its texts, where it stands on the screen and where
  // it starts.
  struct OpenFilesRequest {
    std::string title;
    std::string prompt;         // the line above the file list
    std::string acceptCaption;  // the action button
    std::string cancelCaption;
    Point position;  // the dialog's top-left corner on the screen
    std::filesystem::path initial;
    Filter filter;
  };

  // A folder dialog's texts and where it starts; an empty prompt or caption leaves the
  // platform's own.
  struct SelectFolderRequest {
    std::string title;
    std::string prompt;         // the line that says what the folder is for
    std::string acceptCaption;  // the action button
    std::filesystem::path initial;
  };

  virtual ~Dialogs() = default;
  virtual std::optional<std::filesystem::path> SelectFolder(
      const SelectFolderRequest& request) = 0;
  // A folder dialog with only a title.
  std::optional<std::filesystem::path> SelectFolder(const std::string& title,
                                                    const std::filesystem::path& initial) {
    return SelectFolder(SelectFolderRequest{title, "", "", initial});
  }
  virtual std::optional<std::filesystem::path> OpenFile(const std::string& title,
                                                        const Filter& filter,
                                                        const std::filesystem::path& initial) = 0;
  // The chosen files in the order the dialog gives them; empty when cancelled.
  virtual std::vector<std::filesystem::path> OpenFiles(const OpenFilesRequest& request) = 0;
  // Asks the user to confirm replacing an existing file before it returns its path.
  virtual std::optional<std::filesystem::path> SaveFile(
      const std::string& title, const Filter& filter, const std::string& defaultName,
      const std::filesystem::path& initialFolder) = 0;

  static Dialogs& Instance();
  // Installs the service every later Instance() returns; null brings back the Qt one.
  static void SetInstance(std::shared_ptr<Dialogs> dialogs);
};

}  // namespace plat
