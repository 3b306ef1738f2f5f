#include "persistence/DatabaseRecord.h"

#include <strings.h>

void DatabaseRecord::Column(std::string_view name, SqlValue value) {
  for (auto& [column, v] : mValues) {
    if (column.size() == name.size() && strncasecmp(column.data(), name.data(), name.size()) == 0) {
      v = std::move(value);
      return;
    }
  }
  mValues.emplace_back(std::string(name), std::move(value));
}
