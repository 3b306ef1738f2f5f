// Saving and loading object trees beside a raw SQLCipher loop that writes or reads the same
// rows in one transaction, and the cost of opening a connection with and without the
// handle cache. Each tree benchmark times both in every iteration and reports
// ratio = persistence / raw.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestModel.h"
#include "foundation/SimpleLock.h"
#include "persistence/DatabaseProvider.h"
#include "persistence/PersistenceManager.h"

using namespace model;

namespace {

// Both sides must use this one key: the connections BenchDatabases makes and the raw sqlite3_key
// calls open the same file, and neither could read it under another key.
constexpr const char* kKey = "bench-key";

// Gives the persistence layer one file for both its databases, through a new connection object on
// each call. The two locks are members handed out by reference, so they live only as long as the
// provider.
class BenchDatabases : public DatabaseProvider {
 public:
  explicit BenchDatabases(std::filesystem::path file) : mFile(std::move(file)) {}
  SqlConnectionPtr AppDataDb() override { return SqlConnection::Make(mFile, kKey); }
  SqlConnectionPtr ProjectDb() override { return SqlConnection::Make(mFile, kKey); }
  SimpleLock& AppDbLock() override { return mApp; }
  SimpleLock& ProjDbLock() override { return mProject; }

 private:
  std::filesystem::path mFile;
  SimpleLock mApp{"AppDb"};
  SimpleLock mProject{"ProjectDb"};
};

// Makes a keyed file with the project schema and points the persistence layer at it. Call it
// before any Save, Load, RawWriter or RawReader: saves go to the provider set last, and the raw
// statements can be prepared only once the tables exist. The caller removes the file.
std::filesystem::path NewDatabase() {
  static int n = 0;
  auto file =
      std::filesystem::temp_directory_path() /
      ("korvo-persist-bench-" + std::to_string(getpid()) + "-" + std::to_string(n++) + ".ksd");
  // The process id and the counter keep names apart within a run, but a later process can get the
  // same id and find a file left under that name.
  std::filesystem::remove(file);
  SqlConnection c(file, kKey);
  c.Create();
  c.ExecuteScript(kProjectSchema);
  c.Close();
  model::Register();
  PersistenceManager::SetDatabaseProvider(std::make_shared<BenchDatabases>(file));
  return file;
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// An album-sized tree: pages of zones of frames under one sub-project.
AlbumPtr MakeAlbum(int pages, int zones, int frames) {
  auto album = PersistentObject::New<Album>();
  for (int p = 0; p < pages; ++p) {
    auto page = PersistentObject::New<AlbumPage>();
    page->ProjectItemId = album->Id;
    page->Children = MakePage(zones, frames)->Children;
    // The zones came with another page, which is dropped here, so each must be given the new
    // page's id. The cast result is used unchecked: every child has to be a Zone.
    for (auto& c : page->Children) std::dynamic_pointer_cast<Zone>(c)->PageId = page->Id;
    album->Pages.push_back(page);
  }
  return album;
}

// The raw loop: the same rows inserted with prepared statements in one transaction.
class RawWriter {
 public:
  explicit RawWriter(const std::filesystem::path& file) {
    // Without SQLITE_OPEN_CREATE this opens only a file that already exists.
    sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr);
    // The key has to be set before the first access to the file. Preparing the first statement
    // reads the schema and so derives the key, which keeps that cost in the constructor, out of
    // the timed Write.
    sqlite3_key(mDb, kKey, static_cast<int>(strlen(kKey)));
    Prepare(&mPage,
            "INSERT INTO Page (Id, ProjectItem, PageIndex, PageType, BackgroundColor) VALUES "
            "(?,?,?,?,?)");
    Prepare(&mZone,
            "INSERT INTO Dropzones (Id, PageId, ItemIndex, X, Y, Width, Height, Opacity, Keyline) "
            "VALUES (?,?,?,?,?,?,?,?,?)");
    Prepare(&mFrame,
            "INSERT INTO ImageFrame (Id, DropzoneId, FrameIndex, X, Y, Width, Height, ImageId, "
            "Scale, Recolor) "
            "VALUES (?,?,?,?,?,?,?,?,?,?)");
    Prepare(&mItem, "INSERT INTO ProjectItem (Id, Name, Type) VALUES (?,?,?)");
  }
  ~RawWriter() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto* s : {mPage, mZone, mFrame, mItem}) sqlite3_finalize(s);
    sqlite3_close(mDb);
  }
  void Write(const std::vector<PagePtr>& pages, const GuidPtr& itemId) {
    // One transaction around all rows; otherwise each INSERT would commit by itself and the loop
    // would mostly measure commits.
    sqlite3_exec(mDb, "BEGIN", nullptr, nullptr, nullptr);
    for (size_t p = 0; p < pages.size(); ++p) {
      const PagePtr& page = pages[p];
      for (size_t z = 0; z < page->Children.size(); ++z) {
        auto zone = std::dynamic_pointer_cast<Zone>(page->Children[z]);
        for (size_t f = 0; f < zone->ImageFrames.size(); ++f) {
          const FramePtr& fr = zone->ImageFrames[f];
          Text(mFrame, 1, fr->Id->GuidString());
          Text(mFrame, 2, zone->Id->GuidString());
          sqlite3_bind_int(mFrame, 3, static_cast<int>(f));
          for (int i = 0; i < 4; ++i) sqlite3_bind_double(mFrame, 4 + i, 0.0);
          Text(mFrame, 8, fr->ImageId->GuidString());
          sqlite3_bind_double(mFrame, 9, fr->Scale);
          sqlite3_bind_int(mFrame, 10, 0);
          Step(mFrame);
        }
        Text(mZone, 1, zone->Id->GuidString());
        Text(mZone, 2, page->Id->GuidString());
        sqlite3_bind_int(mZone, 3, static_cast<int>(z));
        // Parameters count from 1, so i = 0 to 4 fills 4 to 8, X to Opacity, all with zone->X. The
        // frame loop above likewise fills 4 to 7 with 0.0.
        for (int i = 0; i < 5; ++i) sqlite3_bind_double(mZone, 4 + i, zone->X);
        sqlite3_bind_int(mZone, 9, 0);
        Step(mZone);
      }
      Text(mPage, 1, page->Id->GuidString());
      // With a null itemId the pages get an empty ProjectItem and the ProjectItem row below is not
      // written.
      Text(mPage, 2, itemId ? itemId->GuidString() : "");
      sqlite3_bind_int(mPage, 3, static_cast<int>(p));
      Text(mPage, 4, page->PageType);
      Text(mPage, 5, "&h00000000");
      Step(mPage);
    }
    if (itemId) {
      Text(mItem, 1, itemId->GuidString());
      Text(mItem, 2, "");
      sqlite3_bind_int(mItem, 3, 0);
      Step(mItem);
    }
    sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  void Prepare(sqlite3_stmt** s, const char* sql) { sqlite3_prepare_v2(mDb, sql, -1, s, nullptr); }
  static void Text(sqlite3_stmt* s, int i, const std::string& t) {
    // SQLITE_TRANSIENT makes SQLite copy the text. Some callers pass a temporary string that is
    // gone before Step runs, so a kept pointer would dangle.
    sqlite3_bind_text(s, i, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
  static void Step(sqlite3_stmt* s) {
    sqlite3_step(s);
    // Reset lets the statement run again but keeps its bindings, so Write must bind every
    // parameter for each row or the previous row's value would be stored.
    sqlite3_reset(s);
  }
  sqlite3* mDb = nullptr;
  sqlite3_stmt *mPage = nullptr, *mZone = nullptr, *mFrame = nullptr, *mItem = nullptr;
};

// The raw loop: the same rows read with the same queries (page, its zones and texts, each
// zone's frames) in one transaction, each column read into a value.
class RawReader {
 public:
  explicit RawReader(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(mDb, kKey, static_cast<int>(strlen(kKey)));
    sqlite3_prepare_v2(mDb, "SELECT * FROM Page WHERE ProjectItem = ? ORDER BY PageIndex", -1,
                       &mPages, nullptr);
    sqlite3_prepare_v2(mDb, "SELECT * FROM Page WHERE Id = ?", -1, &mPage, nullptr);
    sqlite3_prepare_v2(mDb, "SELECT * FROM Dropzones WHERE PageId = ? ORDER BY ItemIndex", -1,
                       &mZones, nullptr);
    sqlite3_prepare_v2(mDb, "SELECT * FROM CanvasText WHERE PageId = ? ORDER BY ItemIndex", -1,
                       &mTexts, nullptr);
    sqlite3_prepare_v2(mDb, "SELECT * FROM ImageFrame WHERE DropzoneId = ? ORDER BY FrameIndex", -1,
                       &mFrames, nullptr);
  }
  ~RawReader() {
    for (auto* s : {mPages, mPage, mZones, mTexts, mFrames}) sqlite3_finalize(s);
    sqlite3_close(mDb);
  }
  // Reads one page by id, or every page of a sub-project; returns the rows read.
  int Read(const std::string& id, bool album) {
    sqlite3_exec(mDb, "BEGIN", nullptr, nullptr, nullptr);
    int rows = 0;
    std::vector<std::string> pages;
    // The first column of SELECT * is taken as the id, here and for zones below, so Id must stay
    // first in both tables. A page with 10 zones of 10 frames and no texts counts 1 + 10 + 100 =
    // 111 rows.
    for (const auto& row : Rows(album ? mPages : mPage, id)) pages.push_back(row.front()), ++rows;
    for (const std::string& page : pages) {
      rows += static_cast<int>(Rows(mTexts, page).size());
      for (const auto& zone : Rows(mZones, page)) {
        ++rows;
        rows += static_cast<int>(Rows(mFrames, zone.front()).size());
      }
    }
    sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
    return rows;
  }

 private:
  // Collects the whole result before returning, so Read can walk the zones while it runs the frame
  // query again for each one.
  std::vector<std::vector<std::string>> Rows(sqlite3_stmt* s, const std::string& key) {
    std::vector<std::vector<std::string>> out;
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
        const unsigned char* t = sqlite3_column_text(s, i);
        // The column pointer is valid only until the next step or reset, hence the copy. NULL
        // becomes an empty string.
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
      }
      out.push_back(std::move(row));
    }
    sqlite3_reset(s);
    return out;
  }
  sqlite3* mDb = nullptr;
  sqlite3_stmt *mPages = nullptr, *mPage = nullptr, *mZones = nullptr, *mTexts = nullptr,
               *mFrames = nullptr;
};

