#pragma once
// The record of a targeted campaign as the web service sends it. Filled from the
// service's JSON item by FromJSON, whose member names match the fields without regard to
// case; a member the record does not know is ignored and a field without a member stays
// empty (0 for the dates). Nothing here is checked: the reader of an address decides
// whether to accept it.

#include <QJsonObject>
#include <cstdint>
#include <string>

class RoCampaign {
 public:
  void FromJSON(const QJsonObject& item);

  std::string BodyText;
  std::string CampaignType;
  std::string Description;
  std::int64_t EndDate = 0;
  std::string HeaderText;
  std::string Id;
  std::string ImageUrl;  // the campaign's picture
  std::string LinkUrl;   // the page a click opens
  std::string Name;
  std::string OrderPromo;  // the promotion code put into OrderUrl
  std::string OrderUrl;    // the order page, with "{userId}" and "{promoCode}" to fill in
  std::int64_t StartDate = 0;
};
