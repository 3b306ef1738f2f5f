#include "foundation/SimpleLock.h"

#include <chrono>

#include "foundation/AppServices.h"
#include "foundation/Debug.h"

namespace {
constexpr const char* kSender = "SimpleLock";

int64_t nowMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The elapsed time with its fraction kept, in the shortest text that reads back the same.
std::string millisecondsText(int64_t micros) {
  std::string text = std::to_string(double(micros) / 1000.0);
  // std::to_string gives six decimals; trailing zeros say nothing.
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
}  // namespace

std::atomic<int32_t> SimpleLock::sInstanceCount{0};
thread_local int SimpleLock::tQuietTries = 0;

SimpleLock::QuietTries::QuietTries() { ++tQuietTries; }

SimpleLock::QuietTries::~QuietTries() { --tQuietTries; }

SimpleLock::SimpleLock(const std::string& name)
    : mName(name + std::to_string(sInstanceCount.fetch_add(1))) {}

void SimpleLock::Enter() {
  if (TakeIfFree()) return;
  const std::string thread = AppServices::CurrentThreadName();
  Debug::Info(kSender, thread + " waiting on " + mName + " lock");
  const int64_t start = nowMicroseconds();
  // Test without writing until the lock looks free, so waiters do not fight over the
  // cache line; the exchange then decides which waiter gets it.
  do {
    while (mLocked.load(std::memory_order_relaxed)) AppServices::Yield();
  } while (!TakeIfFree());
  Debug::Info(kSender,
              thread + " resuming after " + millisecondsText(nowMicroseconds() - start) + "ms");
}

bool SimpleLock::TryEnter() {
  if (TakeIfFree()) return true;
  if (tQuietTries > 0) return false;
  Debug::Info(kSender, mName + " lock unavailable to " + AppServices::CurrentThreadName());
  return false;
}

void SimpleLock::Leave() { mLocked.store(false, std::memory_order_release); }
