#pragma once
// The rows a SELECT returned, read in full when the statement ran, with a current row.
// A record set holds no statement or lock on the database, so it may outlive its
// connection and its transaction. Column names are matched without regard to case; the
// first column of a name wins when a join returns the same name twice.
//
// Position: a new record set stands on its first row (AtEnd() at once when it has none).
// Readers of the current row give a NULL SqlValue (0, "", empty) when the row or the
// column does not exist; HasColumn / IsNull tell the cases apart. Value hands out the
// stored value itself, valid as long as the record set: a row may hold a picture of
// hundreds of kilobytes, which a test for NULL or a read of it must not copy.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Date.h"
#include "persistence/SqlValue.h"

class RecordSet;
using RecordSetPtr = std::shared_ptr<RecordSet>;

class RecordSet {
 public:
  // `source`: the database file the rows were read from, when they come from one.
  RecordSet(std::vector<std::string> columns, std::vector<std::vector<SqlValue>> rows,
            std::string source = {});

  // --- shape
  int ColumnCount() const { return static_cast<int>(mColumns.size()); }
  const std::string& ColumnName(int index) const { return mColumns.at(index); }
  // -1 when the record set has no column of that name.
  int ColumnIndex(std::string_view name) const;
  bool HasColumn(std::string_view name) const { return ColumnIndex(name) >= 0; }
  int RecordCount() const { return static_cast<int>(mRows.size()); }
  // The canonical path of the database file the rows came from; empty when unknown.
  const std::string& Source() const { return mSource; }

  // --- position
  bool AtEnd() const { return mPosition >= mRows.size(); }
  void MoveFirst() { mPosition = 0; }
  void MoveNext() {
    if (mPosition < mRows.size()) ++mPosition;
  }
  int Position() const { return static_cast<int>(mPosition); }

  // --- values of the current row
  const SqlValue& Value(int index) const;
  const SqlValue& Value(std::string_view name) const { return Value(ColumnIndex(name)); }
  bool IsNull(std::string_view name) const { return Value(name).IsNull(); }
  std::string StringValue(std::string_view name) const { return Value(name).AsText(); }
  std::int32_t IntegerValue(std::string_view name) const { return Value(name).AsInt32(); }
  std::int64_t Int64Value(std::string_view name) const { return Value(name).AsInt64(); }
  double DoubleValue(std::string_view name) const { return Value(name).AsDouble(); }
  bool BooleanValue(std::string_view name) const { return Value(name).AsBoolean(); }
  SqlBlob BlobValue(std::string_view name) const { return Value(name).AsBlob(); }
  // A date column in its stored text form; no value for NULL or text that is not a date.
  std::optional<Date> DateValue(std::string_view name) const;

 private:
  std::vector<std::string> mColumns;         // column names as the statement gave them
  std::vector<std::vector<SqlValue>> mRows;  // every row, each as wide as mColumns
  size_t mPosition = 0;                      // index of the current row
  std::string mSource;                       // database file of the rows, or empty
};
