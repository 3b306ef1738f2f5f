#pragma once
// Thread identity and yielding. Threads here are preemptive; these calls give the
// code that was written for cooperative threads the facilities it expects.

#include <memory>
#include <string>

namespace plat::Threads {

// Records the calling thread as the main (user-interface) thread. Called once by main().
void MarkMainThread();
bool IsMainThread();
// Whether a main thread has been recorded; until then no thread is the main one.
bool IsMainThreadMarked();
// The debug identifier set with SetCurrentName, empty when none was set.
std::string CurrentName();
void SetCurrentName(const std::string& name);
// Gives the processor to another thread.
void Yield();
// The processors this process may run on (its affinity: a container's or taskset's share),
// at least 1. What a pool of worker threads is sized by; the machine's count would start
// more threads than may run at once.
int UsableCores();
// Drops the reference on the main thread: at once when called there, else from the main
// thread's event loop, or when the application object goes if the loop no longer runs.
// For objects that must end where their timers live. Once the application object is gone
// (the process is ending) the reference is kept for the rest of the process instead: ending
// the object on this thread would race the main thread's own teardown.
void ReleaseOnMainThread(std::shared_ptr<void> object);

}  // namespace plat::Threads
