#include "foundation/Debug.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

#include "foundation/AppData.h"
#include "platform/PrivateFiles.h"

namespace {

// Never destroyed: a worker still running when the process ends (one the end's bound gave
// up on) may log while the statics go, and a destroyed path sent its line nowhere, or read
// freed memory.
struct LogState {
  std::recursive_mutex mutex;
  std::filesystem::path appLog;
  bool outOfFile = false;  // entries go to standard error
  std::function<void(const std::filesystem::path&)> rollListener;  // see SetRollListener
};

LogState& state() {
  static auto* const kept = new LogState;
  return *kept;
}

}  // namespace

std::string Debug::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

namespace {

// Starts the log file with its header when it is missing; only its owner reads it.
void createLog(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::ofstream out(file, std::ios::binary);
    if (out) out << "Korvo Studio Application Log Created On: " << Debug::Now() << "\n\n";
  }
  plat::PrivateFiles::Restrict(file);
}

// A full log becomes the older one (replacing the one before) and a new log is begun, so the
// log of a long life or of a project of a million rows never fills the disk.
void rollWhenFull(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size < Debug::kMaxLogBytes) return;
  std::filesystem::rename(file, Debug::OlderLog(file), ec);
  if (ec) return;
  createLog(file);
  if (state().rollListener) state().rollListener(file);
}

}  // namespace

std::filesystem::path Debug::AppLog() {
  LogState& current = state();
  std::lock_guard<std::recursive_mutex> lock(current.mutex);
  if (!current.appLog.empty()) return current.appLog;
  auto file = AppData::Folder() / "KorvoStudioLog.txt";
  createLog(file);
  current.appLog = file;
  return current.appLog;
}

std::filesystem::path Debug::OlderLog(const std::filesystem::path& log) {
  std::filesystem::path older = log;
  older.replace_extension(".old.txt");
  return older;
}

void Debug::Log(std::string_view text) {
  std::lock_guard<std::recursive_mutex> lock(state().mutex);
  if (state().outOfFile) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return;
  }
  const std::filesystem::path file = AppLog();
  rollWhenFull(file);
  std::ofstream out(file, std::ios::binary | std::ios::app);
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

void Debug::SetRollListener(std::function<void(const std::filesystem::path&)> listener) {
  std::lock_guard<std::recursive_mutex> lock(state().mutex);
  state().rollListener = std::move(listener);
}

void Debug::StayOutOfLogFile() {
  std::lock_guard<std::recursive_mutex> lock(state().mutex);
  state().outOfFile = true;
}

void Debug::Reset() {
  std::lock_guard<std::recursive_mutex> lock(state().mutex);
  state().appLog.clear();
  state().outOfFile = false;
}
