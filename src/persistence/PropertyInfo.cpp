/*
 * Holds one property's description and forwards member access to the functions supplied when it
 * was built, so callers can walk child objects without knowing their class.
 */
#include "persistence/PropertyInfo.h"

#include "foundation/FException.h"

PropertyInfo::PropertyInfo(std::string name, const TypeInfo* type, AttributeList attributes,
                           Getter getter, Setter setter, Members members)
    : mName(std::move(name)),
      mType(type),
      mAttributes(std::move(attributes)),
      mGetter(std::move(getter)),
      mSetter(std::move(setter)),
      mMembers(std::move(members)) {}

const std::string* PropertyInfo::Attribute(std::string_view name) const {
  return FindAttribute(mAttributes, name);
}

std::vector<IntrospectablePtr> PropertyInfo::GetMembers(const Introspectable& object) const {
  // An empty function marks a property without child objects. Testing it first gives an error that
  // names the property, where calling it would raise a bare std::bad_function_call.
  if (!mMembers.mGet) throw FException("Property " + mName + " holds no objects");
  return mMembers.mGet(object);
}

void PropertyInfo::SetMembers(Introspectable& object,
                              std::vector<IntrospectablePtr> members) const {
  // The list is taken by value and moved on, so the caller's own copy stays intact.
  if (!mMembers.mSet) throw FException("Property " + mName + " holds no objects");
  mMembers.mSet(object, std::move(members));
}

void PropertyInfo::AppendMember(Introspectable& object, IntrospectablePtr member) const {
  if (!mMembers.mAppend) throw FException("Property " + mName + " holds no objects");
  mMembers.mAppend(object, std::move(member));
}