void Report(benchmark::State& state, double ours, double raw) {
  // Takes totals in milliseconds; kAvgIterations divides them by the iteration count. Totals of 30
  // and 20 over 10 iterations show as 3 and 2, with a ratio of 1.5.
  state.counters["ours_ms"] = benchmark::Counter(ours, benchmark::Counter::kAvgIterations);
  state.counters["raw_ms"] = benchmark::Counter(raw, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}

// --- saving a new tree

void SaveNew(benchmark::State& state, int pages, int zones, int frames) {
  auto file = NewDatabase();
  // Stays open beside the persistence layer's own connection to the file; it holds a transaction
  // only inside Write, so it does not block the saves.
  RawWriter raw(file);
  double ours = 0, reference = 0;
  for (auto _ : state) {
    AlbumPtr album = MakeAlbum(pages, zones, frames);
    auto t = Clock::now();
    album->Save();
    ours += Since(t);
    // The raw INSERTs go into the file that already holds the first tree's rows, so they need a
    // tree of their own. Building it, and copying its page list, stays outside both timings.
    AlbumPtr twin = MakeAlbum(pages, zones, frames);
    std::vector<PagePtr> rawPages(twin->Pages.begin(), twin->Pages.end());
    t = Clock::now();
    raw.Write(rawPages, twin->Id);
    reference += Since(t);
  }
  Report(state, ours, reference);
  std::filesystem::remove(file);
}

void BM_SavePageTree(benchmark::State& state) { SaveNew(state, 1, 10, 10); }
void BM_SaveAlbumTree(benchmark::State& state) { SaveNew(state, 50, 3, 4); }

// --- saving an unchanged tree again (reads every row, writes nothing)

void Resave(benchmark::State& state, int pages, int zones, int frames) {
  auto file = NewDatabase();
  AlbumPtr album = MakeAlbum(pages, zones, frames);
  album->Save();
  // total_changes() of this thread's cached handle counts every row the saves write.
  auto changes = [&] {
    SqlConnection c(file, kKey);
    c.Connect();
    return c.Select("SELECT total_changes()")->Value(0).AsInt64();
  };
  // total_changes() is cumulative, so the first save is taken off here. The counter is the sum
  // over all iterations, not a mean.
  const std::int64_t before = changes();
  for (auto _ : state) album->Save();
  state.counters["rows_written"] = static_cast<double>(changes() - before);
  std::filesystem::remove(file);
}

void BM_ResavePageTreeUnchanged(benchmark::State& state) { Resave(state, 1, 10, 10); }
void BM_ResaveAlbumTreeUnchanged(benchmark::State& state) { Resave(state, 50, 3, 4); }

// --- loading

// `otherPages`: pages of another album stored beside the tree, so that every lookup by id
// goes through a table of some size (a lookup that cannot use the index shows here).
void LoadTree(benchmark::State& state, int pages, int zones, int frames, int otherPages = 0) {
  auto file = NewDatabase();
  if (otherPages > 0) MakeAlbum(otherPages, 5, 4)->Save();
  AlbumPtr album = MakeAlbum(pages, zones, frames);
  album->Save();
  // A single page is loaded by its own id, several through their album; raw.Read gets the same
  // choice, so both sides fetch the same tree.
  const bool wholeAlbum = pages > 1;
  const std::string id = wholeAlbum ? album->Id->GuidString() : album->Pages[0]->Id->GuidString();
  RawReader raw(file);
  double ours = 0, reference = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    if (wholeAlbum) {
      auto loaded = PersistentObject::New<Album>(std::make_shared<Guid>(id));
      loaded->Load(false);
      benchmark::DoNotOptimize(loaded->Pages.size());
    } else {
      auto loaded = PersistentObject::New<Page>(std::make_shared<Guid>(id));
      loaded->Load(false);
      benchmark::DoNotOptimize(loaded->Children.size());
    }
    // The loaded object's scope has ended by now, so letting go of it is part of the time, as
    // freeing the row vectors is part of raw.Read.
    ours += Since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(raw.Read(id, wholeAlbum));
    reference += Since(t);
  }
  Report(state, ours, reference);
  std::filesystem::remove(file);
}

