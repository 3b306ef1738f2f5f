#include "common/TestSupport.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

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

std::filesystem::path TemporaryFolder(const std::string& prefix,
                                      const std::filesystem::path& parent) {
  std::error_code unknown;
  const std::filesystem::path in =
      parent.empty() ? std::filesystem::temp_directory_path(unknown) : parent;
  if (unknown) return {};
  std::string pattern = (in / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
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

namespace {

// Waits for the child; its exit code, or -1 when it did not end normally.
int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Everything written to the descriptor until its last writer closes it.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, size_t(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               std::string* output) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  if (!output) {
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
      return -1;
    return WaitFor(child);
  }
  // Close-on-exec, so that a child another thread starts meanwhile holds no end of the pipe
  // (the output would never end); the copy onto the child's standard output is inherited.
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  pid_t child = 0;
  const int started =
      posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (started != 0) {
    close(pipeEnds[0]);
    return -1;
  }
  *output = ReadAll(pipeEnds[0]);
  close(pipeEnds[0]);
  return WaitFor(child);
}

bool RunOnCores(int cores, const std::function<void()>& fn) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0 || CPU_COUNT(&allowed) < cores)
    return false;
  cpu_set_t some;
  CPU_ZERO(&some);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &some);
      ++taken;
    }
  bool ran = false;
  std::thread([&] {
    // The thread's own set: the threads it starts inherit it, as a process's do.
    if (sched_setaffinity(0, sizeof(some), &some) != 0) return;
    fn();
    ran = true;
  }).join();
  return ran;
}

std::string XvfbRun() {
  // Process ids are unique among the running tests; a number whose server lock another
  // program holds is passed over.
  int display = 1000 + static_cast<int>(getpid() % 20000);
  while (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) display += 20000;
  return "xvfb-run -n " + std::to_string(display) + " -s '-screen 0 1920x1080x24'";
}

}  // namespace testsupport
