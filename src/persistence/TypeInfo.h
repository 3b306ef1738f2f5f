#pragma once
// The description of a declared type, as the persistence sorts it: a built-in value type
// (by name), a class (by full name: "Guid", "Date", "Picture" or a registered class),
// an enumeration (by its registered full name, e.g. "GlobalDefs.EnumSubProjects"), the
// variant type, an array of an element type, an interface, or anything else.
// Type descriptions are owned by the Registry and live for the whole run.

#include <string>

class ClassInfo;

enum class TypeKind { BuiltIn, Class, Enumeration, Variant, Array, Interface, Other };

// The built-in value types; only the first six can be stored.
enum class BuiltInType {
  None,
  Text,
  Int32,
  Int64,
  Boolean,
  Double,
  Color,
  Single,
  Currency,
  Int8,
  Int16,
  UInt8,
  UInt16,
  UInt32,
  UInt64
};

class TypeInfo {
 public:
  const std::string& FullName() const { return mFullName; }
  TypeKind Kind() const { return mKind; }
  BuiltInType BuiltIn() const { return mBuiltIn; }
  bool IsArray() const { return mKind == TypeKind::Array; }
  bool IsInterface() const { return mKind == TypeKind::Interface; }
  // The element type of an array, else null.
  const TypeInfo* ElementType() const { return mElement; }
  // The registered class or interface, else null (also for a class never registered).
  const ClassInfo* Class() const { return mClass; }

 private:
  friend class Registry;
  std::string mFullName;                     // as messages and the factory name it
  TypeKind mKind = TypeKind::Other;          // how the persistence sorts it
  BuiltInType mBuiltIn = BuiltInType::None;  // for built-in value types
  const TypeInfo* mElement = nullptr;        // element type of an array
  const ClassInfo* mClass = nullptr;         // registered class or interface
};
