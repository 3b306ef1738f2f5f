#pragma once
// An allocation failure on purpose, for the paths that must hold when one throws: while a
// RefusedAllocation lives, the next allocation of exactly its size through operator new on the
// thread that made it throws std::bad_alloc. This test program replaces the scalar operator
// new and delete (over malloc and free) to do it.

#include <cstddef>

class RefusedAllocation {
 public:
  explicit RefusedAllocation(std::size_t bytes);
  ~RefusedAllocation();
  RefusedAllocation(const RefusedAllocation&) = delete;
  RefusedAllocation& operator=(const RefusedAllocation&) = delete;

  // Whether the allocation was asked for, and refused.
  bool Refused() const;
};
