#include "persistence/DatabaseRecord.h"

#include "platform/NoCase.h"

void DatabaseRecord::Column(std::string_view name, SqlValue value) {
  for (auto& [column, v] : mValues) {
    if (plat::SameNoCase(column, name)) {
      v = std::move(value);
      return;
    }
  }
  mValues.emplace_back(std::string(name), std::move(value));
}
