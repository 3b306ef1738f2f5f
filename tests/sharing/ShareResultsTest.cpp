// Finding the result of one account or page among the results of a post.

#include <gtest/gtest.h>

#include <ostream>

#include "sharing/ShareResults.h"

namespace {

// Builds results from pairs of page id and status, looks one up by id and compares its status,
// which also tells apart two results with the same id.
std::shared_ptr<RoSocialShareResult> result(const std::string& pageId, int status) {
  auto r = std::make_shared<RoSocialShareResult>();
  r->PageId = pageId;
  r->HttpStatus = status;
  return r;
}

struct FindCase {
  const char* name;
  std::vector<std::pair<std::string, int>> results;  // page id, status
  std::string id;
  // The 0 can stand for none because no case gives a result that status.
  int found;  // the status of the result found, 0 for none
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindByPageId : public testing::TestWithParam<FindCase> {};

TEST_P(FindByPageId, GivesTheFirstResultOfTheId) {
  std::vector<std::shared_ptr<RoSocialShareResult>> results;
  // Keeps the order of the case, on which the duplicate case depends: with 500 before 200 for p1,
  // the lookup must give 500.
  for (const auto& [pageId, status] : GetParam().results) results.push_back(result(pageId, status));
  const auto found = ShareResults(results).FindByPageId(GetParam().id);
  if (GetParam().found == 0) {
    EXPECT_EQ(found, nullptr);
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->HttpStatus, GetParam().found);
  }
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores and wants each to be unique, hence no spaces.
INSTANTIATE_TEST_SUITE_P(
    Results, FindByPageId,
    testing::Values(FindCase{"NoResults", {}, "p1", 0},
                    FindCase{"Match", {{"p1", 200}, {"u1", 401}}, "u1", 401},
                    FindCase{"NoMatch", {{"p1", 200}}, "p2", 0},
                    FindCase{"LetterCaseIgnored", {{"Page1", 404}}, "pAGE1", 404},
                    FindCase{"DuplicateGivesTheEarlier", {{"p1", 500}, {"p1", 200}}, "p1", 500},
                    FindCase{"EmptyIdFindsAResultWithoutPage", {{"p1", 200}, {"", 404}}, "", 404},
                    FindCase{"NoPrefixMatch", {{"p10", 200}}, "p1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
