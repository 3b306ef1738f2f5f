#pragma once
// Mapping attributes: a name and a text value, declared on a class or a property.
// Names match without regard to case; flags have the value "True".
// Map:: gives the vocabulary of the persistence as ready-made attributes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/NoCase.h"

struct Attribute {
  std::string mName;   // matched without regard to case
  std::string mValue;  // text; flags hold "True"
};
using AttributeList = std::vector<Attribute>;

// The value of the list's first attribute of that name (no case), or null when there is none.
inline const std::string* FindAttribute(const AttributeList& list, std::string_view name) {
  for (const Attribute& a : list)
    if (plat::SameNoCase(a.mName, name)) return &a.mValue;
  return nullptr;
}

namespace Map {

inline Attribute Persist() { return {"persist", "True"}; }
inline Attribute Column(std::string name) { return {"column", std::move(name)}; }
inline Attribute Lazy() { return {"lazy", "True"}; }
// One table, or several joined by "," (split at each comma, nothing trimmed).
inline Attribute ChildTable(std::string tables) { return {"childTable", std::move(tables)}; }
inline Attribute ParentIdColumn(std::string column) {
  return {"parentIdColumn", std::move(column)};
}
inline Attribute SortColumn(std::string column) { return {"sortColumn", std::move(column)}; }
inline Attribute SortIndex() { return {"sortIndex", "True"}; }
inline Attribute ParentId() { return {"parentId", "True"}; }
// The usual pair of a mapped property: persist and its column.
inline AttributeList Stored(std::string column) { return {Persist(), Column(std::move(column))}; }

}  // namespace Map
