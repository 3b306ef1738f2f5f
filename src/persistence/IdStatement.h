#pragma once
// Ids that differ only in letter case are one id, so every SQL comparison with an id is
// made without case while the stored text is kept as it is.

#include <string>
#include <vector>

#include "persistence/SqlValue.h"

// A statement that compares an id column with an id, and its parameters.
struct IdStatement {
  std::string sql;
  std::vector<SqlValue> params;
};

// `head` + a condition that `quotedColumn` holds `id` in any letter case + `tail`. The
// condition still uses a binary-ordered index on the column (see the source).
IdStatement MatchingId(const std::string& head, const std::string& quotedColumn,
                       const std::string& tail, const std::string& id);
