#pragma once
// One value as SQLite stores it: NULL, a 64-bit integer, a double, text or a blob.
// Statement parameters are SqlValues (always bound, never spliced into SQL text), and so is
// every column of a RecordSet row.
//
// The As... readers convert the way SQLite's own column readers do, so a caller asking for
// the "wrong" kind gets a sensible value rather than an error: NULL reads as 0 / "" / empty
// blob, numeric text reads as its number (leading number only, like sqlite3_column_int64),
// numbers read as their decimal text. Nothing here throws.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using SqlBlob = std::vector<std::uint8_t>;

class SqlValue {
 public:
  enum class Kind { Null, Integer, Double, Text, Blob };

  SqlValue() = default;
  SqlValue(std::nullptr_t) {}
  SqlValue(int v) : mValue(static_cast<std::int64_t>(v)) {}
  SqlValue(std::int64_t v) : mValue(v) {}
  SqlValue(bool v) : mValue(static_cast<std::int64_t>(v ? 1 : 0)) {}
  SqlValue(double v) : mValue(v) {}
  SqlValue(std::string v) : mValue(std::move(v)) {}
  SqlValue(std::string_view v) : mValue(std::string(v)) {}
  SqlValue(const char* v) : mValue(std::string(v ? v : "")) {}
  SqlValue(SqlBlob v) : mValue(std::move(v)) {}

  Kind GetKind() const { return static_cast<Kind>(mValue.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }

  std::int64_t AsInt64() const;
  // Keeps the low 32 bits, as SQLite's sqlite3_column_int does.
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(AsInt64()); }
  double AsDouble() const;
  // Any non-zero number is true; text is read as a number first ("1" true, "0" false),
  // and the words "True"/"False" are accepted without regard to case.
  bool AsBoolean() const;
  std::string AsText() const;
  SqlBlob AsBlob() const;
  // The stored text or blob itself, or null when the value holds another kind.
  const std::string* Text() const { return std::get_if<std::string>(&mValue); }
  const SqlBlob* Blob() const { return std::get_if<SqlBlob>(&mValue); }
  // The stored text or blob as bytes, without a copy; empty for any other kind. Valid as
  // long as the value.
  std::string_view Bytes() const;

  // Same kind and same content; an integer and a double of equal value differ.
  bool operator==(const SqlValue& o) const { return mValue == o.mValue; }

 private:
  std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob> mValue;
};
