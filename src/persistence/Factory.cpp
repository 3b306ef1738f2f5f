/*
 * Turns a stored row into an object in two steps: a ClassInfo is picked, then
 * PersistentObject::Make builds the object with the row's id. Construct uses the chooser
 * registered under the type's full name, and without one falls back to the type's own class.
 * Choosers from ByTable and ByColumn hold class names as text and look them up in the Registry
 * only when a row is read, so they can be registered before their classes.
 */
#include "persistence/Factory.h"

#include <map>
#include <mutex>

#include "foundation/Debug.h"
#include "persistence/ClassInfo.h"
#include "persistence/Registry.h"
#include "persistence/TypeInfo.h"
#include "platform/NoCase.h"

namespace {

std::mutex gChoosersMutex;
// A function-local static, so the map is ready even for a registration made during static
// initialisation. Callers hold gChoosersMutex while they use it.
std::map<std::string, Factory::RowChooser, plat::NoCaseLess>& Choosers() {
  static std::map<std::string, Factory::RowChooser, plat::NoCaseLess> choosers;
  return choosers;
}

const ClassInfo* ClassNamed(const std::string& name) {
  const ClassInfo* c = Registry::Instance().Find(name);
  if (!c) Debug::Error("Factory", "The class " + name + " is not registered");
  return c;
}

}  // namespace

void Factory::RegisterChooser(const std::string& typeName, RowChooser chooser) {
  std::lock_guard<std::mutex> guard(gChoosersMutex);
  Choosers()[typeName] = std::move(chooser);
}

Factory::RowChooser Factory::ByTable(
    std::vector<std::pair<std::string, std::string>> tableToClass) {
  return [map = std::move(tableToClass)](const RecordSet&,
                                         std::string_view table) -> const ClassInfo* {
    for (const auto& [t, cls] : map)
      if (plat::SameNoCase(t, table)) return ClassNamed(cls);
    return nullptr;
  };
}

Factory::RowChooser Factory::ByColumn(std::string column,
                                      std::vector<std::pair<std::string, std::string>> valueToClass,
                                      std::string defaultClass, std::string label) {
  return [column = std::move(column), map = std::move(valueToClass),
          defaultClass = std::move(defaultClass),
          label = std::move(label)](const RecordSet& row, std::string_view) -> const ClassInfo* {
    const std::string text = row.StringValue(column);
    // The first match wins: with the pair AlbumSingle and AlbumSinglePage, the text "albumsingle"
    // gives AlbumSinglePage.
    for (const auto& [value, cls] : map)
      if (plat::SameNoCase(value, text)) return ClassNamed(cls);
    Debug::Error("",
                 "Unknown " + label + " = '" + text + "', defaulting to generic " + defaultClass);
    return ClassNamed(defaultClass);
  };
}

const ClassInfo* Factory::GetConstructor(const TypeInfo& type) {
  const ClassInfo* c = type.Class();
  return c && c->HasParameterlessConstructor() ? c : nullptr;
}

PersistentObjectPtr Factory::Construct(const TypeInfo& type, const RecordSet& row,
                                       std::string_view table) {
  RowChooser chooser;
  {
    // The chooser is copied out and run after the lock is released, so one that registers another
    // chooser does not deadlock.
    std::lock_guard<std::mutex> guard(gChoosersMutex);
    auto it = Choosers().find(type.FullName());
    if (it != Choosers().end()) chooser = it->second;
  }
  const ClassInfo* cls = nullptr;
  if (chooser)
    cls = chooser(row, table);
  else if (!type.IsInterface())
    cls = GetConstructor(type);

  // The row's own id, which filling the object from the row gives it anyway; a fresh one
  // when the row has none.
  GuidPtr id;
  const std::string rowId = row.StringValue("Id");
  if (Guid::ValidGuid(rowId)) id = std::make_shared<Guid>(rowId);
  // A chooser names its classes in plain text, so its pick is checked here against the declared
  // type; a type without a class of its own skips the check.
  if (cls && type.Class() && !cls->IsA(*type.Class())) {
    Debug::Error("Factory", "A " + cls->Name() + " cannot stand for a " + type.FullName());
    cls = nullptr;
  }
  PersistentObjectPtr persistent = cls ? PersistentObject::Make(*cls, std::move(id)) : nullptr;
  if (!persistent)
    Debug::Error("Factory",
                 "Cannot build a " + type.FullName() + " for a row of " + std::string(table));
  return persistent;
}
