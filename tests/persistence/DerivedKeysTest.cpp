// Opening encrypted files with the key derived once per run: the files stay what the
// library writes with the passphrase alone, in both directions.

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/TestSupport.h"
#include "persistence/DerivedKeys.h"
#include "persistence/SqlConnection.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassphrase = "9E46DCEC-5DA0-49C2-A919-D73B737876DB";

// A handle of the library alone, keyed with the passphrase as the application keyed every
// file before keys were kept: what it writes and reads is the stored format.
class PlainHandle {
 public:
  explicit PlainHandle(const fs::path& file, const std::string& key = kPassphrase) {
    sqlite3_open(file.c_str(), &mDb);
    sqlite3_key(mDb, key.data(), static_cast<int>(key.size()));
  }
  ~PlainHandle() { sqlite3_close_v2(mDb); }
  PlainHandle(const PlainHandle&) = delete;
  PlainHandle& operator=(const PlainHandle&) = delete;

  sqlite3* Db() const { return mDb; }
  int Run(const std::string& sql) {
    return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // The texts of the first column of the query's rows; empty when it fails.
  std::vector<std::string> Texts(const std::string& sql) {
    std::vector<std::string> texts;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return texts;
  }

 private:
  sqlite3* mDb = nullptr;
};

fs::path PlainDatabase(const fs::path& file, const std::string& firstRow) {
  PlainHandle plain(file);
  EXPECT_EQ(plain.Run("CREATE TABLE T (Name TEXT); INSERT INTO T VALUES ('" + firstRow + "')"),
            SQLITE_OK);
  return file;
}

// Rows of T read through the application's connection on a fresh handle.
std::vector<std::string> ReadThroughConnection(const fs::path& file) {
  SqlConnection::ReleaseCachedHandles();
  SqlConnection c(file, kPassphrase);
  std::vector<std::string> names;
  if (!c.Connect()) return {"(does not open: " + c.ErrorMessage() + ")"};
  for (auto rs = c.Select("SELECT Name FROM T"); rs && !rs->AtEnd(); rs->MoveNext())
    names.push_back(rs->StringValue("Name"));
  return names;
}

}  // namespace

TEST(DerivedKeysTest, AFileWrittenWithThePassphraseOpensWithTheDerivedKeyAndTheOtherWayRound) {
  const fs::path file = PlainDatabase(testsupport::FreshFolder("keys") / "plain.db", "plain");
  const int before = DerivedKeys::DerivationCount();

  // Fresh handles on this thread and on others: one derivation for the file in the run.
  for (const char* row : {"first", "second"}) {
    SqlConnection::ReleaseCachedHandles();
    SqlConnection c(file, kPassphrase);
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage();
    ASSERT_TRUE(c.Execute("INSERT INTO T VALUES (?)", {std::string(row)}));
  }
  std::thread([&] {
    SqlConnection c(file, kPassphrase);
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage();
    EXPECT_TRUE(c.Execute("INSERT INTO T VALUES ('other thread')"));
  }).join();
  SqlConnection::ReleaseCachedHandles();
  EXPECT_EQ(DerivedKeys::DerivationCount(), before + 1);

  // The key kept is the raw key of the file (not given up for the passphrase), and the
  // library opens the file with it alone.
  PlainHandle probe(file, "unused");
  const auto salt = DerivedKeys::ReadSalt(file);
  ASSERT_TRUE(salt);
  std::string raw = DerivedKeys::RawKeyText(probe.Db(), kPassphrase, *salt);
  ASSERT_FALSE(raw.empty());
  EXPECT_EQ(DerivedKeys::DerivationCount(), before + 1);
  {
    PlainHandle withRawKey(file, raw);
    EXPECT_EQ(withRawKey.Texts("SELECT Name FROM T").size(), 4u);
  }

  // What the connection wrote reads back with the passphrase alone.
  PlainHandle plain(file);
  EXPECT_EQ(plain.Texts("SELECT Name FROM T"),
            (std::vector<std::string>{"plain", "first", "second", "other thread"}));
}

