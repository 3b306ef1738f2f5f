/*
 * Looks up columns and values in rows already held in memory.
 */
#include "persistence/RecordSet.h"

#include "platform/NoCase.h"

RecordSet::RecordSet(std::vector<std::string> columns, std::vector<std::vector<SqlValue>> rows,
                     std::string source)
    : mColumns(std::move(columns)), mRows(std::move(rows)), mSource(std::move(source)) {}

int RecordSet::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < mColumns.size(); ++i) {
    if (plat::SameNoCase(mColumns[i], name)) return static_cast<int>(i);
  }
  return -1;
}

const SqlValue& RecordSet::Value(int index) const {
  // Static, so the returned reference stays valid after the call.
  static const SqlValue kNull;
  // A negative index is what ColumnIndex gives for an unknown name, so reading such a column by
  // name ends here as NULL.
  if (index < 0 || AtEnd() || index >= ColumnCount()) return kNull;
  return mRows[mPosition][static_cast<size_t>(index)];
}

std::optional<Date> RecordSet::DateValue(std::string_view name) const {
  const SqlValue& v = Value(name);
  if (v.IsNull()) return std::nullopt;
  return Date::FromSqlText(v.AsText());
}
