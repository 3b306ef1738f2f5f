#pragma once
// File dialogs for tests: answers from a script instead of asking a user, and records how
// each dialog was opened. A dialog with no scripted answer left counts as cancelled.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace plat {

class DialogsFake final : public Dialogs {
 public:
  enum class Kind { SelectFolder, OpenFile, OpenFiles, SaveFile };
  struct Opened {
    Kind kind;
    std::string title;
    Filter filter;
    std::string defaultName;
    std::filesystem::path initial;
    OpenFilesRequest request;      // how an OpenFiles dialog was asked for
    SelectFolderRequest folder;    // how a SelectFolder dialog was asked for
  };

  // The next dialog, of any kind, returns this path.
  void ChooseNext(std::filesystem::path path) { mAnswers.push_back({std::move(path)}); }
  // The next dialog returns these paths (a dialog for one file takes the first).
  void ChooseNextFiles(std::vector<std::filesystem::path> paths) {
    mAnswers.push_back(std::move(paths));
  }
  // The next dialog is cancelled.
  void CancelNext() { mAnswers.push_back({}); }

  using Dialogs::SelectFolder;
  std::optional<std::filesystem::path> SelectFolder(const SelectFolderRequest& request) override;
  std::optional<std::filesystem::path> OpenFile(const std::string& title, const Filter& filter,
                                                const std::filesystem::path& initial) override;
  std::vector<std::filesystem::path> OpenFiles(const OpenFilesRequest& request) override;
  std::optional<std::filesystem::path> SaveFile(
      const std::string& title, const Filter& filter, const std::string& defaultName,
      const std::filesystem::path& initialFolder) override;

  const std::vector<Opened>& OpenedDialogs() const { return mOpened; }

 private:
  std::optional<std::filesystem::path> Next(Opened opened);
  std::vector<std::filesystem::path> NextFiles(Opened opened);

  std::deque<std::vector<std::filesystem::path>> mAnswers;  // oldest first; empty: cancel
  std::vector<Opened> mOpened;                              // every dialog, in order
};

}  // namespace plat
