#include "projects/PrintSizeJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "foundation/Debug.h"
#include "foundation/FException.h"

namespace {

// The members of the form, in the order they are written.
constexpr const char* kOrder[] = {
    "Id",         "ColorSpace", "CompanyId",       "Dpi",          "Height",      "InnerBleed",
    "OuterBleed", "PrintType",  "SingleFirstLast", "SingleHeight", "SingleWidth", "Units",
    "Width"};

// One value as JSON text, escaped and formatted as the platform's writer does it.
std::string valueText(const QJsonValue& value) {
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2).toStdString();
}

}  // namespace

std::string PrintSizeJson::ToText(const PrintSize& size) {
  const QJsonObject item = size.ToJsonItem();
  std::string text = "{";
  for (const char* key : kOrder) {
    if (text.size() > 1) text += ",";
    text +=
        valueText(QJsonValue(QLatin1String(key))) + ":" + valueText(item.value(QLatin1String(key)));
  }
  return text + "}";
}

PrintSizePtr PrintSizeJson::FromText(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    Debug::Error("PrintSize", "Stored print size is not a JSON object");
    return nullptr;
  }
  auto size = PrintSize::Create();
  try {
    size->FromJsonItem(doc.object());
  } catch (const FException&) {
    return nullptr;  // FromJsonItem has logged what was missing
  }
  return size;
}
