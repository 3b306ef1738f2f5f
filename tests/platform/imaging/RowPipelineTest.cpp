/*
 * Drives RowPipeline from the test's thread, which fills blocks and submits them while a callback
 * takes the rows on another thread, once through to Finish and once abandoned with work queued.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/imaging/RowPipeline.h"

using plat::RowPipeline;

TEST(RowPipelineTest, EveryRowReachesTheWorkerOnceAndInOrder) {
  const int rows = 1000, blockRows = 32;
  std::vector<int> seen;
  std::thread::id worker;
  {
    RowPipeline pipeline(sizeof(int), blockRows,
                         [&](const uchar* data, qsizetype stride, int count) {
                           worker = std::this_thread::get_id();
                           for (int i = 0; i < count; ++i)
                             seen.push_back(*reinterpret_cast<const int*>(data + i * stride));
                         });
    for (int y = 0; y < rows;) {
      // 1000 rows make 31 blocks of 32 and a last one of 8, so a short final block is covered too.
      const int count = std::min(blockRows, rows - y);
      uchar* block = pipeline.Block();
      for (int i = 0; i < count; ++i)
        *reinterpret_cast<int*>(block + i * pipeline.Stride()) = y + i;
      pipeline.Submit(count);
      y += count;
    }
    pipeline.Finish();
    // Reading the vector here without a lock relies on Finish having waited for the worker.
    ASSERT_EQ(seen.size(), size_t(rows));  // all taken by the time Finish returns
  }
  for (int y = 0; y < rows; ++y) ASSERT_EQ(seen[size_t(y)], y);
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(RowPipelineTest, EndingWhileBlocksAreQueuedNeitherHangsNorTakesThemAll) {
  // What a decode that fails half way does: the pipeline goes with work still queued.
  std::atomic<int> taken{0};
  {
    // At 50 ms a block, three would take about 150 ms; leaving the scope without Finish must drop
    // some.
    RowPipeline pipeline(16, 4, [&](const uchar*, qsizetype, int) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ++taken;
    });
    for (int b = 0; b < 3; ++b) {
      pipeline.Block();
      pipeline.Submit(4);
    }
  }
  EXPECT_LT(taken.load(), 3);
}
