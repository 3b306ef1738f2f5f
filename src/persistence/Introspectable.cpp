/*
 * Looks an object up in the Registry by its run-time type, which inside a base constructor is
 * still the base.
 */
#include "persistence/Introspectable.h"

#include <typeinfo>

#include "foundation/FException.h"
#include "persistence/Registry.h"

const ClassInfo& Introspectable::ClassDescription() const {
  const ClassInfo* info = Registry::Instance().Find(std::type_index(typeid(*this)));
  if (!info) throw FException(std::string("Class not registered: ") + typeid(*this).name());
  return *info;
}
