/*
 * Turns C++ member types into run-time descriptions at compile time and stores them in one
 * registry. The templates in reflect convert a member's value to a Variant and back, while TypeOf
 * picks the matching type description. Registry::cls creates a ClassInfo and returns a
 * ClassBuilder, whose chained calls append properties made of a type, attributes, a getter and a
 * setter. Using such a property later runs its lambdas on an Introspectable cast to the class of
 * the member. Base classes, interfaces and enumerations must be in the registry before a call that
 * refers to them.
 */
#pragma once
// The run-time class descriptions. Each class that the persistence (or anything else that
// reads classes at run time) handles is registered once, at start-up, from an explicit
// registration function — never from a static initialiser:
//
//   void RegisterDropZone(Registry& r) {
//     r.cls<DropZone, FRect>("DropZone")
//      .implements<ICanvasItem>()
//      .attr("table", "Dropzones")
//      .field<&DropZone::PageId>("PageId", {Map::Persist(), Map::Column("PageId"),
//      Map::ParentId()}) .property("Opacity", &DropZone::Opacity, &DropZone::SetOpacity,
//      Map::Stored("Opacity")) .children<&DropZone::ImageFrames>("ImageFrames",
//          {Map::ChildTable("ImageFrame"), Map::ParentIdColumn("DropzoneId"),
//          Map::SortColumn("FrameIndex")});
//   }
//   Registry::Instance().RegisterOnce("DropZone", RegisterDropZone);
//
// Rules: a base class is registered before its subclasses; an enumeration type is
// registered (with its full name, e.g. "GlobalDefs.EnumSubProjects") before a property
// uses it; classes named by object properties may be registered later. A class that is
// default-constructible gets its parameterless constructor (std::make_shared<T>() and then
// its Created hook); the C++ default constructor of a subclass that declares none is the
// inherited one, and still makes an object of the subclass.
//
// Threads: register on one thread before the first load or save; lookups are then safe
// from any thread.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/FException.h"
#include "foundation/Guid.h"
#include "persistence/ClassInfo.h"
#include "persistence/Date.h"
#include "persistence/TypeInfo.h"
#include "persistence/Variant.h"
#include "platform/Color.h"

template <class T>
class ClassBuilder;

namespace reflect {

// Tells object pointers from other member types and gives the pointed-to class as Element, which
// exists only in the matching case.
template <class M>
struct IsSharedPtr : std::false_type {};
template <class E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {
  using Element = E;
};
// Matches a vector of shared pointers and nothing else: a std::vector<int> is no object collection
// here.
template <class M>
struct IsObjectVector : std::false_type {};
template <class E>
struct IsObjectVector<std::vector<std::shared_ptr<E>>> : std::true_type {
  using Element = E;
};
template <class M>
struct IsOptionalDate : std::is_same<M, std::optional<Date>> {};

// Splits a pointer to member into its class and its type. For a member inherited from a base,
// &Derived::Member has the base as its Class, so the casts in ClassBuilder go to the class that
// really declares it.
template <class P>
struct MemberTraits;
template <class C, class M>
struct MemberTraits<M C::*> {
  using Class = C;
  using Type = M;
};

template <class E>
IntrospectablePtr ToObject(const std::shared_ptr<E>& e) {
  // An element class derived from Introspectable converts implicitly. Another one, such as an
  // interface, needs a cast at run time, which gives null when the object behind it is not
  // Introspectable.
  if constexpr (std::is_base_of_v<Introspectable, E>)
    return e;
  else
    return std::dynamic_pointer_cast<Introspectable>(e);
}

template <class E>
std::shared_ptr<E> FromObject(const IntrospectablePtr& o) {
  // Null is a legal value and clears the property. It is handled before the cast, because
  // afterwards a null result could no longer be told from an object of the wrong class, which has
  // to throw.
  if (!o) return nullptr;
  std::shared_ptr<E> e = std::dynamic_pointer_cast<E>(o);
  if (!e) throw FException("An object of another class cannot be stored in this property");
  return e;
}

// Converts by the exact static type, with the general enum, integral and shared-pointer branches
// behind the exact ones. Narrower types are widened: a float becomes a double and an std::int16_t
// of 7 becomes a 64-bit 7, which FromVariant casts back. A type without a branch, such as a
// vector, reads as an empty Variant.
template <class M>
Variant ToVariant(const M& v) {
  if constexpr (std::is_same_v<M, Variant>)
    return v;
  else if constexpr (std::is_same_v<M, float>)
    return Variant(static_cast<double>(v));
  else if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> ||
                     std::is_same_v<M, std::int64_t> || std::is_same_v<M, double> ||
                     std::is_same_v<M, std::string> || std::is_same_v<M, plat::Color> ||
                     std::is_same_v<M, Currency> || std::is_same_v<M, GuidPtr> ||
                     std::is_same_v<M, Date> || IsOptionalDate<M>::value ||
                     std::is_same_v<M, PicturePtr>)
    return Variant(v);
  else if constexpr (std::is_enum_v<M>)
    return Variant(EnumValue{static_cast<std::int32_t>(v)});
  else if constexpr (std::is_integral_v<M>)
    return Variant(static_cast<std::int64_t>(v));
  else if constexpr (IsSharedPtr<M>::value)
    return Variant(ToObject(v));
  else
    return Variant();
}

