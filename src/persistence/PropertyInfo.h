#pragma once
// The description of one property of a registered class: name, declared type, mapping
// attributes, and reading and writing it on an object. Writing converts the variant
// value to the declared type (Variant's rules) and raises an FException when it cannot.
//
// Child collections (arrays of objects, or one object) are also reached as lists of
// objects, so the persistence can walk a tree without knowing the member classes.

#include <functional>
#include <string>
#include <vector>

#include "persistence/Attribute.h"
#include "persistence/Introspectable.h"
#include "persistence/Variant.h"

class TypeInfo;

class PropertyInfo {
 public:
  using Getter = std::function<Variant(const Introspectable&)>;
  using Setter = std::function<void(Introspectable&, const Variant&)>;
  using ListGetter = std::function<std::vector<IntrospectablePtr>(const Introspectable&)>;
  using ListSetter = std::function<void(Introspectable&, std::vector<IntrospectablePtr>)>;
  using Appender = std::function<void(Introspectable&, IntrospectablePtr)>;
  // How a child collection is reached; all three are set or none.
  struct Members {
    ListGetter mGet;
    ListSetter mSet;
    Appender mAppend;
  };

  PropertyInfo(std::string name, const TypeInfo* type, AttributeList attributes, Getter getter,
               Setter setter, Members members = {});

  const std::string& Name() const { return mName; }
  const TypeInfo& Type() const { return *mType; }
  const AttributeList& Attributes() const { return mAttributes; }
  // The value of the first attribute of that name (no case), or null when there is none.
  const std::string* Attribute(std::string_view name) const;
  bool HasAttribute(std::string_view name) const { return Attribute(name) != nullptr; }

  // Arrays read as null; use Members.
  Variant GetValue(const Introspectable& object) const { return mGetter(object); }
  void SetValue(Introspectable& object, const Variant& value) const { mSetter(object, value); }

  // An array's members in order, or the single object (a null entry when it holds none).
  std::vector<IntrospectablePtr> GetMembers(const Introspectable& object) const;
  // Replaces an array's members (objects of another type raise an FException), or sets
  // the single object to the first entry.
  void SetMembers(Introspectable& object, std::vector<IntrospectablePtr> members) const;
  void AppendMember(Introspectable& object, IntrospectablePtr member) const;

 private:
  std::string mName;          // as declared
  const TypeInfo* mType;      // declared type, owned by the Registry
  AttributeList mAttributes;  // mapping attributes
  Getter mGetter;             // reads the value
  Setter mSetter;             // writes a converted value
  Members mMembers;           // access to a collection's members, empty for other properties
};
