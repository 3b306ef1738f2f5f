/*
 * Answers questions about a registered class and derives its property list and mapping once, on
 * first request. Properties and Mapping both pass through Finish, which asks the base class for
 * its list first, so derived data is built from the root of the hierarchy down. Own properties and
 * attributes must therefore be in place before the first such call; later additions would not
 * reach the lists.
 */
#include "persistence/ClassInfo.h"

#include <algorithm>

#include "persistence/TypeInfo.h"
#include "platform/NoCase.h"

namespace {

// Empty parts are kept: "A,,B" gives three parts and an empty text gives one empty part.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    // At the last part comma is npos; the count is then still larger than what remains, and substr
    // stops at the end of the text.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

bool IsTrue(const std::string* value) { return value && plat::SameNoCase(*value, "True"); }

}  // namespace

bool ClassInfo::IsInterface() const { return mType->IsInterface(); }

// Compares descriptions by address, so it relies on one ClassInfo per class. Interfaces are
// searched recursively at each level of the base chain.
bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->mBase) {
    if (c == &other) return true;
    for (const ClassInfo* i : c->mInterfaces)
      if (i->IsA(other)) return true;
  }
  return false;
}

const std::string* ClassInfo::Attribute(std::string_view name) const {
  return FindAttribute(mAttributes, name);
}

const std::vector<const PropertyInfo*>& ClassInfo::Properties() const {
  Finish();
  return mProperties;
}

// Inherited properties come first in the list, so a base property wins over an own one of the same
// name.
const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  for (const PropertyInfo* p : Properties())
    if (plat::SameNoCase(p->Name(), name)) return p;
  return nullptr;
}

IntrospectablePtr ClassInfo::Construct() const {
  if (!mFactory) return nullptr;
  IntrospectablePtr object = mFactory();
  object->Created();
  return object;
}

const ClassMapping& ClassInfo::Mapping() const {
  Finish();
  return mMapping;
}

void ClassInfo::Finish() const {
  // The base class has its own flag, so its nested run cannot block this one. Calling this
  // object's Properties() or Mapping() inside the lambda would deadlock.
  std::call_once(mFinished, [this] {
    if (mBase) mProperties = mBase->Properties();
    std::vector<const PropertyInfo*> own;
    for (const auto& p : mOwn) own.push_back(p.get());
    // The stable sort keeps declaration order for names that differ only in case.
    std::stable_sort(own.begin(), own.end(), [](const PropertyInfo* a, const PropertyInfo* b) {
      return plat::NoCaseLess()(a->Name(), b->Name());
    });
    mProperties.insert(mProperties.end(), own.begin(), own.end());

    ClassMapping& m = mMapping;
    if (const std::string* table = Attribute("table")) m.mTable = *table;
    bool anyChildTable = false, anyParentIdColumn = false;
    // Runs over inherited properties too, so a class's mapping includes the columns and child
    // collections of its bases.
    for (const PropertyInfo* p : mProperties) {
      if (const std::string* column = p->Attribute("column"))
        m.mColumns.push_back({p, *column, IsTrue(p->Attribute("lazy"))});
      if (IsTrue(p->Attribute("persist")) && !IsTrue(p->Attribute("lazy")))
        m.mCloneSelection.push_back(p);
      // The mere presence of sortIndex or parentId counts, whatever its value, whereas persist and
      // lazy must read "True".
      if (p->HasAttribute("sortIndex")) m.mSortIndex.push_back(p);
      if (p->HasAttribute("parentId")) m.mParentId.push_back(p);
      if (p->HasAttribute("parentIdColumn")) anyParentIdColumn = true;
      if (const std::string* tables = p->Attribute("childTable")) {
        anyChildTable = true;
        const std::string* parentColumn = p->Attribute("parentIdColumn");
        const std::string* sortColumn = p->Attribute("sortColumn");
        // For an array the member type is that of its elements; a single child uses the property's
        // own type.
        const TypeInfo* member = p->Type().IsArray() ? p->Type().ElementType() : &p->Type();
        m.mChildren.push_back({p, SplitAtCommas(*tables),
                               parentColumn ? *parentColumn : std::string(),
                               sortColumn ? *sortColumn : std::string(), member});
      }
    }
    m.mHasChildCollections = anyChildTable && anyParentIdColumn;
  });
}