// The counterpart of ToVariant, chosen by the target type and not by what the Variant holds; the
// conversion itself is left to the Variant's To functions. A new member type needs a branch in
// both templates and in TypeOf.
template <class M>
M FromVariant(const Variant& v) {
  if constexpr (std::is_same_v<M, Variant>)
    return v;
  else if constexpr (std::is_same_v<M, std::string>)
    return v.ToText();
  else if constexpr (std::is_same_v<M, bool>)
    return v.ToBoolean();
  else if constexpr (std::is_same_v<M, std::int32_t>)
    return v.ToInt32();
  else if constexpr (std::is_same_v<M, std::int64_t>)
    return v.ToInt64();
  else if constexpr (std::is_same_v<M, double>)
    return v.ToDouble();
  else if constexpr (std::is_same_v<M, float>)
    return static_cast<float>(v.ToDouble());
  else if constexpr (std::is_same_v<M, plat::Color>)
    return v.ToColor();
  else if constexpr (std::is_same_v<M, Currency>)
    return v.ToCurrency();
  else if constexpr (std::is_same_v<M, GuidPtr>)
    return v.ToGuid();
  else if constexpr (IsOptionalDate<M>::value)
    return v.ToDate();
  else if constexpr (std::is_same_v<M, Date>) {
    // A std::optional<Date> member can take a missing date, a plain Date cannot, so the missing
    // value is refused instead of being replaced by some default date.
    if (auto d = v.ToDate()) return *d;
    throw FException("A date property cannot hold no date");
  } else if constexpr (std::is_same_v<M, PicturePtr>)
    return v.ToPicture();
  else if constexpr (std::is_enum_v<M>)
    return static_cast<M>(v.ToInt32());
  else if constexpr (std::is_integral_v<M>)
    return static_cast<M>(v.ToInt64());
  else if constexpr (IsSharedPtr<M>::value)
    return FromObject<typename IsSharedPtr<M>::Element>(v.ToObject());
  else {
    // Reached for types without a branch, among them object vectors. The template still compiles
    // for them, so the failure shows when a value is written, not when the property is registered.
    // Collections are written through PropertyInfo::Members instead.
    throw FException("Property type cannot be written from a variant value");
  }
}

}  // namespace reflect

// Owns the descriptions and hands out plain pointers to them. Those stay valid while registration
// goes on, because the containers hold unique_ptrs and growth moves just the pointers.
class Registry {
 public:
  // The one registry; its first use registers PersistentObject and the stored
  // enumerations of GlobalDefs.
  static Registry& Instance();

  template <class T, class Base = void>
  ClassBuilder<T> cls(const std::string& name);
  // An interface (an abstract class that is not Introspectable itself) that element
  // types of collections may name.
  template <class I>
  void declareInterface(const std::string& name);
  // Enumerations get a type description but no ClassInfo, so neither Find nor Classes returns
  // them.
  template <class E>
  void enumeration(const std::string& fullName);

  // Runs the registration function once per key in this run; later calls do nothing.
  void RegisterOnce(const std::string& key, const std::function<void(Registry&)>& registration);

