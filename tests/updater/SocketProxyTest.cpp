#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UpdaterFixture.h"
#include "platform/HttpsStream.h"
#include "updater/ProxyEnvironment.h"

namespace {

using updatertest::ScopedEnv;

TEST(ProxyEnvironmentTest, ParsesTheUsualForms) {
  const std::pair<const char*, HttpProxy> rows[] = {
      {"http://proxy.example:3128", {"proxy.example", 3128}},
      {"http://proxy.example:3128/", {"proxy.example", 3128}},
      {"proxy.example:8080", {"proxy.example", 8080}},
      {"http://user:secret@proxy.example:3128/", {"proxy.example", 3128}},
      {"https://proxy.example:443", {"proxy.example", 443}},
      {"http://proxy.example", {"proxy.example", 0}},
      {"10.0.0.1:3128", {"10.0.0.1", 3128}},
      {"http://[::1]:3128", {"::1", 3128}},
      {"  proxy.example:3128 \n", {"proxy.example", 3128}},
      {"http://proxy.example:99999", {"", 0}},
      {"http://", {"", 0}},
  };
  for (const auto& [value, proxy] : rows) {
    const HttpProxy parsed = ProxyEnvironment::Parse(value);
    EXPECT_EQ(parsed.Host, proxy.Host) << value;
    EXPECT_EQ(parsed.Port, proxy.Port) << value;
  }
}

struct ProxyCase {
  const char* name;
  std::optional<std::string> lower;  // http_proxy
  std::optional<std::string> upper;  // HTTP_PROXY
  HttpProxy before;                  // on the socket already
  HttpProxy after;
};

class SetSocketProxyTest : public testing::TestWithParam<ProxyCase> {};

TEST_P(SetSocketProxyTest, CopiesHostAndPortThatTheEnvironmentGives) {
  const ProxyCase& c = GetParam();
  ScopedEnv lower("http_proxy", c.lower);
  ScopedEnv upper("HTTP_PROXY", c.upper);
  ScopedEnv secure("https_proxy", std::string("http://secure.example:1"));
  plat::HttpsStream socket;
  socket.SetProxy(c.before.Host, c.before.Port);
  UpdaterEngine::SetSocketProxy(socket);
  EXPECT_EQ(socket.ProxyHost(), c.after.Host);
  EXPECT_EQ(socket.ProxyPort(), c.after.Port);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, SetSocketProxyTest,
    testing::Values(
        ProxyCase{"None", std::nullopt, std::nullopt, {"", 0}, {"", 0}},
        ProxyCase{"NoneKeepsWhatWasThere",
                  std::nullopt,
                  std::nullopt,
                  {"old.example", 9},
                  {"old.example", 9}},
        ProxyCase{
            "Lower", "http://proxy.example:3128", std::nullopt, {"", 0}, {"proxy.example", 3128}},
        ProxyCase{"Upper", std::nullopt, "proxy.example:8080", {"", 0}, {"proxy.example", 8080}},
        ProxyCase{
            "LowerFirst", "lower.example:1", "upper.example:2", {"", 0}, {"lower.example", 1}},
        ProxyCase{"EmptyLowerCountsAsUnset", "", "upper.example:2", {"", 0}, {"upper.example", 2}},
        ProxyCase{"WithoutPortKeepsThePort",
                  "http://proxy.example",
                  std::nullopt,
                  {"old.example", 9000},
                  {"proxy.example", 9000}},
        ProxyCase{"CredentialsDropped",
                  "http://me:pw@proxy.example:3128",
                  std::nullopt,
                  {"", 0},
                  {"proxy.example", 3128}},
        ProxyCase{
            "NoHostKeepsTheHost", "http://", std::nullopt, {"old.example", 9}, {"old.example", 9}}),
    [](const testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.name); });

}  // namespace
