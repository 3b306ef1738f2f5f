/*
 * Runs the folder-based image actions: each asks for a folder, stops if the user cancels, and
 * hands paths to the importer. AddImages passes the folder itself and matches by path, while
 * ReSyncImages first narrows the folder to changed files through ChangedFiles and matches by name.
 */
#include "shell/ImageLibraryActions.h"

#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/FolderItem.h"
#include "platform/NoCase.h"
#include "platform/SpecialFolders.h"
#include "shell/IImageImporter.h"

namespace fs = std::filesystem;

namespace {

// The file's modification date in local time, as the image records keep dates.
std::optional<Date> modificationDate(const fs::path& file) {
  const auto written = plat::FolderItem(file).ModificationDate();
  return written ? std::optional<Date>(Date::FromLocalTime(*written)) : std::nullopt;
}

bool samePath(const fs::path& a, const fs::path& b) {
  return plat::SameNoCase(a.string(), b.string());
}

// A file without a readable date counts as changed only if the record has one; a record without a
// date counts as changed once the file has one.
bool changed(const fs::path& file, const IProjectManager::ImageRecord& image) {
  const auto date = modificationDate(file);
  if (!date) return image.LastModified.has_value();
  if (!image.LastModified || *date != *image.LastModified) return true;
  // Same date: the file was moved or copied elsewhere when its place differs.
  return !samePath(file, image.FolderPath);
}

}  // namespace

void ImageLibraryActions::AddImages(GlobalDefs::EnumImportBehaviorType behaviour) {
  auto folder = plat::Dialogs::Instance().SelectFolder("", plat::SpecialFolders::PicturesOrHome());
  if (!folder) return;
  IImageImporter::Run({*folder}, behaviour, ImportMatching::ByPath);
}

std::vector<fs::path> ImageLibraryActions::ChangedFiles(
    const fs::path& folder, const std::map<std::string, IProjectManager::ImageRecord>& images) {
  // Names differing only in ASCII letter case share one key and the later in map order wins: of
  // IMG.jpg and img.jpg, the record of img.jpg. The pointers refer into images and last only for
  // this call.
  std::map<std::string, const IProjectManager::ImageRecord*> byName;
  for (const auto& [name, image] : images) byName[plat::LowerAscii(name)] = &image;

  std::vector<fs::path> entries;
  // With the error code, a folder that cannot be opened gives no entries, so the result is empty
  // and nothing is imported.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry.path());
  // Directory iteration has no defined order; sorting makes the backward walk below repeatable.
  std::sort(entries.begin(), entries.end());

  std::vector<fs::path> result;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (fs::is_directory(*it, ec)) continue;
    auto match = byName.find(plat::LowerAscii(it->filename().string()));
    if (match == byName.end()) continue;
    if (changed(*it, *match->second)) result.push_back(*it);
  }
  return result;
}

void ImageLibraryActions::ReSyncImages() {
  auto folder = plat::Dialogs::Instance().SelectFolder("", plat::SpecialFolders::PicturesOrHome());
  if (!folder) return;
  auto& projects = IProjectManager::Instance();
  const auto files = ChangedFiles(*folder, projects.GetImagesByName());
  // Only this explicit re-sync matches files by bare name; the window asks before relinking.
  if (!files.empty())
    IImageImporter::Run(files, GlobalDefs::EnumImportBehaviorType::UpdateExistingOnly,
                        ImportMatching::ByNameAsking);
}

// For /opt/edit/bin/edit this gives /opt/edit/bin while that folder exists. An empty or bare name
// has no absolute parent and gives /usr/bin.
fs::path ImageLibraryActions::EditorStartFolder(const std::string& currentEditor) {
  static const fs::path kPrograms = "/usr/bin";
  const fs::path folder = fs::path(currentEditor).parent_path();
  std::error_code ec;
  if (folder.is_absolute() && fs::is_directory(folder, ec)) return folder;
  return kPrograms;
}