  // Lookups (names without regard to case); null when not registered.
  const ClassInfo* Find(std::string_view name) const;
  // Matches the exact type: for a subclass that is not registered the result is null, not the
  // description of its base.
  const ClassInfo* Find(std::type_index type) const;
  template <class T>
  const ClassInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }

  // Every registered class, in registration order.
  std::vector<const ClassInfo*> Classes() const;

  // The type description of a C++ member type.
  template <class M>
  const TypeInfo* TypeOf();

 private:
  // Private, so that code elsewhere goes through Instance() and shares one set of descriptions.
  Registry();
  // The one description of a built-in value type or of a class the persistence knows by name.
  const TypeInfo* Special(const char* name, TypeKind kind, BuiltInType builtIn = BuiltInType::None);
  const TypeInfo* BuiltIn(BuiltInType builtIn, const char* name) {
    return Special(name, TypeKind::BuiltIn, builtIn);
  }
  const TypeInfo* SpecialClass(const char* name) { return Special(name, TypeKind::Class); }
  TypeInfo* TypeFor(std::type_index type);
  const TypeInfo* ArrayOf(const TypeInfo* element);
  ClassInfo& NewClass(std::type_index type, const std::string& name, const ClassInfo* base,
                      TypeKind kind);
  template <class T>
  friend class ClassBuilder;

  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> mTypes;  // by C++ type
  // Keyed by name, so two C++ types given the same name share a description, as Date and
  // std::optional<Date> do.
  std::map<std::string, std::unique_ptr<TypeInfo>> mSpecial;      // built-ins, Guid, Date, Picture
  std::map<const TypeInfo*, std::unique_ptr<TypeInfo>> mArrays;   // array types by element
  std::vector<std::unique_ptr<ClassInfo>> mClasses;               // registration order
  std::unordered_map<std::type_index, const ClassInfo*> mByType;  // classes by C++ type
  std::set<std::string> mDone;                                    // RegisterOnce keys
  // Held while the registration function runs, so a second thread asking for the same key returns
  // only after the first has finished.
  std::recursive_mutex mOnceMutex;                                // guards mDone
};

// Fills in one ClassInfo through chained calls. It holds references and owns nothing, so it can be
// a temporary that is gone after the registration statement; what it adds lives on in the
// ClassInfo.
template <class T>
class ClassBuilder {
 public:
  ClassBuilder(Registry& registry, ClassInfo& info) : mRegistry(registry), mInfo(info) {}

  ClassBuilder& attr(std::string name, std::string value) {
    mInfo.mAttributes.push_back({std::move(name), std::move(value)});
    return *this;
  }

  template <class I>
  ClassBuilder& implements() {
    // The interface is found by its C++ type, so declareInterface<I>() must have run, whatever
    // name it was given.
    const ClassInfo* i = mRegistry.template Find<I>();
    if (!i) throw FException("Register the interface before the classes that implement it");
    mInfo.mInterfaces.push_back(i);
    return *this;
  }

  // A data member.
  template <auto Member>
  ClassBuilder& field(std::string name, AttributeList attributes = {}) {
    using C = typename reflect::MemberTraits<decltype(Member)>::Class;
    using M = typename reflect::MemberTraits<decltype(Member)>::Type;
    // C may be T itself or one of its bases, which lets a subclass describe an inherited member.
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
    // Member is a template argument, so the two lambdas need no capture. Their static_cast makes
    // no check at run time: the caller must pass an object of the class this property was
    // registered for. A write converts the value first, so a conversion that throws leaves the
    // member as it was.
    Add(
        std::move(name), mRegistry.template TypeOf<M>(), std::move(attributes),
        [](const Introspectable& o) {
          return reflect::ToVariant<M>(static_cast<const C&>(o).*Member);
        },
        [](Introspectable& o, const Variant& v) {
          static_cast<C&>(o).*Member = reflect::FromVariant<M>(v);
        });
    return *this;
  }

  // A computed property: a const getter and a setter (or nullptr for a read-only one).
  template <class C, class R, class Setter>
  ClassBuilder& property(std::string name, R (C::*getter)() const, Setter setter,
                         AttributeList attributes = {}) {
    using M = std::decay_t<R>;
    // M is the getter's result without const and reference: a getter returning const std::string&
    // is described as a String and read by copy. Getter and setter are run-time values here, so
    // the lambdas capture them, unlike in field.
    Add(
        std::move(name), mRegistry.template TypeOf<M>(), std::move(attributes),
        [getter](const Introspectable& o) {
          return reflect::ToVariant<M>((static_cast<const C&>(o).*getter)());
        },
        [setter, n = name](Introspectable& o, const Variant& v) {
          if constexpr (std::is_null_pointer_v<Setter>)
            throw FException("Property " + n + " is read-only");
          else
            (static_cast<C&>(o).*setter)(reflect::FromVariant<M>(v));
        });
    return *this;
  }

