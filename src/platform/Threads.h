#pragma once
// Thread identity and yielding. Threads here are preemptive; these calls give the
// code that was written for cooperative threads the facilities it expects.

#include <string>

namespace plat::Threads {

// Records the calling thread as the main (user-interface) thread. Called once by main().
void MarkMainThread();
bool IsMainThread();
// The debug identifier set with SetCurrentName, empty when none was set.
std::string CurrentName();
void SetCurrentName(const std::string& name);
// Gives the processor to another thread.
void Yield();

}  // namespace plat::Threads
