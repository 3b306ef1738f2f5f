// The page functions the application installs for encrypted files: files written with them
// open with the library's own functions and the other way round, with a passphrase or a raw
// key; a changed page is still refused; no IV is given out twice, in one process or after a
// fork.

// A generator that fails stands in through the crypto library's older interface, the only one
// that replaces the generator of a running process.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/rand.h>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "persistence/PageCipher.h"
#include "persistence/SqlConnection.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPageBytes = 1024;      // the library's page, the files' stored format
constexpr int kReserveBytes = 48;     // each page's IV and MAC, at its end
constexpr const char* kPassphrase = "9E46DCEC-5DA0-49C2-A919-D73B737876DB";
constexpr const char* kRawKey = "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

using Rows = std::vector<std::string>;

// Blobs of a few pages each, so rows spill onto overflow pages as photographs do.
Rows SomeRows(unsigned seed) {
  std::mt19937 random(seed);
  Rows rows;
  for (int i = 0; i < 12; ++i) {
    std::string blob(1500 + 700 * i, '\0');
    for (char& c : blob) c = static_cast<char>(random());
    rows.push_back(std::move(blob));
  }
  return rows;
}

sqlite3* Open(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      sqlite3_key(db, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

bool Write(const fs::path& file, const std::string& key, const Rows& rows) {
  sqlite3* db = Open(file, key);
  if (!db) return false;
  bool ok = sqlite3_exec(db, "CREATE TABLE T (Data BLOB); BEGIN", nullptr, nullptr, nullptr) ==
            SQLITE_OK;
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?)", -1, &insert, nullptr) == SQLITE_OK;
  for (const std::string& row : rows) {
    if (!ok) break;
    sqlite3_bind_blob(insert, 1, row.data(), static_cast<int>(row.size()), SQLITE_STATIC);
    ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
  }
  sqlite3_finalize(insert);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close_v2(db);
  return ok;
}

// The rows as read back; the library's result code when the read fails.
int Read(const fs::path& file, const std::string& key, Rows& rows) {
  rows.clear();
  sqlite3* db = Open(file, key);
  if (!db) return SQLITE_CANTOPEN;
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT Data FROM T ORDER BY rowid", -1, &select, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 0));
    rows.emplace_back(data, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(select);
  sqlite3_close_v2(db);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every page's IV, as stored at the start of its reserved end.
std::vector<std::string> Ivs(const fs::path& file) {
  const std::string bytes = Bytes(file);
  std::vector<std::string> ivs;
  for (size_t page = 0; page + kPageBytes <= bytes.size(); page += kPageBytes)
    ivs.push_back(bytes.substr(page + kPageBytes - kReserveBytes, 16));
  return ivs;
}

void UseOurs(bool ours) {
  if (ours)
    PageCipher::Install();
  else
    PageCipher::UseLibrarysOwn();
  ASSERT_EQ(PageCipher::Installed(), ours);
}

class PageCipherTest : public ::testing::Test {
 protected:
  void TearDown() override { PageCipher::Install(); }
};

}  // namespace

TEST_F(PageCipherTest, FilesOpenWhicheverFunctionsWroteThem) {
  struct Case {
    const char* name;
    const char* key;
    bool writeWithOurs;
  };
  const Case cases[] = {
      {"passphrase, written by the library", kPassphrase, false},
      {"passphrase, written by ours", kPassphrase, true},
      {"raw key, written by the library", kRawKey, false},
      {"raw key, written by ours", kRawKey, true},
  };
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / ("file" + std::to_string(seed) + ".db");
    const Rows rows = SomeRows(seed++);
    UseOurs(c.writeWithOurs);
    ASSERT_TRUE(Write(file, c.key, rows));
    for (bool readWithOurs : {true, false}) {
      UseOurs(readWithOurs);
      Rows read;
      EXPECT_EQ(Read(file, c.key, read), SQLITE_OK) << "read with ours: " << readWithOurs;
      EXPECT_EQ(read, rows);
    }
  }
}

TEST_F(PageCipherTest, AChangedPageOrAWrongKeyIsRefused) {
  const fs::path file = testsupport::FreshFolder("page-cipher") / "changed.db";
  UseOurs(true);
  ASSERT_TRUE(Write(file, kPassphrase, SomeRows(7)));
  Rows read;
  EXPECT_NE(Read(file, "another passphrase", read), SQLITE_OK);

  std::string bytes = Bytes(file);
  ASSERT_GT(bytes.size(), size_t(4 * kPageBytes));
  bytes[3 * kPageBytes + 100] ^= 0x01;  // one bit of a data page's ciphertext
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_NE(Read(file, kPassphrase, read), SQLITE_OK);
}

TEST_F(PageCipherTest, NoIvIsGivenTwiceNorAgainInAForkedChild) {
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  UseOurs(true);
  // The parent has drawn random bytes ahead before it forks.
  ASSERT_TRUE(Write(folder / "before.db", kRawKey, SomeRows(3)));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(Write(folder / "child.db", kRawKey, SomeRows(4)) ? 0 : 1);
  ASSERT_TRUE(Write(folder / "parent.db", kRawKey, SomeRows(4)));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::set<std::string> seen;
  size_t pages = 0;
  for (const char* name : {"before.db", "child.db", "parent.db"}) {
    const std::vector<std::string> ivs = Ivs(folder / name);
    ASSERT_GT(ivs.size(), 10u) << name;
    pages += ivs.size();
    seen.insert(ivs.begin(), ivs.end());
  }
  EXPECT_EQ(seen.size(), pages);
}

// A file written as its thread ends, from the destructor of something the thread made before
// its first page (as the handle cache is), after the thread's own page states are gone.
TEST_F(PageCipherTest, AFileWrittenAsItsThreadEndsGetsFreshIvs) {
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  UseOurs(true);
  bool wroteLast = false;
  std::thread([&] {
    struct AtThreadEnd {
      fs::path file;
      bool* wrote;
      ~AtThreadEnd() { *wrote = Write(file, kRawKey, SomeRows(5)); }
    };
    thread_local AtThreadEnd last{folder / "last.db", &wroteLast};
    EXPECT_TRUE(Write(folder / "first.db", kRawKey, SomeRows(6)));
  }).join();
  ASSERT_TRUE(wroteLast);

  std::set<std::string> seen;
  size_t pages = 0;
  for (const char* name : {"first.db", "last.db"}) {
    const std::vector<std::string> ivs = Ivs(folder / name);
    pages += ivs.size();
    seen.insert(ivs.begin(), ivs.end());
  }
  EXPECT_EQ(seen.size(), pages);
  EXPECT_FALSE(seen.count(std::string(16, '\0')));
  Rows read;
  EXPECT_EQ(Read(folder / "last.db", kRawKey, read), SQLITE_OK);
  EXPECT_TRUE(read == SomeRows(5));
}

// Threads at once, each with more files and keys than it keeps states for, and one handle
// handed from thread to thread: every file reads back as written, with either functions.
TEST_F(PageCipherTest, ManyThreadsWithMoreKeysThanTheyKeep) {
  constexpr int kThreads = 6;
  constexpr int kFilesEach = 6;
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  UseOurs(true);
  const auto keyOf = [](int t, int f) { return "passphrase " + std::to_string(t * 100 + f); };
  const auto fileOf = [&](int t, int f) {
    return folder / ("t" + std::to_string(t) + "f" + std::to_string(f) + ".db");
  };
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int f = 0; f < kFilesEach; ++f)
        if (!Write(fileOf(t, f), keyOf(t, f), SomeRows(unsigned(t * 100 + f)))) ++failures;
      // Round and round, so each key comes back after it has given way to others.
      for (int round = 0; round < 2; ++round)
        for (int f = 0; f < kFilesEach; ++f) {
          Rows read;
          if (Read(fileOf(t, f), keyOf(t, f), read) != SQLITE_OK ||
              read != SomeRows(unsigned(t * 100 + f)))
            ++failures;
        }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);

  sqlite3* shared = Open(folder / "shared.db", kRawKey);
  ASSERT_NE(shared, nullptr);
  ASSERT_EQ(sqlite3_exec(shared, "CREATE TABLE T (Data BLOB)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  for (int turn = 0; turn < 4; ++turn)
    std::thread([&] {
      EXPECT_EQ(sqlite3_exec(shared, "INSERT INTO T VALUES (randomblob(3000))", nullptr, nullptr,
                             nullptr),
                SQLITE_OK);
    }).join();
  sqlite3_close_v2(shared);

  UseOurs(false);
  for (int t = 0; t < kThreads; ++t) {
    Rows read;
    EXPECT_EQ(Read(fileOf(t, kFilesEach - 1), keyOf(t, kFilesEach - 1), read), SQLITE_OK);
  }
  sqlite3* db = Open(folder / "shared.db", kRawKey);
  ASSERT_NE(db, nullptr);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM T", -1, &count, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 4);
  sqlite3_finalize(count);
  sqlite3_close_v2(db);
}

// A copy made by attaching a file under another key and exporting into it, as the home's
// benchmark makes its project copies, opens with either functions.
TEST_F(PageCipherTest, AnExportedCopyOpensWithEitherFunctions) {
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  const fs::path source = folder / "source.db";
  const fs::path copy = folder / "copy.db";
  const Rows rows = SomeRows(60);
  UseOurs(false);
  ASSERT_TRUE(Write(source, kPassphrase, rows));
  UseOurs(true);
  sqlite3* db = Open(source, kPassphrase);
  ASSERT_NE(db, nullptr);
  const std::string attach =
      "ATTACH DATABASE '" + copy.string() + "' AS copy KEY \"" + std::string(kRawKey) + "\"";
  EXPECT_EQ(sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  EXPECT_EQ(sqlite3_exec(db, "SELECT sqlcipher_export('copy'); DETACH DATABASE copy", nullptr,
                         nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close_v2(db);
  for (bool readWithOurs : {true, false}) {
    UseOurs(readWithOurs);
    Rows read;
    EXPECT_EQ(Read(copy, kRawKey, read), SQLITE_OK) << "read with ours: " << readWithOurs;
    EXPECT_TRUE(read == rows);  // blobs too long to print
  }
}

// When the generator fails, the pages are not written: an error, never a page with a made-up IV.
TEST_F(PageCipherTest, AFailingGeneratorFailsTheWrite) {
  const fs::path file = testsupport::FreshFolder("page-cipher") / "no-random.db";
  UseOurs(true);
  const Rows rows = SomeRows(50);
  ASSERT_TRUE(Write(file, kRawKey, rows));

  static const RAND_METHOD failing = {.seed = nullptr,
                                      .bytes = [](unsigned char*, int) { return 0; },
                                      .cleanup = nullptr,
                                      .add = nullptr,
                                      .pseudorand = [](unsigned char*, int) { return 0; },
                                      .status = [] { return 0; }};
  const RAND_METHOD* before = RAND_get_rand_method();
  ASSERT_EQ(RAND_set_rand_method(&failing), 1);
  // More pages than the bytes drawn ahead last for.
  sqlite3* db = Open(file, kRawKey);
  ASSERT_NE(db, nullptr);
  const int rc =
      sqlite3_exec(db, "INSERT INTO T VALUES (randomblob(400000))", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  RAND_set_rand_method(before);
  EXPECT_NE(rc, SQLITE_OK);

  Rows read;
  EXPECT_EQ(Read(file, kRawKey, read), SQLITE_OK);
  EXPECT_TRUE(read == rows);  // blobs too long to print
  for (const std::string& iv : Ivs(file)) EXPECT_NE(iv, std::string(16, '\0'));
}

// The application's own opens: the first with the passphrase, later ones with the key derived
// from it and the file's salt, written and read back by either functions.
TEST_F(PageCipherTest, TheApplicationsOpensReadWhicheverFunctionsWrote) {
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  for (bool writeWithOurs : {true, false}) {
    SCOPED_TRACE(writeWithOurs ? "written by ours" : "written by the library");
    const fs::path file = folder / (writeWithOurs ? "ours.db" : "librarys.db");
    UseOurs(writeWithOurs);
    {
      SqlConnection connection(file, kPassphrase);
      ASSERT_TRUE(connection.Create()) << connection.ErrorMessage();
      ASSERT_TRUE(connection.Execute("CREATE TABLE T (Data TEXT)"));
      ASSERT_TRUE(connection.Execute("INSERT INTO T VALUES (?)", {SqlValue("first")}));
    }
    SqlConnection::ReleaseCachedHandles();  // a handle keeps the functions it opened with
    UseOurs(!writeWithOurs);
    for (int open = 0; open < 2; ++open) {
      SqlConnection connection(file, kPassphrase);
      ASSERT_TRUE(connection.Connect()) << connection.ErrorMessage();
      ASSERT_TRUE(connection.Execute("INSERT INTO T VALUES (?)", {SqlValue("later")}));
      RecordSetPtr rows = connection.Select("SELECT count(*) AS N FROM T");
      ASSERT_TRUE(rows && !rows->AtEnd());
      EXPECT_EQ(rows->IntegerValue("N"), 2 + open);
      connection.Close();
      SqlConnection::ReleaseCachedHandles();
    }
  }
}

// A run that ends in the middle of a transaction, after changed pages reached the file, leaves
// its journal behind; the next open rolls the file back with it, whichever functions wrote it.
TEST_F(PageCipherTest, AJournalLeftByAnEndedRunRollsBackWithEitherFunctions) {
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  unsigned seed = 40;
  for (bool crashWithOurs : {true, false}) {
    SCOPED_TRACE(crashWithOurs ? "journal by ours" : "journal by the library");
    const fs::path file = folder / ("journal" + std::to_string(seed) + ".db");
    const Rows rows = SomeRows(seed++);
    UseOurs(!crashWithOurs);
    ASSERT_TRUE(Write(file, kPassphrase, rows));
    const std::string written = Bytes(file);
    UseOurs(crashWithOurs);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3* db = Open(file, kPassphrase);
      // A cache of a few pages spills the changed pages into the file before the commit.
      const bool changed =
          db &&
          sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE T SET Data = randomblob(9000)",
                       nullptr, nullptr, nullptr) == SQLITE_OK;
      _exit(changed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(file.string() + "-journal"));
    ASSERT_NE(Bytes(file), written) << "no changed page reached the file";
    UseOurs(!crashWithOurs);
    Rows read;
    EXPECT_EQ(Read(file, kPassphrase, read), SQLITE_OK);
    EXPECT_TRUE(read == rows);  // blobs too long to print
  }
}

// A key changed with one set of functions opens with the other, and the old key no longer does.
TEST_F(PageCipherTest, ARekeyedFileOpensWithEitherFunctions) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool rekeyWithOurs;
  };
  const Case cases[] = {
      {"passphrase to raw key, by ours", kPassphrase, kRawKey, true},
      {"raw key to passphrase, by the library", kRawKey, kPassphrase, false},
      {"passphrase to another, by ours", kPassphrase, "another passphrase", true},
  };
  const fs::path folder = testsupport::FreshFolder("page-cipher");
  unsigned seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / ("rekeyed" + std::to_string(seed) + ".db");
    const Rows rows = SomeRows(seed++);
    UseOurs(!c.rekeyWithOurs);
    ASSERT_TRUE(Write(file, c.from, rows));
    UseOurs(c.rekeyWithOurs);
    sqlite3* db = Open(file, c.from);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(sqlite3_rekey(db, c.to, static_cast<int>(strlen(c.to))), SQLITE_OK);
    sqlite3_close_v2(db);
    for (bool readWithOurs : {true, false}) {
      UseOurs(readWithOurs);
      Rows read;
      EXPECT_EQ(Read(file, c.to, read), SQLITE_OK) << "read with ours: " << readWithOurs;
      EXPECT_TRUE(read == rows);  // blobs too long to print
      EXPECT_NE(Read(file, c.from, read), SQLITE_OK);
    }
  }
}

// What every open of the application does: the first connection of a run installs them.
TEST(PageCipherWiringTest, TheFirstConnectionOfARunInstallsThem) {
  if (PageCipher::Installed()) GTEST_SKIP() << "an earlier test of this process installed them";
  const fs::path file = testsupport::FreshFolder("page-cipher") / "app.db";
  SqlConnection connection(file, "test-key-1");
  ASSERT_TRUE(connection.Create()) << connection.ErrorMessage();
  EXPECT_TRUE(PageCipher::Installed());
  SqlConnection::ReleaseCachedHandles();
  SqlConnection again(file, "test-key-1");
  ASSERT_TRUE(again.Connect()) << again.ErrorMessage();
  // The log says once which functions the run uses.
  const auto lines = testsupport::ReadLines(Debug::AppLog());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find(
                                       "INFO: PageCipher | Page functions in use: the "
                                       "application's own, over library 3.") != std::string::npos;
                          }),
            1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("Page functions in use") != std::string::npos;
                          }),
            1);
  // Nor does the library count its memory, which it would do behind one lock of its own.
  sqlite3_int64 used = 0, highest = 0;
  ASSERT_EQ(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0), SQLITE_OK);
  EXPECT_EQ(used, 0);
}
