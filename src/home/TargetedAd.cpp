#include "home/TargetedAd.h"

#include "platform/NoCase.h"
#include "webservice/WebAddress.h"

bool TargetedAd::IsSignedIn(const std::string& userId) {
  return !userId.empty() && !plat::SameNoCase(userId, kEmptyUserId);
}

std::string TargetedAd::ReplaceFirst(const std::string& text, const std::string& placeholder,
                                     const std::string& value) {
  const size_t at = plat::LowerAscii(text).find(plat::LowerAscii(placeholder));
  if (at == std::string::npos) return text;
  return text.substr(0, at) + value + text.substr(at + placeholder.size());
}

std::string TargetedAd::ChooseLink(const RoCampaign& campaign, const std::string& userId,
                                   const std::string& homePage) {
  if (!campaign.OrderUrl.empty() && IsSignedIn(userId)) {
    const std::string order = ReplaceFirst(ReplaceFirst(campaign.OrderUrl, "{userId}", userId),
                                           "{promoCode}", campaign.OrderPromo);
    if (WebAddress::IsSecure(order)) return order;
  }
  if (WebAddress::IsSecure(campaign.LinkUrl)) return campaign.LinkUrl;
  return homePage;
}

std::optional<TargetedAd::Outcome> TargetedAd::Fetch(IWebService& service,
                                                     const std::string& userId,
                                                     const std::string& homePage) {
  if (!IsSignedIn(userId) || !service.IsOnline()) return std::nullopt;
  const std::optional<QJsonObject> reply = service.GetUserAd(userId);
  if (!reply) return std::nullopt;
  RoCampaign campaign;
  campaign.FromJSON(*reply);
  if (!WebAddress::IsSecure(campaign.ImageUrl)) return std::nullopt;
  plat::PicturePtr picture = service.DownloadS3(campaign.ImageUrl);
  if (!picture || picture->Width() < 1 || picture->Height() < 1) return std::nullopt;
  return Outcome{std::move(picture), ChooseLink(campaign, userId, homePage)};
}
