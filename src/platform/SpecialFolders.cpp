/*
 * Asks Qt for each standard folder and turns the answer into a filesystem path, without creating
 * anything.
 */
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace plat::SpecialFolders {

namespace {
std::filesystem::path location(QStandardPaths::StandardLocation which, const char* fallback) {
  QString path = QStandardPaths::writableLocation(which);
  // Qt answers with an empty string when it cannot determine a location; the relative fallback is
  // then joined to the home folder, so "Documents" under /home/user becomes /home/user/Documents.
  if (path.isEmpty()) path = QDir::home().filePath(fallback);
  return std::filesystem::path(path.toStdString());
}
}  // namespace

std::filesystem::path ApplicationData() {
  return location(QStandardPaths::GenericDataLocation, ".local/share");
}
std::filesystem::path Documents() {
  return location(QStandardPaths::DocumentsLocation, "Documents");
}
std::filesystem::path Pictures() { return location(QStandardPaths::PicturesLocation, "Pictures"); }
std::filesystem::path PicturesOrHome() {
  const std::filesystem::path pictures = Pictures();
  std::error_code error;
  // With an error code, a missing or unreadable folder counts as false instead of throwing. When
  // home fails the check too, the Pictures path is returned although it is not there.
  if (std::filesystem::is_directory(pictures, error)) return pictures;
  const std::filesystem::path home = QDir::homePath().toStdString();
  if (std::filesystem::is_directory(home, error)) return home;
  return pictures;
}
std::filesystem::path Applications() {
  return location(QStandardPaths::ApplicationsLocation, ".local/share/applications");
}
std::filesystem::path Temporary() { return location(QStandardPaths::TempLocation, "tmp"); }

}  // namespace plat::SpecialFolders
