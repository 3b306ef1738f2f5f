#pragma once
// An upgrade that cannot bring a sound file to the current version whatever is tried again:
// no step leads from its stored version, or a step's statement does not fit the tables the
// file holds (a column that is there already, a table that is not). A failure of the disk or
// of the backup is not one: it may pass on the next try.

#include "foundation/FException.h"

class SchemaUpgradeRefused : public FException {
 public:
  using FException::FException;
};
