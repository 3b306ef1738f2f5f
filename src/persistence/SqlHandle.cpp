#include "persistence/SqlHandle.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// Enough for the application database, the open project and a project map being read,
// on one thread, without keeping every project file of a large folder open.
constexpr size_t kMaxCachedHandles = 8;
// Prepared statements kept per handle; the mapping produces a few per table.
constexpr size_t kMaxStatements = 200;

struct ThreadCache {
  std::vector<std::shared_ptr<SqlHandle>> handles;
  std::uint64_t clock = 0;
  std::function<void()> beforeFirstOpen;  // see SqlConnection::SetBeforeFirstOpen
};

ThreadCache& Cache() {
  thread_local ThreadCache cache;
  return cache;
}

void EvictIdleBeyondLimit(ThreadCache& cache) {
  while (cache.handles.size() > kMaxCachedHandles) {
    auto oldest = cache.handles.end();
    for (auto it = cache.handles.begin(); it != cache.handles.end(); ++it) {
      if ((*it)->mUsers == 0 &&
          (oldest == cache.handles.end() || (*it)->mLastUse < (*oldest)->mLastUse))
        oldest = it;
    }
    if (oldest == cache.handles.end()) return;
    cache.handles.erase(oldest);
  }
}

}  // namespace

SqlHandle::SqlHandle(sqlite3* db, std::string path, std::string key, dev_t device, ino_t inode)
    : mDb(db),
      mPath(std::move(path)),
      mKey(std::move(key)),
      mDevice(device),
      mInode(inode),
      mThread(std::this_thread::get_id()) {}

SqlHandle::~SqlHandle() {
  for (auto& [sql, stmt] : mStatements) sqlite3_finalize(stmt);
  sqlite3_close_v2(mDb);
}

sqlite3_stmt* SqlHandle::Prepare(std::string_view sql) {
  std::string text(sql);
  auto it = mStatements.find(text);
  if (it != mStatements.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(mDb, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  if (!stmt) return nullptr;  // only white space or a comment
  if (mStatements.size() >= kMaxStatements) {
    for (auto& [s, st] : mStatements) sqlite3_finalize(st);
    mStatements.clear();
  }
  mStatements.emplace(std::move(text), stmt);
  return stmt;
}

namespace SqlHandleCache {

std::shared_ptr<SqlHandle> Take(const std::string& path, const std::string& key) {
  ThreadCache& cache = Cache();
  struct stat st {};
  bool exists = stat(path.c_str(), &st) == 0;
  for (auto it = cache.handles.begin(); it != cache.handles.end();) {
    if (!(*it)->Matches(path, key)) {
      ++it;
    } else if (exists && (*it)->SameFile(st.st_dev, st.st_ino)) {
      (*it)->mLastUse = ++cache.clock;
      return *it;
    } else if ((*it)->mUsers == 0) {
      // The file was deleted or replaced: a handle on the old file must not serve the new one.
      it = cache.handles.erase(it);
    } else {
      ++it;
    }
  }
  return nullptr;
}

void Put(const std::shared_ptr<SqlHandle>& handle) {
  if (handle->Thread() != std::this_thread::get_id()) return;
  ThreadCache& cache = Cache();
  handle->mLastUse = ++cache.clock;
  if (std::find(cache.handles.begin(), cache.handles.end(), handle) == cache.handles.end())
    cache.handles.push_back(handle);
  EvictIdleBeyondLimit(cache);
}

void ReleaseIdle(const std::string* path) {
  auto& handles = Cache().handles;
  handles.erase(std::remove_if(handles.begin(), handles.end(),
                               [&](const std::shared_ptr<SqlHandle>& h) {
                                 return h->mUsers == 0 && (!path || h->Path() == *path);
                               }),
                handles.end());
}

int Count() { return static_cast<int>(Cache().handles.size()); }

std::vector<std::shared_ptr<SqlHandle>> DetachIdle() {
  auto& handles = Cache().handles;
  std::vector<std::shared_ptr<SqlHandle>> idle;
  for (auto it = handles.begin(); it != handles.end();) {
    if ((*it)->mUsers == 0) {
      idle.push_back(*it);
      it = handles.erase(it);
    } else {
      ++it;
    }
  }
  return idle;
}

void Adopt(const std::vector<std::shared_ptr<SqlHandle>>& handles) {
  for (const auto& handle : handles) {
    handle->MoveToCurrentThread();
    Put(handle);
  }
}

void SetBeforeFirstOpen(std::function<void()> hook) { Cache().beforeFirstOpen = std::move(hook); }

bool RunBeforeFirstOpen() {
  // Cleared before it runs: whatever the hook opens itself must not run it again.
  std::function<void()> hook = std::move(Cache().beforeFirstOpen);
  Cache().beforeFirstOpen = nullptr;
  if (!hook) return false;
  hook();
  return true;
}

}  // namespace SqlHandleCache
