#pragma once
// An allocation failure on purpose, for the paths that must hold when one throws: while a
// RefusedAllocation lives, the next allocation of exactly its size through operator new on the
// thread that made it throws std::bad_alloc. This test program replaces the scalar operator
// new and delete (over malloc and free) to do it, except under the thread checker, whose own
// must stay: it tells Qt's frees from ours by who calls them (Available is false there).

#include <cstddef>

class RefusedAllocation {
 public:
  explicit RefusedAllocation(std::size_t bytes);
  ~RefusedAllocation();
  RefusedAllocation(const RefusedAllocation&) = delete;
  RefusedAllocation& operator=(const RefusedAllocation&) = delete;

  // Whether the allocation was asked for, and refused.
  bool Refused() const;
  // Whether allocations can be refused in this build.
  static bool Available();
};
