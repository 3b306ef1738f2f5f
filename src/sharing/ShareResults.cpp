/*
 * Searches the results one by one in their stored order, so null entries are skipped and the first
 * of several equal ids wins.
 */
#include "sharing/ShareResults.h"

#include "platform/NoCase.h"

ShareResults::ShareResults(std::vector<std::shared_ptr<RoSocialShareResult>> results)
    : mResults(std::move(results)) {}

std::shared_ptr<RoSocialShareResult> ShareResults::FindByPageId(const std::string& id) const {
  for (const auto& result : mResults) {
    if (result && plat::SameNoCase(result->PageId, id)) return result;
  }
  return nullptr;
}
