#pragma once
// Reading a database file back on a connection of the test's own (header only, so the
// shared test library needs no persistence layer).

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FException.h"
#include "persistence/RecordSet.h"
#include "persistence/SqlConnection.h"

namespace testsupport {

// The first column of every row of a query on the file, as text.
inline std::vector<std::string> ColumnOf(const std::filesystem::path& file, const std::string& key,
                                         const std::string& sql) {
  auto db = SqlConnection::Make(file, key);
  db->Connect();
  auto rs = db->Select(sql);
  if (!rs) throw FException("test query failed: " + db->ErrorMessage());
  std::vector<std::string> out;
  for (; !rs->AtEnd(); rs->MoveNext()) out.push_back(rs->Value(0).AsText());
  return out;
}

}  // namespace testsupport
