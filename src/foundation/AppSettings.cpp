#include "foundation/AppSettings.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "foundation/AppData.h"
#include "foundation/Debug.h"
#include "platform/PrivateFiles.h"

namespace {

constexpr const char* kSender = "AppSettings";

struct State {
  std::mutex mutex;
  std::optional<std::map<std::string, std::string>> values;  // the file, once read
  // The file is there but could not be read: what it holds is unknown, so it is never
  // written over, and the values of this run stay in memory.
  bool unreadable = false;
  std::map<std::string, std::string> overrides;              // set by tests
};

State& state() {
  static State s;
  return s;
}

// Line ends and backslashes are escaped so every value stays on its one line.
std::string escape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\')
      out += "\\\\";
    else if (ch == '\n')
      out += "\\n";
    else if (ch == '\r')
      out += "\\r";
    else
      out += ch;
  }
  return out;
}

std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

bool validKey(const std::string& key) {
  return !key.empty() && key.find_first_of("=\n\r") == std::string::npos && key[0] != '#';
}

// None when the file exists but cannot be read to its end; a missing file holds nothing.
std::optional<std::map<std::string, std::string>> readFile(const std::filesystem::path& file) {
  std::map<std::string, std::string> values;
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  if (!exists && !ec) return values;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos || eq == 0) continue;
    values[line.substr(0, eq)] = unescape(line.substr(eq + 1));
  }
  if (in.bad()) return std::nullopt;
  return values;
}

// Writes a new file beside the old one and renames it over, so a failed write never
// leaves a half-written settings file behind.
bool writeFile(const std::filesystem::path& file,
               const std::map<std::string, std::string>& values) {
  std::ostringstream text;
  text << "# Settings of Korvo Vovovoda, one key=value per line.\n";
  for (const auto& [key, value] : values) text << key << '=' << escape(value) << '\n';
  const auto temporary = std::filesystem::path(file.string() + ".new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    plat::PrivateFiles::Restrict(temporary);
    out << text.str();
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

std::map<std::string, std::string>& loaded(State& s) {
  if (s.values) return *s.values;
  s.values = readFile(AppSettings::File());
  s.unreadable = !s.values;
  if (s.unreadable) {
    s.values.emplace();
    Debug::Error(kSender, "The settings file " + AppSettings::File().string() +
                              " could not be read: it is left as it is, and this run uses the "
                              "default settings without keeping changes to them");
  }
  return *s.values;
}

void store(const State& s) {
  if (s.unreadable) return;
  if (!writeFile(AppSettings::File(), *s.values))
    Debug::Error(kSender, "Could not write the settings file " + AppSettings::File().string());
}

}  // namespace

std::filesystem::path AppSettings::File() { return AppData::Folder() / kFileName; }

std::string AppSettings::Get(const std::string& key, const std::string& defaultValue) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (auto o = s.overrides.find(key); o != s.overrides.end()) return o->second;
  auto& values = loaded(s);
  if (auto v = values.find(key); v != values.end()) return v->second;
  if (!validKey(key)) return defaultValue;
  values[key] = defaultValue;
  store(s);
  return defaultValue;
}

bool AppSettings::Set(const std::string& key, const std::string& value) {
  if (!validKey(key)) {
    Debug::Error(kSender, "Refused a setting with an invalid name");
    return false;
  }
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto& values = loaded(s);
  values[key] = value;
  store(s);
  return true;
}

void AppSettings::Override(const std::string& key, const std::string& value) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.overrides[key] = value;
}

void AppSettings::ClearOverrides() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.overrides.clear();
}

bool AppSettings::FileUnreadable() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  loaded(s);
  return s.unreadable;
}

void AppSettings::Reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.values.reset();
  s.unreadable = false;
}
