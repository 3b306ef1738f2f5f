#include "shell/AlbumFileActions.h"

#include <set>

#include "foundation/FileNames.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/SafeCopy.h"
#include "platform/Dialogs.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"
#include "shell/IProjectManager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSameName = "another image of the same name was copied already";

plat::Dialogs::Filter filterOf(const plat::FileType& type) {
  return {type.Name(), type.ExtensionList()};
}

}  // namespace

AlbumFileActions::CopyResult AlbumFileActions::CopyFiles(const std::vector<std::string>& paths,
                                                         const fs::path& folder) {
  CopyResult result;
  result.total = paths.size();
  std::set<std::string> written;  // target names this run produced
  for (const auto& path : paths) {
    std::error_code ec;
    const fs::path source(path);
    if (!fs::is_regular_file(source, ec)) {
      ++result.missing;
      continue;
    }
    const std::string name = source.filename().string();
    if (written.count(name)) {
      result.skipped.push_back({path, kSameName});
      continue;
    }
    std::string error;
    if (SafeCopy::Copy(source, folder / name, error)) {
      written.insert(name);
      ++result.copied;
    } else {
      result.skipped.push_back({path, "the copy failed: " + error});
    }
  }
  return result;
}

std::string AlbumFileActions::CopyMessage(const CopyResult& result, const std::string& albumName,
                                          const fs::path& folder) {
  const std::string where =
      "images from album '" + albumName + "' copied to " + folder.filename().string();
  if (result.copied == result.total) return "All " + where;
  std::string message =
      std::to_string(result.copied) + " out of " + std::to_string(result.total) + " " + where;
  if (!result.skipped.empty()) {
    message += "\n\nNot copied:";
    for (const auto& file : result.skipped) message += "\n" + file.path + ": " + file.reason;
  }
  if (result.missing > 0) message += "\n\nPlease ReSync and Update image paths to correct this";
  return message;
}

void AlbumFileActions::ExportImagesInAlbum() {
  auto& projects = IProjectManager::Instance();
  if (!projects.HasAlbum()) return;
  auto folder = plat::Dialogs::Instance().SelectFolder("", plat::SpecialFolders::PicturesOrHome());
  if (!folder) return;
  const auto paths = projects.AlbumImageStats("FolderPath");
  if (paths.empty()) {
    plat::MessageBox::Alert("No images in album, cancelling copy");
    return;
  }
  plat::MessageBox::Alert(CopyMessage(CopyFiles(paths, *folder), projects.AlbumName(), *folder));
}

std::string AlbumFileActions::ListLine(const std::string& fileName) {
  if (fileName.find_first_of(",\"\r\n") == std::string::npos) return fileName + ",";
  std::string quoted = "\"";
  for (char c : fileName) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\",";
}

std::string AlbumFileActions::ListText(const std::vector<std::string>& fileNames) {
  std::string text;
  for (const auto& name : fileNames) text += ListLine(name) + "\n";
  return text;
}

void AlbumFileActions::ExportListOfImagesInAlbum() {
  auto& projects = IProjectManager::Instance();
  if (!projects.HasProject() || !projects.HasAlbum()) return;
  const std::string defaultName = FileNames::FromTyped(
      projects.ProjectName() + " - " + projects.AlbumName(), ".csv", "Images");
  auto file = plat::Dialogs::Instance().SaveFile("", filterOf(KorvoFileTypes::Csv()), defaultName,
                                                 plat::SpecialFolders::Documents());
  if (!file) return;
  const auto names = projects.AlbumImageStats("FileName");
  if (names.empty()) {
    plat::MessageBox::Alert("No images in album, cancelling");
    return;
  }
  std::string error;
  if (!SafeCopy::Write(ListText(names), *file, error))
    plat::MessageBox::Alert("The list of images could not be written to " + file->string() + ": " +
                            error);
}
