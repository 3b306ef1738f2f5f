#include "webservice/RoCampaign.h"

#include <QJsonValue>
#include <QVariant>

#include "platform/NoCase.h"

namespace {

std::string text(const QJsonValue& value) {
  if (value.isString()) return value.toString().toStdString();
  if (value.isNull() || value.isUndefined()) return {};
  return value.toVariant().toString().toStdString();
}

std::int64_t wholeNumber(const QJsonValue& value) {
  if (value.isString()) return value.toString().toLongLong();
  return value.toInteger();
}

}  // namespace

void RoCampaign::FromJSON(const QJsonObject& item) {
  struct TextField {
    const char* name;
    std::string RoCampaign::*field;
  };
  static const TextField kTexts[] = {
      {"BodyText", &RoCampaign::BodyText},
      {"CampaignType", &RoCampaign::CampaignType},
      {"Description", &RoCampaign::Description},
      {"HeaderText", &RoCampaign::HeaderText},
      {"Id", &RoCampaign::Id},
      {"ImageUrl", &RoCampaign::ImageUrl},
      {"LinkUrl", &RoCampaign::LinkUrl},
      {"Name", &RoCampaign::Name},
      {"OrderPromo", &RoCampaign::OrderPromo},
      {"OrderUrl", &RoCampaign::OrderUrl},
  };
  for (auto it = item.begin(); it != item.end(); ++it) {
    const std::string name = it.key().toStdString();
    if (plat::SameNoCase(name, "StartDate")) {
      StartDate = wholeNumber(it.value());
      continue;
    }
    if (plat::SameNoCase(name, "EndDate")) {
      EndDate = wholeNumber(it.value());
      continue;
    }
    for (const auto& known : kTexts)
      if (plat::SameNoCase(name, known.name)) this->*known.field = text(it.value());
  }
}
