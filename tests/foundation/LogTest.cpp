#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <thread>

#include "common/TestSupport.h"
#include "foundation/AppData.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"

namespace {

class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(Debug::AppLog());
    Debug::Reset();
  }
  std::vector<std::string> Lines() { return testsupport::ReadLines(Debug::AppLog()); }
};

TEST_F(LogTest, NewFileHasHeaderEmptyLineThenEntries) {
  Debug::Info("", "first");
  Debug::Error("PersistenceManager", "second");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(std::regex_match(
      lines[0],
      std::regex(R"(Korvo Studio Application Log Created On: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
  EXPECT_EQ(lines[1], "");
  EXPECT_TRUE(
      std::regex_match(lines[2], std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] INFO: first)")));
  EXPECT_TRUE(std::regex_match(
      lines[3],
      std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] ERROR: PersistenceManager \| second)")));
  EXPECT_EQ(Debug::AppLog(), AppData::Folder() / "KorvoStudioLog.txt");
}

TEST_F(LogTest, ExistingFileGetsNoHeaderAndMultiLineMessagesSpanLines) {
  Debug::Info("", "x");
  Debug::Reset();
  Debug::Info("", "a\nb\nc");
  EXPECT_EQ(Lines().size(), 6u);
}

// A log that reached its cap is kept as the one older log and a new one begun; the next
// roll replaces that older log, so the two together never hold much more than twice the cap.
TEST_F(LogTest, AFullLogIsRolledKeepingOneOlderFile) {
  const std::filesystem::path log = Debug::AppLog();
  const std::filesystem::path older = Debug::OlderLog(log);
  std::filesystem::remove(older);
  const std::string filler(Debug::kMaxLogBytes, 'x');
  for (const char* last : {"first", "second"}) {
    Debug::Log(filler);
    Debug::Info("", last);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u) << last;  // the header, its empty line, the entry
    EXPECT_EQ(lines[0].rfind("Korvo Studio Application Log Created On: ", 0), 0u);
    EXPECT_NE(lines[2].find(last), std::string::npos);
    const auto kept = testsupport::ReadLines(older);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), filler) << last;  // the older log ends where the roll began
    EXPECT_LT(std::filesystem::file_size(older), 2 * Debug::kMaxLogBytes);
  }
  EXPECT_EQ(std::filesystem::status(log).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(older.parent_path(), log.parent_path());
  std::filesystem::remove(older);
}

TEST_F(LogTest, EntriesFromManyThreadsNeverInterleave) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Debug::Info("Worker", "thread " + std::to_string(t) + " line");
    });
  for (auto& th : threads) th.join();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u + 8 * 200);
  for (size_t i = 2; i < lines.size(); ++i)
    EXPECT_TRUE(
        std::regex_match(lines[i], std::regex(R"(\[.{19}\] INFO: Worker \| thread \d line)")))
        << lines[i];
}

TEST_F(LogTest, ExceptionLogsMessageAndOwnFramesOnly) {
  auto text = FException::LogText(
      "Unhandled Data Type", {"frame0", "inner", "middle", "outer", "libQt6Core.so.6(x)", "main"});
  EXPECT_EQ(text, "Unhandled Data Type\ninner\nmiddle\nouter");
  EXPECT_EQ(FException::LogText("m", {"a", "b"}), "m");
  EXPECT_EQ(FException::LogText("m", {"a", "libqt6gui.so(x)", "c"}), "m");
  EXPECT_EQ(FException::LogText("", {"a", "b", "c"}), "\nb\nc");
}

TEST_F(LogTest, ConstructingAnExceptionWritesOneEntry) {
  { FException e("Could not connect"); }
  { FException e("Could not connect"); }
  auto log = testsupport::ReadFile(Debug::AppLog());
  size_t first = log.find("ERROR: FException | Could not connect");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find("ERROR: FException | Could not connect", first + 1), std::string::npos);
}

}  // namespace

// Outside the anonymous namespace, so the frame carries an exported, readable name.
[[gnu::noinline]] void RaiseForTheLogTest() { FException e("Unhandled Data Type"); }

namespace {

TEST_F(LogTest, ExceptionEntryNamesTheCallingFramesInnermostFirst) {
  RaiseForTheLogTest();
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_TRUE(std::regex_match(
      lines[2], std::regex(R"(\[.{19}\] ERROR: FException \| Unhandled Data Type)")));
  EXPECT_NE(lines[3].find("RaiseForTheLogTest"), std::string::npos) << lines[3];
  for (size_t i = 3; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("FException::FException"), std::string::npos)
        << "frame 0 is never logged";
    EXPECT_EQ(lines[i].find("libQt6"), std::string::npos) << lines[i];
    EXPECT_EQ(lines[i].find("libc.so"), std::string::npos) << lines[i];
  }
}

TEST_F(LogTest, UnwritableLogNeverFailsTheCaller) {
  const auto file = Debug::AppLog();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // a folder where the file should be
  Debug::Reset();
  Debug::Info("", "lost");
  Debug::Error("Sender", "lost too");
  { FException e("also lost"); }
  EXPECT_TRUE(std::filesystem::is_directory(file));
  std::filesystem::remove(file);
}

// A line logged once every static of the process is gone, as a worker that the end's bound
// gave up on logs while the process ends. Plain values only: they outlive every destructor.
constexpr const char* kAtTheVeryEnd = "logged at the very end";
char gLogAtTheEnd[4096] = "";  // the log's path once a test asks for the line; empty: none

// Logs the line, then ends with 0 when it reached the log and with 3 when it did not.
void logAtTheVeryEnd() {
  if (!*gLogAtTheEnd) return;
  Debug::Info("Worker", kAtTheVeryEnd);
  char text[1 << 16] = "";
  const int fd = open(gLogAtTheEnd, O_RDONLY);
  const ssize_t count = fd < 0 ? -1 : read(fd, text, sizeof text - 1);
  if (fd >= 0) close(fd);
  _exit(count > 0 && std::strstr(text, kAtTheVeryEnd) ? 0 : 3);
}

// Registered before any static of the program is made, so it runs after each one is gone.
[[gnu::constructor(101)]] void logAtTheVeryEndOnceAsked() { std::atexit(logAtTheVeryEnd); }

// Destroyed with the statics, the log's path sent such a line nowhere (or read freed memory).
TEST_F(LogTest, ALineLoggedOnceTheStaticsAreGoneStillReachesTheLog) {
  EXPECT_EXIT(
      {
        Debug::Info("", "first");
        std::snprintf(gLogAtTheEnd, sizeof gLogAtTheEnd, "%s", Debug::AppLog().c_str());
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
