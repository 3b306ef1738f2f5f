#pragma once
// The base of every record exchanged with the web service. It turns a record into a JSON
// object and fills one from a JSON object with no code per class, by walking the record's
// registered properties (inherited ones included) and their mapping attributes:
//
//   "json" = key      a text, 32- or 64-bit integer, double or Boolean property
//   "jsonItem" = key  a nested record (a registered RestObject subclass with a
//                     parameterless constructor), written as a nested object
//
// Writing puts each property under its attribute's key. Reading matches every JSON key
// against the property's own name, without case, and never looks at the attribute's key:
// a property whose key differs from its name is read from its name.
//
// Register a record as any class: r.cls<RoFile, RestObject>("RoFile")
//   .field<&RoFile::Base64>("Base64", {RestObject::Json("base64")});
// Threads: any; a record is converted on one thread at a time.

#include <QJsonObject>
#include <QJsonValue>
#include <string>

#include "persistence/Attribute.h"
#include "persistence/Introspectable.h"

class PropertyInfo;
class Registry;

class RestObject : public Introspectable {
 public:
  static constexpr const char* kJson = "json";
  static constexpr const char* kJsonItem = "jsonItem";
  static Attribute Json(std::string key) { return {kJson, std::move(key)}; }
  static Attribute JsonItem(std::string key) { return {kJsonItem, std::move(key)}; }
  // Registers the base class; the records' registrations call it first.
  static void Register(Registry& registry);

  // Fills the mapped properties whose names match the object's keys; others keep their
  // values. A nested key holding anything but an object changes nothing.
  virtual void FromJSON(const QJsonObject& object);
  // A new object with every mapped property under its key. An FException when a nested
  // record is missing.
  virtual QJsonObject ToJSON() const;

 private:
  void SetPropertyByAttribute(const std::string& key, const QJsonValue& value);
  static bool ContainsAttribute(const AttributeList& attributes, const std::string& name);
  static const std::string* GetAttribute(const AttributeList& attributes, const std::string& name);
  void setPlain(const PropertyInfo& property, const QJsonValue& value);
  void setNested(const PropertyInfo& property, const QJsonValue& value);
};