  // A child collection: a std::vector<std::shared_ptr<E>> or one std::shared_ptr<E>.
  template <auto Member>
  ClassBuilder& children(std::string name, AttributeList attributes) {
    using C = typename reflect::MemberTraits<decltype(Member)>::Class;
    using M = typename reflect::MemberTraits<decltype(Member)>::Type;
    // Gives collections and single objects the same list interface, so that code loading children
    // need not know which of the two the member is.
    PropertyInfo::Members members;
    if constexpr (reflect::IsObjectVector<M>::value) {
      using E = typename reflect::IsObjectVector<M>::Element;
      members.mGet = [](const Introspectable& o) {
        std::vector<IntrospectablePtr> out;
        for (const auto& e : static_cast<const C&>(o).*Member) out.push_back(reflect::ToObject(e));
        return out;
      };
      members.mSet = [](Introspectable& o, std::vector<IntrospectablePtr> list) {
        // The whole list is converted before the member is touched. If an element has the wrong
        // class, FromObject throws and the old collection is still complete.
        M converted;
        for (const auto& e : list) converted.push_back(reflect::FromObject<E>(e));
        static_cast<C&>(o).*Member = std::move(converted);
      };
      members.mAppend = [](Introspectable& o, IntrospectablePtr e) {
        (static_cast<C&>(o).*Member).push_back(reflect::FromObject<E>(e));
      };
    } else {
      static_assert(reflect::IsSharedPtr<M>::value, "a child collection holds objects");
      using E = typename reflect::IsSharedPtr<M>::Element;
      members.mGet = [](const Introspectable& o) {
        // The list has exactly one element, which is null when the member is null. An empty member
        // therefore does not give an empty list, and callers have to test the element.
        return std::vector<IntrospectablePtr>{reflect::ToObject(static_cast<const C&>(o).*Member)};
      };
      members.mSet = [](Introspectable& o, std::vector<IntrospectablePtr> list) {
        // An empty list clears the member. Of a longer list the first object is stored and the
        // rest is ignored.
        static_cast<C&>(o).*Member = list.empty() ? nullptr : reflect::FromObject<E>(list.front());
      };
      members.mAppend = [](Introspectable& o, IntrospectablePtr e) {
        // There is room for one object, so appending replaces the current one: after appending A
        // and then B the member holds B.
        static_cast<C&>(o).*Member = reflect::FromObject<E>(e);
      };
    }
    // The plain getter and setter serve a single child as an ordinary object property. A vector
    // has no form as one value, so it reads as an empty Variant and refuses to be written; its
    // content goes through members.
    Add(
        std::move(name), mRegistry.template TypeOf<M>(), std::move(attributes),
        [](const Introspectable& o) {
          if constexpr (reflect::IsSharedPtr<M>::value)
            return reflect::ToVariant<M>(static_cast<const C&>(o).*Member);
          else
            return Variant();
        },
        [n = name](Introspectable& o, const Variant& v) {
          if constexpr (reflect::IsSharedPtr<M>::value)
            static_cast<C&>(o).*Member = reflect::FromVariant<M>(v);
          else
            throw FException("The collection " + n + " cannot be written as one value");
        },
        std::move(members));
    return *this;
  }

 private:
  void Add(std::string name, const TypeInfo* type, AttributeList attributes,
           PropertyInfo::Getter getter, PropertyInfo::Setter setter,
           PropertyInfo::Members members = {}) {
    // Properties are kept in the order of the builder calls. Each is allocated on its own, so its
    // address does not change when the vector grows.
    mInfo.mOwn.push_back(std::make_unique<PropertyInfo>(std::move(name), type,
                                                        std::move(attributes), std::move(getter),
                                                        std::move(setter), std::move(members)));
  }

  Registry& mRegistry;  // the registry that owns the class
  ClassInfo& mInfo;     // the class being described
};

template <class T, class Base>
ClassBuilder<T> Registry::cls(const std::string& name) {
  // The property lambdas cast from Introspectable, and the factory returns one, so other classes
  // cannot be registered this way.
  static_assert(std::is_base_of_v<Introspectable, T>,
                "registered classes derive from Introspectable");
  const ClassInfo* base = nullptr;
  // Without a Base argument the class has no base description, even if its C++ class has one; the
  // base has to be named to be linked.
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the base must be a base class");
    base = Find<Base>();
    if (!base) throw FException("Register the base class of " + name + " first");
  }
  ClassInfo& info = NewClass(std::type_index(typeid(T)), name, base, TypeKind::Class);
  // Classes that are abstract or have no accessible default constructor are registered all the
  // same, but mFactory is not set for them.
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.mFactory = [] { return std::static_pointer_cast<Introspectable>(std::make_shared<T>()); };
  return ClassBuilder<T>(*this, info);
}

template <class I>
void Registry::declareInterface(const std::string& name) {
  // Interfaces go through NewClass like classes, so they share one set of names with them and a
  // name used twice throws. They get no base and no factory.
  NewClass(std::type_index(typeid(I)), name, nullptr, TypeKind::Interface);
}

