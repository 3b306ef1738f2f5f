#include "webservice/RestObject.h"

#include <cmath>
#include <limits>

#include "foundation/FException.h"
#include "persistence/ClassInfo.h"
#include "persistence/PropertyInfo.h"
#include "persistence/Registry.h"
#include "persistence/TypeInfo.h"
#include "persistence/Variant.h"

namespace {

QJsonValue plainToJson(const PropertyInfo& property, const Variant& value) {
  switch (property.Type().BuiltIn()) {
    case BuiltInType::Text: return QString::fromStdString(value.ToText());
    case BuiltInType::Int32: return value.ToInt32();
    case BuiltInType::Int64: return qint64(value.ToInt64());
    case BuiltInType::Boolean: return value.ToBoolean();
    case BuiltInType::Double: return value.ToDouble();
    default: return QJsonValue(QJsonValue::Undefined);
  }
}

// A whole number of the service as the property's integer. A fraction, or a value the
// property cannot hold, makes the record a bad one: taking it as 0 or keeping its low bits
// would store a number the service never sent. A number sent as text is held to the same.
std::int64_t wholeNumber(BuiltInType type, const QJsonValue& value, const std::string& key) {
  bool isWhole = false;
  qint64 whole = 0;
  if (value.isString()) {
    const QString text = value.toString().trimmed();
    whole = text.toLongLong(&isWhole);
    if (!isWhole) {
      // "300.0" is the whole number 300, as the number 300.0 is.
      const double number = text.toDouble(&isWhole);
      isWhole = isWhole && std::isfinite(number) && number == std::trunc(number) &&
                std::fabs(number) < 9.2e18;
      if (isWhole) whole = static_cast<qint64>(number);
    }
  } else {
    // toInteger gives its default for anything but a whole number it can hold, so two
    // different defaults tell such a value from a real 0 or 1.
    whole = value.toInteger(0);
    isWhole = whole != 0 || value.toInteger(1) == 0;
  }
  const bool fits =
      type != BuiltInType::Int32 || (whole >= std::numeric_limits<std::int32_t>::min() &&
                                     whole <= std::numeric_limits<std::int32_t>::max());
  if (!isWhole || !fits)
    throw FException("The JSON member '" + key + "' is not a whole number its field can hold");
  return whole;
}

// The value a JSON value stands for in a property of this type; null gives the type's zero.
Variant jsonToPlain(BuiltInType type, const QJsonValue& value, const std::string& key) {
  const bool null = value.isNull() || value.isUndefined();
  switch (type) {
    case BuiltInType::Text:
      if (null) return std::string();
      break;
    case BuiltInType::Int32:
    case BuiltInType::Int64:
      if (null) return std::int64_t(0);
      if (value.isDouble() || value.isString()) return wholeNumber(type, value, key);
      break;
    case BuiltInType::Boolean:
      if (null) return false;
      break;
    case BuiltInType::Double:
      if (null) return 0.0;
      break;
    default: return Variant();
  }
  if (value.isString()) return value.toString().toStdString();
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toDouble();
  return Variant();  // an array or object in a plain property
}

}  // namespace

void RestObject::Register(Registry& registry) {
  registry.RegisterOnce("RestObject", [](Registry& r) { r.cls<RestObject>("RestObject"); });
}

bool RestObject::ContainsAttribute(const AttributeList& attributes, const std::string& name) {
  return FindAttribute(attributes, name) != nullptr;
}

const std::string* RestObject::GetAttribute(const AttributeList& attributes,
                                            const std::string& name) {
  return FindAttribute(attributes, name);
}

QJsonObject RestObject::ToJSON() const {
  QJsonObject object;
  for (const PropertyInfo* property : ClassDescription().Properties()) {
    for (const Attribute& attribute : property->Attributes()) {
      if (plat::SameNoCase(attribute.mName, kJson)) {
        const QJsonValue value = plainToJson(*property, property->GetValue(*this));
        if (!value.isUndefined()) object.insert(QString::fromStdString(attribute.mValue), value);
      } else if (plat::SameNoCase(attribute.mName, kJsonItem)) {
        auto nested = std::dynamic_pointer_cast<RestObject>(property->GetValue(*this).ToObject());
        if (!nested) throw FException("Nil object: " + property->Name() + " holds no record");
        object.insert(QString::fromStdString(attribute.mValue), nested->ToJSON());
      }
    }
  }
  return object;
}

void RestObject::FromJSON(const QJsonObject& object) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    SetPropertyByAttribute(it.key().toStdString(), it.value());
  }
}

void RestObject::SetPropertyByAttribute(const std::string& key, const QJsonValue& value) {
  for (const PropertyInfo* property : ClassDescription().Properties()) {
    if (!plat::SameNoCase(property->Name(), key)) continue;
    const AttributeList& attributes = property->Attributes();
    for (const Attribute& attribute : attributes) {
      if (plat::SameNoCase(attribute.mName, kJson)) {
        setPlain(*property, value);
        break;
      }
      if (plat::SameNoCase(attribute.mName, kJsonItem)) {
        setNested(*property, value);
        break;
      }
    }
  }
}

void RestObject::setPlain(const PropertyInfo& property, const QJsonValue& value) {
  const Variant converted = jsonToPlain(property.Type().BuiltIn(), value, property.Name());
  if (!converted.IsNull()) property.SetValue(*this, converted);
}

void RestObject::setNested(const PropertyInfo& property, const QJsonValue& value) {
  // Only an object makes a record: anything else would leave a record made from nothing.
  if (!value.isObject()) return;
  const ClassInfo* type = property.Type().Class();
  if (!type) return;
  auto nested = std::dynamic_pointer_cast<RestObject>(type->Construct());
  if (!nested) return;
  nested->FromJSON(value.toObject());
  property.SetValue(*this, Variant(IntrospectablePtr(nested)));
}
