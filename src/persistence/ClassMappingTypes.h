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

// A picture and the stored data it was read from or written as: the picture object, the
// cache key of its pixels then, and the size and digest of the stored bytes. While the
// object holds that very picture with those pixels, a row whose column still has those
// bytes needs no new write.
struct StoredPicture {
  std::string mColumn;
  std::weak_ptr<plat::Picture> mPicture;
  std::int64_t mPixelsKey = 0;
  std::int64_t mSize = 0;
  std::uint64_t mDigest = 0;
};

// A column that a read of the object's row did not bring in, with the value its property
// held at that read (converted for storage).
struct UnreadColumn {
  std::string mColumn;
  Variant mValue;
};
