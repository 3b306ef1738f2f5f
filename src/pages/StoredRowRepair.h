#pragma once
// Repairs of a stored row before a look record reads it. A row written by hand, by another
// program or damaged on disk may hold text that reads as no number in a number column
// ("NaN"), which the persistence refuses with an exception and which would keep a whole
// project or the list of personal styles from loading; and a picture whose header names
// more pixels than the decoding cap, which must not be allocated. Both are read as NULL, so
// the record keeps the value its constructor gave it, and the next save writes that value
// over the damage.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "persistence/RecordSet.h"

namespace StoredRowRepair {

// The pixel count above which a stored picture is not decoded.
std::int64_t MaxPicturePixels();

// The current row alone, repaired as above, or none when it needs no repair (read the
// record set itself then).
std::optional<RecordSet> Repaired(const RecordSet& rs, std::initializer_list<const char*> numbers,
                                  const char* picture);

// The current row alone without the column.
RecordSet Without(const RecordSet& rs, const char* column);

// A stored size or fraction that a record can use: finite and not negative.
inline bool IsUsableSize(double value) { return std::isfinite(value) && value >= 0; }
// A stored offset or angle that a record can use: finite.
inline bool IsUsableNumber(double value) { return std::isfinite(value); }

// A stored size as a record keeps it: the fallback when it is not usable, else held to the
// largest its editor gives, so that a damaged file's huge value cannot reach a picture.
inline double HeldSize(double value, double fallback, double largest) {
  return IsUsableSize(value) ? std::min(value, largest) : fallback;
}
// A stored offset the same way, held within the reach on either side.
inline double HeldOffset(double value, double fallback, double reach) {
  return IsUsableNumber(value) ? std::clamp(value, -reach, reach) : fallback;
}

}  // namespace StoredRowRepair
