// The main of every benchmark: the offscreen Qt platform and a temporary home, like the tests.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "platform/LargeBuffers.h"
#include "platform/Threads.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string home = (std::filesystem::temp_directory_path() / "korvo-bench-XXXXXX").string();
  if (mkdtemp(home.data())) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  }
  // The allocator as the application sets it, so memory is measured as the user sees it.
  plat::LargeBuffers::ReturnToSystemWhenFreed();
  QApplication app(argc, argv);
  plat::Threads::MarkMainThread();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return 0;
}
