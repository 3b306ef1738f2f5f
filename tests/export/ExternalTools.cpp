/*
 * Bridges the Qt strings of the tests to the standard strings that testsupport::RunProgram takes.
 */
#include "ExternalTools.h"

#include <QStandardPaths>
#include <string>
#include <vector>

#include "common/TestSupport.h"

namespace exporttest {

bool HasTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// Output is returned whatever the exit code; only `ok`, which may be null, reports a failure.
QByteArray RunTool(const QString& program, const QStringList& arguments, bool* ok) {
  std::vector<std::string> words;
  for (const QString& argument : arguments) words.push_back(argument.toStdString());
  std::string output;
  const int code = testsupport::RunProgram(program.toStdString(), words, &output);
  if (ok) *ok = code == 0;
  return QByteArray::fromStdString(output);
}

// Reads the name as UTF-8, the encoding RunTool turns arguments back into.
QString Path(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

}  // namespace exporttest
