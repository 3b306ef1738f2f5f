#include "common/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

std::filesystem::path Photo(const std::string& name) {
  return std::filesystem::path(KORVO_TESTDATA_DIR) / "photos" / name;
}

std::filesystem::path FreshFolder(const std::string& hint) {
  static std::atomic<int> counter{0};
  const char* home = std::getenv("HOME");
  auto dir = std::filesystem::path(home ? home : "/tmp") / "cases" /
             (hint + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path UseFreshHome(const std::string& hint) {
  static const std::string runHome = std::getenv("HOME");
  setenv("HOME", runHome.c_str(), 1);
  const std::filesystem::path home = FreshFolder(hint);
  std::filesystem::create_directories(home / "data");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  return home;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace testsupport
