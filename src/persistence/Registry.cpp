/*
 * Keeps the class and type descriptions that are looked up by name or by C++ type. Type
 * descriptions are made on first request and then shared, so equal requests yield the same
 * pointer. NewClass links a ClassInfo with its TypeInfo, which may already exist because a
 * property referred to the class earlier.
 */
#include "persistence/Registry.h"

#include "persistence/PersistentObject.h"
#include "platform/NoCase.h"

Registry& Registry::Instance() {
  // Never destroyed: descriptions must outlive every object, static ones included.
  static Registry* registry = [] {
    auto* r = new Registry();
    PersistentObject::RegisterClass(*r);
    return r;
  }();
  return *registry;
}

Registry::Registry() = default;

void Registry::RegisterOnce(const std::string& key,
                            const std::function<void(Registry&)>& registration) {
  std::lock_guard<std::recursive_mutex> guard(mOnceMutex);
  // The key goes in before the function runs, so a nested call with the same key returns at once.
  // The mutex is recursive because a registration function may itself call RegisterOnce.
  if (!mDone.insert(key).second) return;
  registration(*this);
}

const ClassInfo* Registry::Find(std::string_view name) const {
  for (const auto& c : mClasses) {
    if (plat::SameNoCase(c->Name(), name)) return c.get();
  }
  return nullptr;
}

const ClassInfo* Registry::Find(std::type_index type) const {
  auto it = mByType.find(type);
  return it == mByType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Special(const char* name, TypeKind kind, BuiltInType builtIn) {
  auto& slot = mSpecial[name];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->mFullName = name;
    slot->mKind = kind;
    slot->mBuiltIn = builtIn;
  }
  return slot.get();
}

TypeInfo* Registry::TypeFor(std::type_index type) {
  auto& slot = mTypes[type];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->mFullName = type.name();
  }
  return slot.get();
}

const TypeInfo* Registry::ArrayOf(const TypeInfo* element) {
  // The element pointer can serve as the key because each element type has one description.
  auto& slot = mArrays[element];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->mKind = TypeKind::Array;
    slot->mElement = element;
    slot->mFullName = element->FullName() + "()";
  }
  return slot.get();
}

ClassInfo& Registry::NewClass(std::type_index type, const std::string& name, const ClassInfo* base,
                              TypeKind kind) {
  if (mByType.count(type) || Find(name))
    throw FException("The class " + name + " is registered twice");
  auto info = std::make_unique<ClassInfo>();
  // Reuses the description that an earlier object property may have created, so properties already
  // pointing to it now see the final kind, name and class.
  TypeInfo* t = TypeFor(type);
  t->mKind = kind;
  t->mFullName = name;
  t->mClass = info.get();
  info->mName = name;
  info->mBase = base;
  info->mType = t;
  mByType[type] = info.get();
  mClasses.push_back(std::move(info));
  return *mClasses.back();
}

std::vector<const ClassInfo*> Registry::Classes() const {
  std::vector<const ClassInfo*> out;
  out.reserve(mClasses.size());
  for (const auto& c : mClasses) out.push_back(c.get());
  return out;
}
