// Opening encrypted files with the key derived once per run: the files stay what the
// library writes with the passphrase alone, in both directions.

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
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
