#pragma once
// Independent readers of the written files: exiftool, ImageMagick's identify and pngcheck.
// A check that needs one that is not installed is skipped with its name
// (scripts/install-deps installs them).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace exporttest {

// Whether the program is on the PATH.
bool HasTool(const QString& program);
// The program's standard output; `ok` tells whether it ran and exited with 0.
QByteArray RunTool(const QString& program, const QStringList& arguments, bool* ok = nullptr);
QString Path(const std::filesystem::path& file);

}  // namespace exporttest

// Skips the current test when the program is missing.
#define EXPORT_REQUIRE_TOOL(program)                                          \
  do {                                                                        \
    if (!exporttest::HasTool(program)) GTEST_SKIP() << program " is missing"; \
  } while (0)
