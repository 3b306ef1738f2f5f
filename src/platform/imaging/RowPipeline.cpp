#include "platform/imaging/RowPipeline.h"

#include <algorithm>
#include <system_error>

namespace plat {

namespace {
// Two blocks would make the maker wait whenever the worker is slower for one block; a third
// smooths that out at little memory.
constexpr int kBlocks = 3;
}  // namespace

RowPipeline::RowPipeline(qsizetype rowBytes, int blockRows, Consumer consumer)
    : mRowBytes(rowBytes), mBlockRows(std::max(1, blockRows)), mConsumer(std::move(consumer)) {
  for (int b = 0; b < kBlocks; ++b) {
    mBlocks.emplace_back(size_t(mRowBytes) * size_t(mBlockRows));
    mFree.push_back(b);
  }
  try {
    mWorker = std::thread(&RowPipeline::Work, this);
  } catch (const std::system_error&) {
    // Without a thread the blocks are simply taken one after the other.
  }
}

RowPipeline::~RowPipeline() {
  {
    std::lock_guard lock(mMutex);
    mStop = true;
  }
  mChanged.notify_all();
  if (mWorker.joinable()) mWorker.join();
}

uchar* RowPipeline::Block() {
  std::unique_lock lock(mMutex);
  mChanged.wait(lock, [&] { return !mFree.empty(); });
  mFilling = mFree.front();
  mFree.pop_front();
  return mBlocks[size_t(mFilling)].data();
}

void RowPipeline::Submit(int count) {
  if (mFilling < 0) return;
  const int block = mFilling;
  mFilling = -1;
  if (!mWorker.joinable()) {
    mConsumer(mBlocks[size_t(block)].data(), mRowBytes, count);
    std::lock_guard lock(mMutex);
    mFree.push_back(block);
    return;
  }
  {
    std::lock_guard lock(mMutex);
    mQueued.push_back({block, count});
  }
  mChanged.notify_all();
}

void RowPipeline::Finish() {
  std::unique_lock lock(mMutex);
  mChanged.wait(lock, [&] { return mQueued.empty() && !mBusy; });
}

void RowPipeline::Work() {
  std::unique_lock lock(mMutex);
  for (;;) {
    mChanged.wait(lock, [&] { return mStop || !mQueued.empty(); });
    if (mStop) return;
    const Full full = mQueued.front();
    mQueued.pop_front();
    mBusy = true;
    lock.unlock();
    mConsumer(mBlocks[size_t(full.block)].data(), mRowBytes, full.count);
    lock.lock();
    mBusy = false;
    mFree.push_back(full.block);
    mChanged.notify_all();
  }
}

}  // namespace plat
