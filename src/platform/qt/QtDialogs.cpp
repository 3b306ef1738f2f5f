#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace plat {

namespace {

// "Korvo Software Database (*.ksd)"; every file when the filter names no extension.
QString filterText(const Dialogs::Filter& filter) {
  if (filter.extensions.empty()) return QString();
  QStringList patterns;
  for (const auto& ext : filter.extensions) patterns << "*" + QString::fromStdString(ext);
  return QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
}

std::optional<std::filesystem::path> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

QString native(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

std::optional<std::filesystem::path> QtDialogs::SelectFolder(const std::string& title,
                                                             const std::filesystem::path& initial) {
  return chosen(QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                                  QString::fromStdString(title), native(initial)));
}

std::optional<std::filesystem::path> QtDialogs::OpenFile(const std::string& title,
                                                         const Filter& filter,
                                                         const std::filesystem::path& initial) {
  return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                             QString::fromStdString(title), native(initial),
                                             filterText(filter)));
}

std::vector<std::filesystem::path> QtDialogs::OpenFiles(const OpenFilesRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                     native(request.initial), filterText(request.filter));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(request.acceptCaption));
  dialog.setLabelText(QFileDialog::Reject, QString::fromStdString(request.cancelCaption));
  dialog.setLabelText(QFileDialog::LookIn, QString::fromStdString(request.prompt));
  dialog.move(request.position.X, request.position.Y);
  std::vector<std::filesystem::path> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& file : dialog.selectedFiles()) files.emplace_back(file.toStdString());
  return files;
}

std::optional<std::filesystem::path> QtDialogs::SaveFile(
    const std::string& title, const Filter& filter, const std::string& defaultName,
    const std::filesystem::path& initialFolder) {
  const auto start =
      initialFolder.empty() ? std::filesystem::path(defaultName) : initialFolder / defaultName;
  return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                             QString::fromStdString(title), native(start),
                                             filterText(filter)));
}

}  // namespace plat
