#pragma once
// The per-target results of one photo post, looked up by the id of an account or page.
// Threads: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "webservice/RoSocialShareResult.h"

class ShareResults {
 public:
  explicit ShareResults(std::vector<std::shared_ptr<RoSocialShareResult>> results);

  // The first result whose PageId equals the id, letter case ignored; null when none does.
  std::shared_ptr<RoSocialShareResult> FindByPageId(const std::string& id) const;

 private:
  std::vector<std::shared_ptr<RoSocialShareResult>> mResults;  // in the reply's order
};
