#pragma once
// How the web service's campaign for the signed-in user becomes the picture and link of
// the project home. Fetch makes the service's blocking calls (health check, campaign,
// picture), so the home view runs it on a worker thread: it reads no settings and touches
// no widget, and the caller passes in what it needs from them.
//
// The stored picture and link stay unless a whole campaign arrived: a campaign whose
// picture cannot be fetched leaves both as they were, so a picture is never shown with
// another campaign's link. Only https addresses with a host are fetched or kept.

#include <optional>
#include <string>

#include "platform/Picture.h"
#include "shell/IWebService.h"
#include "webservice/RoCampaign.h"

class TargetedAd {
 public:
  // The user id of nobody signed in.
  static constexpr const char* kEmptyUserId = "00000000-0000-0000-0000-000000000000";

  // What replaces the stored picture and link.
  struct Outcome {
    plat::PicturePtr Picture;  // never null
    std::string Link;          // the address a click opens
  };

  // The campaign of the user, or nothing when the stored picture and link stay: nobody is
  // signed in (the service is not asked), the service is offline, it has no campaign for
  // the user, or the campaign's picture is not an https address or does not download.
  // homePage is the link of a campaign that offers none of its own.
  static std::optional<Outcome> Fetch(IWebService& service, const std::string& userId,
                                      const std::string& homePage);

  // The order page with the user's id and the promotion code filled in, for a signed-in
  // user; else the campaign's own link; else homePage. An address that is not https with
  // a host counts as none.
  static std::string ChooseLink(const RoCampaign& campaign, const std::string& userId,
                                const std::string& homePage);

  // Neither empty nor the empty id.
  static bool IsSignedIn(const std::string& userId);

 private:
  // The text with the first occurrence of the placeholder, in any case, replaced.
  static std::string ReplaceFirst(const std::string& text, const std::string& placeholder,
                                  const std::string& value);
};
