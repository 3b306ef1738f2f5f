/*
 * Shows modal file and folder pickers and turns their answers into filesystem paths. The helpers
 * translate the request into Qt's terms: the filter into a pattern text, the starting folder into
 * a string, and the optional captions into labels. Single choices come back through chosen(),
 * which makes a cancel nullopt, while a choice of several files reports a cancel as an empty list.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace plat {

namespace {

// "Korvo Software Database (*.ksd)"; every file when the filter names no extension.
QString filterText(const Dialogs::Filter& filter) {
  if (filter.extensions.empty()) return QString();
  QStringList patterns;
  // Each extension brings its own dot: ".ksd" and ".txt" under the name "Data" give "Data (*.ksd
  // *.txt)".
  for (const auto& ext : filter.extensions) patterns << "*" + QString::fromStdString(ext);
  return QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
}

// Qt's static file dialogs answer a cancel with an empty string, so empty means nothing was
// chosen.
std::optional<std::filesystem::path> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

// Where a dialog starts; Qt would take the process's working directory for none, which
// is nothing the user chose.
QString native(const std::filesystem::path& p) {
  return p.empty() ? QDir::homePath() : QString::fromStdString(p.string());
}

// An empty text keeps Qt's own label.
void setLabel(QFileDialog& dialog, QFileDialog::DialogLabel label, const std::string& text) {
  if (!text.empty()) dialog.setLabelText(label, QString::fromStdString(text));
}

}  // namespace

std::optional<std::filesystem::path> QtDialogs::SelectFolder(const SelectFolderRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                     native(request.initial));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  setLabel(dialog, QFileDialog::Accept, request.acceptCaption);
  setLabel(dialog, QFileDialog::LookIn, request.prompt);
  // An empty selection counts as a cancel too, which keeps front() below from being called on an
  // empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return chosen(dialog.selectedFiles().front());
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
  // Lets the user pick several files, each of which must already exist.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  setLabel(dialog, QFileDialog::Accept, request.acceptCaption);
  setLabel(dialog, QFileDialog::Reject, request.cancelCaption);
  setLabel(dialog, QFileDialog::LookIn, request.prompt);
  // Must come before exec(), which does not return until the dialog is closed.
  dialog.move(request.position.X, request.position.Y);
  std::vector<std::filesystem::path> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& file : dialog.selectedFiles()) files.emplace_back(file.toStdString());
  return files;
}

std::optional<std::filesystem::path> QtDialogs::SaveFile(
    const std::string& title, const Filter& filter, const std::string& defaultName,
    const std::filesystem::path& initialFolder) {
  // Joins folder and suggested name into one start path, so the dialog opens in that folder with
  // the name filled in: "/data" and "a.ksd" give "/data/a.ksd". With no folder given, the home
  // folder is used.
  const QString start = QDir(native(initialFolder)).filePath(QString::fromStdString(defaultName));
  return chosen(QFileDialog::getSaveFileName(
      QApplication::activeWindow(), QString::fromStdString(title), start, filterText(filter)));
}

}  // namespace plat
