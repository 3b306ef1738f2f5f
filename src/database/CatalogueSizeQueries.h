#pragma once
// The two questions the catalogue sync asks of the PrintSizes table beyond the mapping.
//
// A size with the empty lab id is either one the user entered (the album setup names those
// "Custom ...") or a catalogue size that lost its lab; while one of the latter is stored,
// the sync asks the service for the whole size catalogue again. A size the user entered is
// never replaced by one from the service, even when the service sends its id.
//
// Values are bound parameters; ids are matched without regard to case, as everywhere.

#include <optional>

#include "foundation/Guid.h"
#include "persistence/SqlConnection.h"

class CatalogueSizeQueries {
 public:
  // The name prefix of the sizes and covers the user entered ("LIKE": any letter case).
  static constexpr const char* kUserNamePattern = "Custom %";

  // True when some size has the empty lab id and a name that is not the user's prefix.
  // Takes the application database's lock for the one query; none when the database
  // does not connect (logged).
  static std::optional<bool> HasSizeWithoutLab();

  // True when the row of the id is one the user entered: the empty (or no) lab id and a
  // "Custom ..." name. Runs on the caller's connection, inside the caller's transaction
  // and lock; an FException when the query fails.
  static bool IsUsersOwnSize(SqlConnection& db, const Guid& id);
};
