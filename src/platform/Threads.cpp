#include "platform/Threads.h"

#include <atomic>
#include <thread>

namespace plat::Threads {

namespace {
std::atomic<std::thread::id> gMainThread{};
thread_local std::string tName;
}  // namespace

void MarkMainThread() { gMainThread.store(std::this_thread::get_id()); }

bool IsMainThread() { return gMainThread.load() == std::this_thread::get_id(); }

std::string CurrentName() { return tName; }

void SetCurrentName(const std::string& name) { tName = name; }

void Yield() { std::this_thread::yield(); }

}  // namespace plat::Threads
