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

std::map<std::string, std::string> readFile(const std::filesystem::path& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos || eq == 0) continue;
    values[line.substr(0, eq)] = unescape(line.substr(eq + 1));
  }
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
  if (!s.values) s.values = readFile(AppSettings::File());
  return *s.values;
}

void store(std::map<std::string, std::string>& values) {
  if (!writeFile(AppSettings::File(), values))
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
  store(values);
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
  store(values);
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

void AppSettings::Reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.values.reset();
}
