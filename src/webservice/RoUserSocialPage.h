#pragma once
// One page of a connected social account. CanPost is written under the provider's key
// ("can_post") but read from its own name, so a page read from the provider's keys may
// post. The page's access token is never read into the record: nothing here needs it. The
// page names its account only by id, never by reference.
// Threads: any; one record is used by one thread at a time.

#include <string>

#include "webservice/RoSocial.h"

class Registry;

class RoUserSocialPage : public RoSocial {
 public:
  RoUserSocialPage();
  static void Register(Registry& registry);

  std::string GetName() const override { return Name; }
  std::string GetPrimaryAccount() const override { return ParentSocialAccount; }
  std::string GetShareTarget() const override { return Id; }
  const std::string& PrimarySocialId() const { return ParentSocialAccount; }
  const std::string& TargetId() const { return Id; }

  std::string About;
  bool CanPost = true;
  std::string Cover;
  std::string Description;
  std::string Link;
  std::string Name;
  std::string ParentSocialAccount;  // the Id of the owning account
};
