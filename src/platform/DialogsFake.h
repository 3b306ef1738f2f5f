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
  enum class Kind { SelectFolder, OpenFile, SaveFile };
  struct Opened {
    Kind kind;
    std::string title;
    Filter filter;
    std::string defaultName;
    std::filesystem::path initial;
  };

  // The next dialog, of any kind, returns this path.
  void ChooseNext(std::filesystem::path path) { mAnswers.push_back(std::move(path)); }
  // The next dialog is cancelled.
  void CancelNext() { mAnswers.push_back(std::nullopt); }

  std::optional<std::filesystem::path> SelectFolder(const std::string& title,
                                                    const std::filesystem::path& initial) override;
  std::optional<std::filesystem::path> OpenFile(const std::string& title, const Filter& filter,
                                                const std::filesystem::path& initial) override;
  std::optional<std::filesystem::path> SaveFile(
      const std::string& title, const Filter& filter, const std::string& defaultName,
      const std::filesystem::path& initialFolder) override;

  const std::vector<Opened>& OpenedDialogs() const { return mOpened; }

 private:
  std::optional<std::filesystem::path> Next(Opened opened);

  std::deque<std::optional<std::filesystem::path>> mAnswers;  // oldest first
  std::vector<Opened> mOpened;                                // every dialog, in order
};

}  // namespace plat
