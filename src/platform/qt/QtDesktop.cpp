/*
 * Passes links, program starts and the quit request on to Qt.
 */
#include "platform/qt/QtDesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace plat {

bool QtDesktop::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool QtDesktop::Launch(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments) {
  // Checked first, so a path that is not an executable file fails without a start attempt.
  if (!IsExecutableFile(program)) return false;
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  // Detached, so the program lives on after this process ends.
  return QProcess::startDetached(QString::fromStdString(program.string()), args);
}

// Only asks the event loop to return; code after this call still runs.
void QtDesktop::Quit(int exitCode) { QCoreApplication::exit(exitCode); }

}  // namespace plat
