/*
 * Runs one statement just far enough to copy out its first value, then finalizes it; finalizing a
 * null statement does nothing.
 */
#include "persistence/PragmaText.h"

std::optional<std::string> PragmaText(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  std::optional<std::string> text;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && stmt &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (value) text = value;
  }
  sqlite3_finalize(stmt);
  return text;
}
