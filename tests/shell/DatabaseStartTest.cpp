#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

#include "ShellFixture.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppConfig.h"
#include "persistence/SqlConnection.h"
#include "shell/DatabaseStart.h"

namespace {

using namespace std::chrono_literals;

// What the thread that began the start reads while the worker makes the application
// database: a setting, as the home does while it is built (through the manager a reader
// without a database gets), or the database itself.
struct Reader {
  const char* name;
  void (*read)();
};
const Reader kReaders[] = {
    {"a setting", [] { SettingsManager::Instance()->GetPreference("UserID"); }},
    {"the database", [] { DatabaseManager::Instance()->AppDataDb(); }},
};

// One first start with the reader's read beside it.
void firstStart(const Reader& reader) {
  DatabaseStart start;
  start.Begin();
  reader.read();
  start.Finish();
}

class DatabaseStartTest : public ShellTest {};

// The reader's first connect waits for the worker; it must not wait while holding what the
// worker needs to make the file. The two meet in a narrow window, so many starts are made.
TEST_F(DatabaseStartTest, AReadDuringTheFirstStartNeverWaitsOnTheWorkerUnderItsLock) {
  constexpr int kStarts = 30;
  for (const Reader& reader : kReaders) {
    for (int i = 0; i < kStarts; ++i) {
      auto done = std::async(std::launch::async, [&reader] { firstStart(reader); });
      if (done.wait_for(30s) != std::future_status::ready) {
        // The threads wait on each other for ever: nothing can end them but the process.
        std::fprintf(stderr,
                     "first start %d of %d reading %s never ended: the reader and "
                     "the worker wait on each other\n",
                     i + 1, kStarts, reader.name);
        std::abort();
      }
      done.get();
      // The next start is a first one again.
      const std::filesystem::path file =
          DatabaseManager::Instance()->AppDataFolder() / AppConfig::AppDbFIleName();
      SettingsManager::ResetInstance();
      DatabaseManager::ResetInstance();
      SqlConnection::ReleaseCachedHandles();
      ASSERT_TRUE(std::filesystem::remove(file));
    }
  }
}

}  // namespace
