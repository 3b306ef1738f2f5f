#pragma once
// Small types shared by PersistentObject and PersistenceManager.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "persistence/Variant.h"

class PropertyInfo;

// Column kind (GlobalDefs::EnumSqlDataType as Int32) to (column name, stored value).
using PropertyMap = std::map<std::int32_t, std::vector<std::pair<std::string, Variant>>>;
// Column kind to the properties of that kind.
using PropertyInfoMap = std::map<std::int32_t, std::vector<const PropertyInfo*>>;

// A picture as a row holds it: the picture object and the cache key of its pixels then,
// in one database file (an object may be written into the other database too).
struct StoredPicture {
  std::string mColumn;
  std::weak_ptr<plat::Picture> mPicture;
  std::int64_t mPixelsKey = 0;
  std::string mDatabase;
};
