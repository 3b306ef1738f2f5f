#pragma once
// The description of a registered class: its name, base, class attributes, properties and
// parameterless constructor, plus the mapping the persistence derives from them once.
//
// Property list: the base class's list first, then the class's own properties sorted by
// name without regard to case. Entry 0 of every stored class is therefore "CachedCopy".
// Class attributes are the class's own; a class declares its "table" itself.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Attribute.h"
#include "persistence/Introspectable.h"
#include "persistence/PropertyInfo.h"

class TypeInfo;

// What the persistence reads of a class's declaration, computed on first use.
struct ClassMapping {
  struct ColumnProperty {
    const PropertyInfo* mProperty;  // carries "column"
    std::string mColumn;            // its value
    bool mLazy;                     // "lazy" = True
  };
  struct ChildCollection {
    const PropertyInfo* mProperty;     // carries "childTable"
    std::vector<std::string> mTables;  // the "childTable" value split at ","
    std::string mParentIdColumn;       // "parentIdColumn", may be empty
    std::string mSortColumn;           // "sortColumn", may be empty
    const TypeInfo* mMemberType;       // element type of an array, else the property's type
  };

  std::string mTable;                                // class attribute "table", or empty
  std::vector<ColumnProperty> mColumns;              // the map selection, property-list order
  std::vector<const PropertyInfo*> mCloneSelection;  // persist = True and not lazy
  std::vector<ChildCollection> mChildren;            // property-list order
  std::vector<const PropertyInfo*> mSortIndex;       // carry "sortIndex"
  std::vector<const PropertyInfo*> mParentId;        // carry "parentId"
  // Some property carries "childTable" and some carries "parentIdColumn": only then are
  // child collections loaded, saved and searched for orphans.
  bool mHasChildCollections = false;
};

class ClassInfo {
 public:
  using Factory = std::function<IntrospectablePtr()>;

  const std::string& Name() const { return mName; }
  const ClassInfo* Base() const { return mBase; }
  const TypeInfo& Type() const { return *mType; }
  bool IsInterface() const;
  // The class or one of its bases (or declared interfaces) is `other`.
  bool IsA(const ClassInfo& other) const;

  const AttributeList& Attributes() const { return mAttributes; }
  // The value of the class's own attribute of that name (no case), or null.
  const std::string* Attribute(std::string_view name) const;

  const std::vector<const PropertyInfo*>& Properties() const;
  // The first property of that name (no case), or null.
  const PropertyInfo* FindProperty(std::string_view name) const;

  // Whether the class (its own C++ default constructor, which inherits its base's work)
  // can be made without parameters.
  bool HasParameterlessConstructor() const { return static_cast<bool>(mFactory); }
  // A new object of this very class, after its Created hook; null when it has no
  // parameterless constructor.
  IntrospectablePtr Construct() const;
  // As Construct, without the Created hook: for callers that initialise the object
  // themselves (a persistent object given the id it is about to receive anyway).
  IntrospectablePtr ConstructUninitialised() const { return mFactory ? mFactory() : nullptr; }

  const ClassMapping& Mapping() const;

 private:
  friend class Registry;
  template <class T>
  friend class ClassBuilder;
  void Finish() const;

  std::string mName;                                // registered name
  const ClassInfo* mBase = nullptr;                 // registered base class, or null
  std::vector<const ClassInfo*> mInterfaces;        // declared interfaces
  const TypeInfo* mType = nullptr;                  // its type description
  AttributeList mAttributes;                        // own class attributes
  std::vector<std::unique_ptr<PropertyInfo>> mOwn;  // own properties in declaration order
  Factory mFactory;                                 // makes a new object, or empty

  mutable std::once_flag mFinished;                      // derived data computed once
  mutable std::vector<const PropertyInfo*> mProperties;  // base's list, then own sorted
  mutable ClassMapping mMapping;                         // derived mapping
};
