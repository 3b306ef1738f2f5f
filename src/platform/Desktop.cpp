/*
 * Answers questions about the running executable and its resources through Qt, and keeps the
 * process's one desktop service in a slot. The folder helpers need the QCoreApplication to exist,
 * since Qt derives the executable's path from it.
 */
#include "platform/Desktop.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/ServiceSlot.h"
#include "platform/Threads.h"
#include "platform/qt/QtDesktop.h"

namespace plat {

namespace {
ServiceSlot<Desktop, QtDesktop> gDesktop;
std::filesystem::path gResourcesFolder;  // a test's choice; empty: beside the executable
}  // namespace

Desktop& Desktop::Instance() { return gDesktop.Get(); }

void Desktop::SetInstance(std::shared_ptr<Desktop> desktop) { gDesktop.Set(std::move(desktop)); }

bool Desktop::IsExecutableFile(const std::filesystem::path& program) {
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable path from throwing; it counts as not a
  // regular file.
  if (program.empty() || !std::filesystem::is_regular_file(program, ec)) return false;
  return ::access(program.c_str(), X_OK) == 0;
}

std::filesystem::path Desktop::ExecutableFolder() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

std::string Desktop::ExecutableName() {
  return std::filesystem::path(QCoreApplication::applicationFilePath().toStdString())
      .filename()
      .string();
}

std::filesystem::path Desktop::ResourcesFolder() {
  const auto folder =
      gResourcesFolder.empty() ? ExecutableFolder() / "resources" : gResourcesFolder;
  std::error_code ec;
  // A chosen folder that does not exist gives an empty path too; it does not fall back to the one
  // beside the executable.
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

void Desktop::SetResourcesFolder(std::filesystem::path folder) {
  gResourcesFolder = std::move(folder);
}

void Desktop::PostToMainThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object no event loop can run the work, so it is dropped.
  if (!app) return;
  // Queued even when the caller is on the main thread, so the work never runs inside this call.
  QMetaObject::invokeMethod(app, Threads::HandedOverCall(std::move(work)), Qt::QueuedConnection);
}

}  // namespace plat