void BM_LoadPageTree(benchmark::State& state) { LoadTree(state, 1, 10, 10); }
void BM_LoadAlbumTree(benchmark::State& state) { LoadTree(state, 50, 3, 4); }
void BM_LoadPageTreeAmongOthers(benchmark::State& state) { LoadTree(state, 1, 10, 10, 400); }

// --- opening a connection: the key derivation is paid once per file and thread

void BM_ConnectCached(benchmark::State& state) {
  auto file = NewDatabase();
  for (auto _ : state) {
    SqlConnection c(file, kKey);
    benchmark::DoNotOptimize(c.Connect());
  }
  std::filesystem::remove(file);
}

void BM_ConnectUncached(benchmark::State& state) {
  auto file = NewDatabase();
  for (auto _ : state) {
    SqlConnection c(file, kKey);
    benchmark::DoNotOptimize(c.Connect());
    c.Close();
    // Closing alone would leave the handle cached; dropping it makes the next Connect derive the
    // key again. Both steps count in the measured time.
    SqlConnection::ReleaseCachedHandles();
  }
  std::filesystem::remove(file);
}

}  // namespace

// The framework may call a function several times with growing iteration counts, and each call
// makes its own database. For the save and load trees its time also covers the raw loop, so read
// the counters instead.
BENCHMARK(BM_SavePageTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAlbumTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResavePageTreeUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResaveAlbumTreeUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPageTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAlbumTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPageTreeAmongOthers)->Unit(benchmark::kMillisecond);
// Reported in microseconds, the uncached one in milliseconds: convert before comparing.
BENCHMARK(BM_ConnectCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectUncached)->Unit(benchmark::kMillisecond);
