/*
 * Every dialog goes through NextFiles, which records the request and then consumes one scripted
 * answer; the dialogs for one path take that answer's first entry through Next. All kinds share
 * one queue, so the script must follow the order in which the dialogs open.
 */
#include "platform/DialogsFake.h"

namespace plat {

std::vector<std::filesystem::path> DialogsFake::NextFiles(Opened opened) {
  // Recorded before the script is consulted, so a cancelled dialog appears in the record too.
  mOpened.push_back(std::move(opened));
  if (mAnswers.empty()) return {};
  auto answer = std::move(mAnswers.front());
  mAnswers.pop_front();
  return answer;
}

std::optional<std::filesystem::path> DialogsFake::Next(Opened opened) {
  auto answer = NextFiles(std::move(opened));
  // Empty means cancelled, by script or because the script ran out; an answer of two paths gives
  // the first and drops the second.
  if (answer.empty()) return std::nullopt;
  return answer.front();
}

std::optional<std::filesystem::path> DialogsFake::SelectFolder(
    const SelectFolderRequest& request) {
  return Next({Kind::SelectFolder, request.title, {}, "", request.initial, {}, request});
}

std::optional<std::filesystem::path> DialogsFake::OpenFile(const std::string& title,
                                                           const Filter& filter,
                                                           const std::filesystem::path& initial) {
  return Next({Kind::OpenFile, title, filter, "", initial, {}, {}});
}

std::vector<std::filesystem::path> DialogsFake::OpenFiles(const OpenFilesRequest& request) {
  return NextFiles(
      {Kind::OpenFiles, request.title, request.filter, "", request.initial, request, {}});
}

std::optional<std::filesystem::path> DialogsFake::SaveFile(
    const std::string& title, const Filter& filter, const std::string& defaultName,
    const std::filesystem::path& initialFolder) {
  return Next({Kind::SaveFile, title, filter, defaultName, initialFolder, {}, {}});
}

}  // namespace plat
