#pragma once
// The column kinds of the persistence, stored with every column a table holds.

#include <cstdint>

namespace GlobalDefs {

// The column kinds of the persistence.
enum class EnumSqlDataType : int32_t {
  Variant = 0,
  Boolean = 1,
  Currency = 2,
  Date = 3,
  Integer = 4,  // 32-bit, also every enumeration
  Int64 = 5,
  Picture = 6,
  Double = 7,
  Text = 8,  // also colours and ids
};

}  // namespace GlobalDefs
