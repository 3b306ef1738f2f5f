#include "foundation/Debug.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

#include "foundation/AppData.h"
#include "platform/PrivateFiles.h"

namespace {
std::recursive_mutex gLogMutex;
std::filesystem::path gAppLog;
bool gOutOfFile = false;  // entries go to standard error
}  // namespace

std::string Debug::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::filesystem::path Debug::AppLog() {
  std::lock_guard<std::recursive_mutex> lock(gLogMutex);
  if (!gAppLog.empty()) return gAppLog;
  auto file = AppData::Folder() / "KorvoStudioLog.txt";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::ofstream out(file, std::ios::binary);
    if (out) out << "Korvo Studio Application Log Created On: " << Now() << "\n\n";
  }
  plat::PrivateFiles::Restrict(file);
  gAppLog = file;
  return gAppLog;
}

void Debug::Log(std::string_view text) {
  std::lock_guard<std::recursive_mutex> lock(gLogMutex);
  if (gOutOfFile) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return;
  }
  std::ofstream out(AppLog(), std::ios::binary | std::ios::app);
  if (!out) return;
  out << text << "\n";
}

void Debug::Entry(std::string_view word, std::string_view sender, std::string_view message) {
  std::string text = "[" + Now() + "] " + std::string(word) + ": ";
  if (!sender.empty()) {
    text += sender;
    text += " | ";
  }
  text += message;
  Log(text);
  Print(text);
}

void Debug::Error(std::string_view sender, std::string_view message) {
  Entry("ERROR", sender, message);
}

void Debug::Info(std::string_view sender, std::string_view message) {
  Entry("INFO", sender, message);
}

void Debug::StayOutOfLogFile() {
  std::lock_guard<std::recursive_mutex> lock(gLogMutex);
  gOutOfFile = true;
}

void Debug::Reset() {
  std::lock_guard<std::recursive_mutex> lock(gLogMutex);
  gAppLog.clear();
  gOutOfFile = false;
}
