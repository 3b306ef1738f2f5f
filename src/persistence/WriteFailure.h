#pragma once
// The exception of a write the database refused. It carries why, in the terms a user is
// told: a full disk is worth saying, since freeing space lets the same save succeed.

#include <exception>
#include <string>

#include "foundation/FException.h"

class WriteFailure : public FException {
 public:
  enum class Cause { DiskFull, Other };

  WriteFailure(const std::string& message, Cause cause);

  Cause GetCause() const { return mCause; }

  // The cause of a failed statement's SQLite result code (primary or extended).
  static Cause FromCode(int sqliteCode);
  // The cause a failure carries; Other for any exception that is not a WriteFailure.
  static Cause Of(const std::exception& failure);

 private:
  Cause mCause;  // why the write was refused
};
