/*
 * Builds corrected copies of a record set's current row and leaves the source untouched. Repaired
 * first collects the indexes of damaged columns and copies the row only if it found some, so a
 * sound row costs just the checks. Each result is a record set of one row that keeps the source's
 * column order.
 */
#include "pages/StoredRowRepair.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/Debug.h"
#include "platform/imaging/PictureLimits.h"

namespace StoredRowRepair {

namespace {

// The whole text must be one finite number, with trailing spaces allowed: "12.5 " passes, while
// "", "12px", "NaN" and the overflowing "1e999" fail.
bool IsNumberText(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  while (end && *end == ' ') ++end;
  return end && end != text.c_str() && *end == '\0' && std::isfinite(value);
}

// A number column the persistence could not read.
bool IsDamagedNumber(const SqlValue& value) {
  const std::string* text = value.Text();
  return text && !IsNumberText(*text);
}

// A picture whose header names more pixels than the cap (the header alone is read).
bool IsOversizedPicture(const SqlValue& value) {
  const SqlBlob* blob = value.Blob();
  if (!blob || blob->empty()) return false;
  // Borrows the blob's bytes without copying them, so the array and the buffer must not outlive
  // value.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(blob->data()),
                                             static_cast<qsizetype>(blob->size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const QSize size = QImageReader(&buffer).size();
  // An unreadable header gives an invalid size and is not reported here. The product is widened
  // first because 70000 x 70000 pixels would overflow 32 bits.
  return size.isValid() &&
         static_cast<std::int64_t>(size.width()) * size.height() > MaxPicturePixels();
}

}  // namespace

std::int64_t MaxPicturePixels() { return plat::PictureLimits::kMaxPixels; }

std::optional<RecordSet> Repaired(const RecordSet& rs, std::initializer_list<const char*> numbers,
                                  const char* picture) {
  if (rs.AtEnd()) return std::nullopt;
  std::vector<int> cleared;
  for (const char* column : numbers) {
    const int index = rs.ColumnIndex(column);
    // A column missing from the result set has a negative index and is skipped.
    if (index >= 0 && IsDamagedNumber(rs.Value(index))) cleared.push_back(index);
  }
  const int pictureIndex = picture ? rs.ColumnIndex(picture) : -1;
  if (pictureIndex >= 0 && IsOversizedPicture(rs.Value(pictureIndex))) {
    Debug::Error("PersistentObject",
                 "A stored picture is larger than the decoding cap and was "
                 "left out");
    cleared.push_back(pictureIndex);
  }
  if (cleared.empty()) return std::nullopt;
  std::vector<std::string> columns;
  std::vector<SqlValue> values;
  for (int i = 0; i < rs.ColumnCount(); ++i) {
    columns.push_back(rs.ColumnName(i));
    values.push_back(rs.Value(i));
  }
  // The indexes still fit because the loop above copied every column in its original order.
  for (int index : cleared) values[static_cast<size_t>(index)] = SqlValue();
  return RecordSet(std::move(columns), {std::move(values)}, rs.Source());
}

// If the column is absent, no index matches and the row is copied whole. There is no AtEnd test as
// in Repaired, so rs must stand on a row.
RecordSet Without(const RecordSet& rs, const char* column) {
  const int skipped = rs.ColumnIndex(column);
  std::vector<std::string> columns;
  std::vector<SqlValue> values;
  for (int i = 0; i < rs.ColumnCount(); ++i) {
    if (i == skipped) continue;
    columns.push_back(rs.ColumnName(i));
    values.push_back(rs.Value(i));
  }
  return RecordSet(std::move(columns), {std::move(values)}, rs.Source());
}

}  // namespace StoredRowRepair
