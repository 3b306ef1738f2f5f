#pragma once
// An open SQLCipher handle with its prepared statements, and the per-thread cache that
// keeps handles open between connections (see SqlConnection.h). Used by SqlConnection only.

#include <sqlcipher/sqlite3.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

class SqlConnection;

class SqlHandle {
 public:
  SqlHandle(sqlite3* db, std::string path, std::string key, dev_t device, ino_t inode);
  ~SqlHandle();
  SqlHandle(const SqlHandle&) = delete;
  SqlHandle& operator=(const SqlHandle&) = delete;

  sqlite3* Db() const { return mDb; }
  const std::string& Path() const { return mPath; }
  bool Matches(std::string_view path, std::string_view key) const {
    return mPath == path && mKey == key;
  }
  bool SameFile(dev_t device, ino_t inode) const { return mDevice == device && mInode == inode; }
  // The thread whose cache the handle belongs to; no other thread's cache may take it.
  std::thread::id Thread() const { return mThread; }
  // Hands the handle to the calling thread (see SqlConnection::AdoptHandles).
  void MoveToCurrentThread() { mThread = std::this_thread::get_id(); }

  // A prepared statement for the SQL text, reset and with its bindings cleared; kept for
  // the next use of the same text. Null with the handle's error set when it cannot be prepared.
  sqlite3_stmt* Prepare(std::string_view sql);

  // Connections that hold the handle now (atomic: one may be closed on another thread).
  std::atomic<int> mUsers{0};
  // The connection that began the open transaction, or null.
  const SqlConnection* mTransactionOwner = nullptr;
  // Last use, for evicting the least recently used idle handle.
  std::uint64_t mLastUse = 0;

 private:
  sqlite3* mDb;                                                // the open handle
  std::string mPath;                                           // canonical path of the file
  std::string mKey;                                            // key it was opened with
  dev_t mDevice;                                               // identity of the file at open
  ino_t mInode;                                                // ...so a replaced file is noticed
  std::thread::id mThread;                                     // the thread that opened it
  std::unordered_map<std::string, sqlite3_stmt*> mStatements;  // prepared statements by SQL text
};

// The handles of the calling thread. All functions act on the calling thread's cache only.
namespace SqlHandleCache {

// A cached handle for the file and key, or null. Drops a cached handle whose file is gone
// or has been replaced.
std::shared_ptr<SqlHandle> Take(const std::string& path, const std::string& key);
// Keeps the handle for later connections of the calling thread; a handle that another
// thread opened (a connection object closed on a thread it was not opened on) is not
// taken, so that two threads never share one handle and its transaction.
void Put(const std::shared_ptr<SqlHandle>& handle);
void ReleaseIdle(const std::string* path);
int Count();
// Removes the idle handles from the calling thread's cache and gives them out.
std::vector<std::shared_ptr<SqlHandle>> DetachIdle();
// Takes handles that another thread detached into the calling thread's cache.
void Adopt(const std::vector<std::shared_ptr<SqlHandle>>& handles);
// The calling thread's hook before its first open of a file; RunBeforeFirstOpen runs and
// clears it, and says whether there was one.
void SetBeforeFirstOpen(std::function<void()> hook);
bool RunBeforeFirstOpen();

}  // namespace SqlHandleCache