TEST(DerivedKeysTest, AReplacedFileGetsItsOwnKeyAndACopySharesItsSource) {
  const fs::path folder = testsupport::FreshFolder("keys");
  const fs::path file = PlainDatabase(folder / "project.db", "first file");
  const fs::path other = PlainDatabase(folder / "other.db", "second file");
  ASSERT_EQ(ReadThroughConnection(file), std::vector<std::string>{"first file"});

  struct Case {
    const char* what;
    fs::path source;
    fs::path target;
    const char* row;
    int derivations;  // new derivations the open needs
  } cases[] = {
      // The key kept for the path's old file does not read the new one: it is derived anew.
      {"another database over the path", other, file, "second file", 1},
      {"a copy elsewhere", file, folder / "copy.db", "second file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SqlConnection::ReleaseCachedHandles();
    fs::remove(c.target);
    fs::copy_file(c.source, c.target);
    const int before = DerivedKeys::DerivationCount();
    EXPECT_EQ(ReadThroughConnection(c.target), std::vector<std::string>{c.row});
    EXPECT_EQ(DerivedKeys::DerivationCount(), before + c.derivations);
  }
}

TEST(DerivedKeysTest, ThreadsOpeningAFileAtOnceDeriveItsKeyOnce) {
  const fs::path file = PlainDatabase(testsupport::FreshFolder("keys") / "shared.db", "row");
  const int before = DerivedKeys::DerivationCount();
  std::vector<std::string> read(6);
  {
    std::vector<std::jthread> threads;
    for (auto& result : read)
      threads.emplace_back([&file, &result] {
        SqlConnection c(file, kPassphrase);
        result =
            c.Connect() ? c.Select("SELECT Name FROM T")->StringValue("Name") : c.ErrorMessage();
      });
  }
  for (const auto& result : read) EXPECT_EQ(result, "row");
  EXPECT_EQ(DerivedKeys::DerivationCount(), before + 1);
}

namespace {

// The raw key text for the file's salt, asked on a thread of its own; "(still waiting)" when
// the answer has not come long after any derivation would have ended.
std::string RawKeyTextOnAThread(const fs::path& file) {
  auto answer = std::make_shared<std::promise<std::string>>();
  std::future<std::string> future = answer->get_future();
  std::thread([file, answer] {
    PlainHandle probe(file, "unused");
    answer->set_value(
        DerivedKeys::RawKeyText(probe.Db(), kPassphrase, *DerivedKeys::ReadSalt(file)));
  }).detach();  // left waiting, on a failure, rather than holding up the test
  if (future.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
    return "(still waiting)";
  return future.get();
}

class DerivationInterrupted : public ::testing::Test {
 protected:
  void TearDown() override { DerivedKeys::SetDuringDerivationForTests(nullptr); }
};

}  // namespace

// What comes in the midst of a derivation: an exception leaves no mark that later opens of the
// file would wait on for ever, and a refusal is not undone by the key that arrives after it.
TEST_F(DerivationInterrupted, AnExceptionOrARefusalDuringADerivationIsNotLost) {
  const fs::path folder = testsupport::FreshFolder("keys");
  const struct {
    const char* what;
    std::function<void(const DerivedKeys::Salt&)> during;
    bool throws;
    bool keyAfter;  // a later open of the salt gets a raw key
  } cases[] = {
      {"an exception", [](const DerivedKeys::Salt&) { throw std::runtime_error("no memory"); },
       true, true},
      {"a refusal, the passphrase then opening the file",
       [](const DerivedKeys::Salt& salt) { DerivedKeys::Refuse(kPassphrase, salt, true); }, false,
       false},
      {"a refusal, the passphrase failing too",
       [](const DerivedKeys::Salt& salt) { DerivedKeys::Refuse(kPassphrase, salt, false); }, false,
       true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = PlainDatabase(folder / ("file" + std::to_string(++n) + ".db"), "row");
    const DerivedKeys::Salt salt = *DerivedKeys::ReadSalt(file);
    DerivedKeys::SetDuringDerivationForTests([&] { c.during(salt); });
    {
      PlainHandle probe(file, "unused");
      if (c.throws) {
        EXPECT_THROW(DerivedKeys::RawKeyText(probe.Db(), kPassphrase, salt), std::runtime_error);
      } else {
        // The key derived after the refusal is not handed out either.
        EXPECT_EQ(DerivedKeys::RawKeyText(probe.Db(), kPassphrase, salt), "");
      }
    }
    DerivedKeys::SetDuringDerivationForTests(nullptr);
    const std::string later = RawKeyTextOnAThread(file);
    ASSERT_NE(later, "(still waiting)");
    EXPECT_EQ(!later.empty(), c.keyAfter);
    // The file still reads through the application's connection.
    EXPECT_EQ(ReadThroughConnection(file), std::vector<std::string>{"row"});
  }
}
