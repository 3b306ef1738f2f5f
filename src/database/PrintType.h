#pragma once
// The kind of a catalogue print size, as the print size records store it.

#include <cstdint>

namespace GlobalDefs {

// Stored: the kind of a print size of the catalogue. Values that arrive with the web
// service's catalogue are stored as they come.
enum class EnumPrintType : int32_t {
  Spread = 1,  // a spread or page size
  Cover = 2,   // an album cover size
};

}  // namespace GlobalDefs
