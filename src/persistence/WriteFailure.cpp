/*
 * Sorts failed writes by cause, from SQLite's result code or from a caught exception.
 */
#include "persistence/WriteFailure.h"

#include <sqlcipher/sqlite3.h>

WriteFailure::WriteFailure(const std::string& message, Cause cause)
    : FException(message), mCause(cause) {}

WriteFailure::Cause WriteFailure::FromCode(int sqliteCode) {
  // Extended codes keep the primary code in their low byte.
  return (sqliteCode & 0xff) == SQLITE_FULL ? Cause::DiskFull : Cause::Other;
}

WriteFailure::Cause WriteFailure::Of(const std::exception& failure) {
  // The pointer form of the cast yields null for another type, where a reference cast would throw.
  const auto* write = dynamic_cast<const WriteFailure*>(&failure);
  return write ? write->GetCause() : Cause::Other;
}
