#pragma once
// The values of one new row (or of the changed columns of an existing one), in the order
// they were set. Column names are checked when the record is written, not here.
// Setting a column twice keeps the last value in the first position.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/Date.h"
#include "persistence/SqlValue.h"

class DatabaseRecord {
 public:
  void Column(std::string_view name, SqlValue value);
  void StringColumn(std::string_view name, std::string_view v) { Column(name, SqlValue(v)); }
  void IntegerColumn(std::string_view name, std::int32_t v) { Column(name, SqlValue(v)); }
  void Int64Column(std::string_view name, std::int64_t v) { Column(name, SqlValue(v)); }
  // Stored as INTEGER 1 or 0.
  void BooleanColumn(std::string_view name, bool v) { Column(name, SqlValue(v)); }
  void DoubleColumn(std::string_view name, double v) { Column(name, SqlValue(v)); }
  // Stored as TEXT "YYYY-MM-DD HH:MM:SS".
  void DateColumn(std::string_view name, const Date& v) { Column(name, SqlValue(v.SqlDateTime())); }
  void BlobColumn(std::string_view name, SqlBlob v) { Column(name, SqlValue(std::move(v))); }
  void NullColumn(std::string_view name) { Column(name, SqlValue()); }

  bool Empty() const { return mValues.empty(); }
  size_t Size() const { return mValues.size(); }
  const std::vector<std::pair<std::string, SqlValue>>& Values() const { return mValues; }

 private:
  std::vector<std::pair<std::string, SqlValue>> mValues;  // (column, value) in setting order
};