template <class E>
void Registry::enumeration(const std::string& fullName) {
  static_assert(std::is_enum_v<E>);
  TypeInfo* t = TypeFor(std::type_index(typeid(E)));
  // Registering the same enumeration again is allowed and changes nothing: the name of the first
  // call stays.
  if (t->mKind == TypeKind::Enumeration) return;
  t->mKind = TypeKind::Enumeration;
  t->mFullName = fullName;
}

// Picks the description at compile time by the exact type, so aliases of one type give the same
// result. The enum, vector and pointer branches stand behind the named types. Calls for the same
// type return the same pointer, so descriptions can be compared by address.
template <class M>
const TypeInfo* Registry::TypeOf() {
  if constexpr (std::is_same_v<M, std::string>)
    return BuiltIn(BuiltInType::Text, "String");
  else if constexpr (std::is_same_v<M, bool>)
    return BuiltIn(BuiltInType::Boolean, "Boolean");
  else if constexpr (std::is_same_v<M, std::int32_t>)
    return BuiltIn(BuiltInType::Int32, "Int32");
  else if constexpr (std::is_same_v<M, std::int64_t>)
    return BuiltIn(BuiltInType::Int64, "Int64");
  else if constexpr (std::is_same_v<M, double>)
    return BuiltIn(BuiltInType::Double, "Double");
  else if constexpr (std::is_same_v<M, plat::Color>)
    return BuiltIn(BuiltInType::Color, "Color");
  else if constexpr (std::is_same_v<M, float>)
    return BuiltIn(BuiltInType::Single, "Single");
  else if constexpr (std::is_same_v<M, Currency>)
    return BuiltIn(BuiltInType::Currency, "Currency");
  else if constexpr (std::is_same_v<M, std::int8_t>)
    return BuiltIn(BuiltInType::Int8, "Int8");
  else if constexpr (std::is_same_v<M, std::int16_t>)
    return BuiltIn(BuiltInType::Int16, "Int16");
  else if constexpr (std::is_same_v<M, std::uint8_t>)
    return BuiltIn(BuiltInType::UInt8, "UInt8");
  else if constexpr (std::is_same_v<M, std::uint16_t>)
    return BuiltIn(BuiltInType::UInt16, "UInt16");
  else if constexpr (std::is_same_v<M, std::uint32_t>)
    return BuiltIn(BuiltInType::UInt32, "UInt32");
  else if constexpr (std::is_same_v<M, std::uint64_t>)
    return BuiltIn(BuiltInType::UInt64, "UInt64");
  else if constexpr (std::is_same_v<M, GuidPtr>)
    return SpecialClass("Guid");
  else if constexpr (std::is_same_v<M, Date> || reflect::IsOptionalDate<M>::value)
    return SpecialClass("Date");
  else if constexpr (std::is_same_v<M, PicturePtr>)
    return SpecialClass("Picture");
  else if constexpr (std::is_same_v<M, Variant>) {
    TypeInfo* t = TypeFor(std::type_index(typeid(Variant)));
    t->mKind = TypeKind::Variant;
    t->mFullName = "Variant";
    return t;
  } else if constexpr (std::is_enum_v<M>) {
    TypeInfo* t = TypeFor(std::type_index(typeid(M)));
    // enumeration() is what sets this kind. Without the check the property would keep a
    // description that lacks the registered full name.
    if (t->mKind != TypeKind::Enumeration)
      throw FException(std::string("Register the enumeration before a property uses it: ") +
                       typeid(M).name());
    return t;
  } else if constexpr (reflect::IsObjectVector<M>::value) {
    // A vector is described through its element: the element's description is found or created
    // first, and the array description is keyed by it.
    return ArrayOf(TypeOf<std::shared_ptr<typename reflect::IsObjectVector<M>::Element>>());
  } else if constexpr (reflect::IsSharedPtr<M>::value) {
    // Looked up by the element class, not by the shared pointer, so a later cls<E>() completes
    // this same description. This is what allows two classes to refer to each other.
    TypeInfo* t = TypeFor(std::type_index(typeid(typename reflect::IsSharedPtr<M>::Element)));
    // A class or interface that is already registered keeps its kind.
    if (t->mKind == TypeKind::Other) t->mKind = TypeKind::Class;  // until (unless) it is registered
    return t;
  } else {
    TypeInfo* t = TypeFor(std::type_index(typeid(M)));
    if (t->mFullName.empty()) t->mFullName = typeid(M).name();
    return t;
  }
}
