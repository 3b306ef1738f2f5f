#include "ExternalTools.h"

#include <QProcess>
#include <QStandardPaths>

namespace exporttest {

bool HasTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QByteArray RunTool(const QString& program, const QStringList& arguments, bool* ok) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForFinished(60000);
  if (ok) *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return process.readAllStandardOutput();
}

QString Path(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

}  // namespace exporttest
