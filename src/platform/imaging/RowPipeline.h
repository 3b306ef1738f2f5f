#pragma once
// Hands blocks of picture rows from the thread that makes them (a decoder) to one worker
// thread that takes them in order (a scaler), so the two stages run side by side instead of
// one after the other. A few blocks circulate; the maker waits only while all of them are
// still queued. When no worker thread can be started, each block is taken on the maker's
// thread as it is handed over.
// The maker's calls come from one thread; the consumer runs on the worker and must not
// throw.

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class RowPipeline {
 public:
  using Consumer = std::function<void(const uchar* rows, qsizetype stride, int count)>;

  RowPipeline(qsizetype rowBytes, int blockRows, Consumer consumer);
  // Stops the worker; blocks not yet taken are dropped.
  ~RowPipeline();
  RowPipeline(const RowPipeline&) = delete;
  RowPipeline& operator=(const RowPipeline&) = delete;

  int BlockRows() const { return mBlockRows; }
  qsizetype Stride() const { return mRowBytes; }
  // The block to fill next, BlockRows() rows of Stride() bytes; waits for a free one.
  uchar* Block();
  // Hands over the block from Block() holding `count` rows.
  void Submit(int count);
  // Waits until every block handed over has been taken.
  void Finish();

 private:
  struct Full {
    int block;
    int count;
  };
  void Work();

  qsizetype mRowBytes;
  int mBlockRows;
  Consumer mConsumer;
  std::vector<std::vector<uchar>> mBlocks;
  std::mutex mMutex;
  std::condition_variable mChanged;  // a block was handed over, taken or freed, or stop asked
  std::deque<int> mFree;             // blocks the maker may fill
  std::deque<Full> mQueued;          // blocks waiting for the worker, in order
  int mFilling = -1;                 // the block the maker holds
  bool mBusy = false;                // the worker is taking a block
  bool mStop = false;
  std::thread mWorker;  // not joinable when none could be started
};

}  // namespace plat
