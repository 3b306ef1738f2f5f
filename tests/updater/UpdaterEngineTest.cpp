#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "UpdaterFixture.h"
#include "platform/Desktop.h"
#include "platform/UpdateWindowViewFake.h"
#include "updater/HostLookup.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/UpdateWindow.h"

namespace {

using updatertest::DeeplyNestedFeed;
using updatertest::FeedItem;
using updatertest::FeedWith;
using updatertest::ReadPreference;
using updatertest::SetPreference;
using updatertest::UpdaterFixture;

// ---- address helpers

TEST(FindDomainNameTest, TakesTheTextBetweenTheSlashesAndThePath) {
  const std::pair<const char*, const char*> rows[] = {
      {"https://updates.example/kdd-develop/updater/feed.xml", "updates.example"},
      {"https://127.0.0.1:8443/kdd/feed.xml", "127.0.0.1:8443"},
      {"https://updates.example", "updates.example"},
      {"//updates.example/x", "updates.example"},
      {"https:///feed.xml", ""},
      {"updates.example/feed.xml", ""},
      {"", ""},
  };
  for (const auto& [address, domain] : rows)
    EXPECT_EQ(UpdaterEngine::findDomainName(address), domain) << address;
}

TEST(HostWithoutPortTest, DropsOnlyThePort) {
  const std::pair<const char*, const char*> rows[] = {
      {"127.0.0.1:8443", "127.0.0.1"},
      {"updates.example", "updates.example"},
      {"updates.example:443", "updates.example"},
      {"[::1]:8443", "::1"},
      {"[::1]", "::1"},
      {"::1", "::1"},
      {"", ""},
  };
  for (const auto& [domain, host] : rows)
    EXPECT_EQ(UpdaterEngine::HostWithoutPort(domain), host) << domain;
}

TEST(AppNameFromFileTest, RemovesTheFirstOfEachEnding) {
  const std::pair<const char*, const char*> rows[] = {
      {"Korvo Vovovoda.exe", "Korvo Vovovoda"},
      {"KorvoVovovoda.app.debug", "KorvoVovovoda"},
      {"setup.exe.exe", "setup.exe"},
      {"KorvoVovovoda", "KorvoVovovoda"},
      {"Korvo.debug.app", "Korvo"},
      {"my.exe.tool", "my.tool"},
  };
  for (const auto& [file, name] : rows) EXPECT_EQ(UpdaterEngine::AppNameFromFile(file), name);
}

// ---- preferences

struct PreferenceCase {
  std::optional<std::string> stored;
  bool automatic;
  bool secondLaunch;
};

class PreferenceTest : public UpdaterFixture, public testing::WithParamInterface<PreferenceCase> {};

TEST_P(PreferenceTest, ReadsTheStoredWordsWithoutCase) {
  const PreferenceCase& c = GetParam();
  SetPreference(UpdaterEngine::kAutomaticChecksKey, c.stored);
  SetPreference(UpdaterEngine::kSecondLaunchKey, c.stored);
  UpdaterEngine& engine = MakeEngine();
  EXPECT_EQ(engine.AutomaticallyCheckForUpdates(), c.automatic) << c.stored.value_or("(none)");
  EXPECT_EQ(UpdaterEngine::SecondLaunchFlag(), c.secondLaunch) << c.stored.value_or("(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Words, PreferenceTest,
    testing::Values(PreferenceCase{std::nullopt, true, false}, PreferenceCase{"true", true, true},
                    PreferenceCase{"TRUE", true, true}, PreferenceCase{"false", false, false},
                    PreferenceCase{"FALSE", false, false}, PreferenceCase{"False", false, false},
                    PreferenceCase{"", true, false}, PreferenceCase{"no", true, false},
                    PreferenceCase{" false", true, false}, PreferenceCase{"1", true, false}));

TEST_F(UpdaterFixture, WritesTheWordsForAnotherReaderToFind) {
  UpdaterEngine& engine = MakeEngine();
  engine.SetAutomaticallyCheckForUpdates(false);
  EXPECT_EQ(ReadPreference(UpdaterEngine::kAutomaticChecksKey), "false");
  EXPECT_FALSE(engine.AutomaticallyCheckForUpdates());
  engine.SetAutomaticallyCheckForUpdates(true);
  EXPECT_EQ(ReadPreference(UpdaterEngine::kAutomaticChecksKey), "true");
  UpdaterEngine::SetSecondLaunchFlag(false);
  EXPECT_EQ(ReadPreference(UpdaterEngine::kSecondLaunchKey), "false");
}

TEST_F(UpdaterFixture, NothingRecordsAPutOffVersion) {
  UpdaterEngine::SetLastUpdateVersion("9.9");
  EXPECT_EQ(UpdaterEngine::LastUpdateVersion(), "");
}

TEST_F(UpdaterFixture, DisplayErrorPutsTheFailureSentenceFirst) {
  UpdaterEngine::DisplayError("Too many redirects.");
  EXPECT_EQ(mBoxes->Texts(),
            std::vector<std::string>{"An error occurred in retrieving update information. Please "
                                     "try again later.\n\nToo many redirects."});
}

// ---- Init

TEST_F(UpdaterFixture, InitTakesTheFeedAddressAndTheName) {
  UpdaterEngine& engine = MakeEngine();
  engine.Init("");
  EXPECT_EQ(engine.URL(), AppConfig::UpdaterAddress());
  EXPECT_EQ(engine.domainName(), "127.0.0.1:" + std::to_string(mServer.Port()));
  // The name the user knows, with its space, not the executable's file name.
  EXPECT_EQ(engine.appname(), "Korvo Vovovoda");
  engine.Init("Korvo.exe");
  EXPECT_EQ(engine.appname(), "Korvo.exe");
}

struct RoadCase {
  const char* name;
  std::optional<std::string> secondLaunch;
  std::optional<std::string> automatic;
  bool frameworkFolder;
  bool searches;
};

class InitRoadTest : public UpdaterFixture, public testing::WithParamInterface<RoadCase> {};

TEST_P(InitRoadTest, SearchesFromTheSecondLaunchWhileAutomatic) {
  const RoadCase& c = GetParam();
  ServeFeed(FeedWith(FeedItem("1.3")));
  SetPreference(UpdaterEngine::kSecondLaunchKey, c.secondLaunch);
  SetPreference(UpdaterEngine::kAutomaticChecksKey, c.automatic);
  const auto program = testsupport::FreshFolder("program");
  if (c.frameworkFolder) std::filesystem::create_directory(program / "Sparkle.framework");

  UpdaterEngine& engine = MakeEngine(program);
  engine.Init("Korvo");

  EXPECT_EQ(ReadPreference(UpdaterEngine::kSecondLaunchKey), "true");
  const std::vector<std::string> frameworkMessage =
      c.frameworkFolder ? std::vector<std::string>{"Sparkle Framework not loaded"}
                        : std::vector<std::string>{};
  EXPECT_EQ(mBoxes->Texts(), frameworkMessage);
  if (!c.searches) {
    EXPECT_EQ(engine.updatesocket(), nullptr);
    EXPECT_TRUE(mServer.Requests().empty());
    return;
  }
  ASSERT_NE(engine.updatesocket(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !mOffers.empty(); }, 10000));
  EXPECT_EQ(mOffers.front().first.Version, "1.3");
  EXPECT_EQ(mOffers.front().second, "Korvo");
  EXPECT_EQ(mServer.RequestsTo(FeedPath()).size(), 1u);
  EXPECT_EQ(mBoxes->Texts(), frameworkMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, InitRoadTest,
    testing::Values(RoadCase{"FirstLaunch", std::nullopt, std::nullopt, false, false},
                    RoadCase{"FirstLaunchAutomaticOn", "false", "true", false, false},
                    RoadCase{"SecondLaunch", "true", std::nullopt, false, true},
                    RoadCase{"SecondLaunchCapitals", "TRUE", "TRUE", false, true},
                    RoadCase{"AutomaticOff", "true", "FALSE", false, false},
                    RoadCase{"FrameworkThatCannotLoad", "true", "true", true, true},
                    RoadCase{"FrameworkFirstLaunch", std::nullopt, std::nullopt, true, false}),
    [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

TEST_F(UpdaterFixture, ASilentSearchSaysNothingWhenTheFeedFails) {
  SetPreference(UpdaterEngine::kSecondLaunchKey, "true");
  for (const auto& [status, body] : {std::pair<int, std::string>{404, "<html>Not found</html>"},
                                     std::pair<int, std::string>{200, "no xml here"},
                                     std::pair<int, std::string>{200, FeedWith(FeedItem("1.0"))},
                                     // 300,000 elements, each inside the one before.
                                     std::pair<int, std::string>{200, DeeplyNestedFeed(300'000)}}) {
    mServer.ClearRequests();
    ServeFeed(body, status);
    UpdaterEngine& engine = MakeEngine();
    engine.Init("Korvo");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !mServer.RequestsTo(FeedPath()).empty() && !engine.updatesocket()->IsRunning();
        },
        10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(mBoxes->Texts().empty()) << status << " " << body.substr(0, 80);
    EXPECT_TRUE(mOffers.empty());
  }
}

// ---- the Help menu's check

struct CheckCase {
  const char* name;
  int status;
  std::string body;
  std::optional<std::string> offered;  // the version offered
  std::string message;                 // or the one message shown
};

class CheckForUpdatesTest : public UpdaterFixture, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckForUpdatesTest, SearchesAndReportsOnce) {
  const CheckCase& c = GetParam();
  UpdaterEngine& engine = MakeEngine();
  engine.Init("Korvo");  // the first launch: no search of its own
  ASSERT_EQ(engine.updatesocket(), nullptr);
  ServeFeed(c.body, c.status);

  ASSERT_TRUE(engine.HasInternetConnection());
  engine.CheckForUpdates();
  ASSERT_TRUE(WaitForOutcome());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !engine.updatesocket()->IsRunning(); }, 10000));

  if (c.offered) {
    ASSERT_EQ(mOffers.size(), 1u);
    EXPECT_EQ(mOffers.front().first.Version, *c.offered);
    EXPECT_TRUE(mBoxes->Texts().empty());
  } else {
    EXPECT_TRUE(mOffers.empty());
    EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{c.message});
  }
}

const std::string kNotRead =
    "An error occurred in retrieving update information. Please try again later.\n\n"
    "The update information could not be read.";

INSTANTIATE_TEST_SUITE_P(
    Replies, CheckForUpdatesTest,
    testing::Values(CheckCase{"Newer", 200, FeedWith(FeedItem("1.1") + FeedItem("2.0")), "2.0", ""},
                    CheckCase{"UpToDate", 200, FeedWith(FeedItem("1.1") + FeedItem("1.2")),
                              std::nullopt,
                              "You are up to date: Korvo 1.2 is the newest version available."},
                    CheckCase{"NotFound", 404, FeedWith(FeedItem("2.0")), std::nullopt, kNotRead},
                    CheckCase{"ServerError", 500, "", std::nullopt, kNotRead},
                    CheckCase{"NotXml", 200, "<html><body>maintenance", std::nullopt, kNotRead},
                    CheckCase{"NoRss", 200, "<feed><entry/></feed>", std::nullopt, kNotRead}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(UpdaterFixture, EachCheckIsANewRequest) {
  ServeFeed(FeedWith(FeedItem("1.0")));
  UpdaterEngine& engine = MakeEngine();
  engine.Init("Korvo");
  engine.CheckForUpdates();
  ASSERT_TRUE(WaitForOutcome());
  const UpdateHTTPSocket* first = engine.updatesocket();
  engine.CheckForUpdates();
  ASSERT_TRUE(QTest::qWaitFor([&] { return mBoxes->Texts().size() == 2; }, 10000));
  EXPECT_NE(engine.updatesocket(), first);
  EXPECT_EQ(mServer.RequestsTo(FeedPath()).size(), 2u);
}

TEST_F(UpdaterFixture, ANewerVersionOpensTheUpdateWindowWithTheItem) {
  plat::UpdateWindowViewFake::Install();
  struct Restore {
    ~Restore() {
      UpdateWindow::Reset();
      plat::UpdateWindowView::SetFactory(nullptr);
    }
  } restore;
  ServeFeed(FeedWith(
      "<item><sparkle:releaseNotesLink>https://127.0.0.1:1/notes.html</sparkle:releaseNotesLink>"
      "<enclosure sparkle:version=\"7.0.1\" sparkle:shortVersionString=\"7.0\" "
      "urlWin32=\"https://127.0.0.1:1/setup.msi\" lengthWin32=\"5000000000\" "
      "MD5Win32=\"ABCDEF\"/></item>"));
  UpdaterEngine::Options options;  // the update window presents the offer
  options.ProgramFolder = testsupport::FreshFolder("program");
  options.RunningVersion = kRunning;
  mEngine = std::make_unique<UpdaterEngine>(std::move(options));
  mEngine->Init("Korvo");
  mEngine->CheckForUpdates();
  ASSERT_TRUE(QTest::qWaitFor([] { return UpdateWindow::IsOpen(); }, 10000));

  UpdateWindow& window = UpdateWindow::Instance();
  EXPECT_EQ(window.DownloadURL(), "https://127.0.0.1:1/setup.msi");
  EXPECT_EQ(window.DownloadLength(), 5000000000LL);
  EXPECT_EQ(window.DownloadCheckSum(), "ABCDEF");
  ASSERT_NE(plat::UpdateWindowViewFake::Last(), nullptr);
  EXPECT_EQ(plat::UpdateWindowViewFake::Last()->Text(plat::UpdateWindowView::Control::Headline),
            "A new version of Korvo is available!");
  EXPECT_TRUE(mBoxes->Texts().empty());
}

// ---- the connection test

TEST_F(UpdaterFixture, ConnectionTestResolvesTheHostWithoutItsPort) {
  UpdaterEngine& engine = MakeEngine();
  EXPECT_FALSE(engine.HasInternetConnection());  // no feed address before Init
  engine.Init("Korvo");
  EXPECT_TRUE(engine.HasInternetConnection());
  AppSettings::Override(AppConfig::kUpdateFeedHostSetting, "localhost:8443");
  engine.Init("Korvo");
  EXPECT_TRUE(engine.HasInternetConnection());
  AppSettings::Override(AppConfig::kUpdateFeedHostSetting, "no-such-host.invalid:8443");
  engine.Init("Korvo");
  EXPECT_FALSE(engine.HasInternetConnection());
}

TEST(HostLookupTest, AnswersFalseOnceTheLimitPasses) {
  // The resolver does not answer within the limit; the lookup must not wait for it.
  auto release = std::make_shared<std::atomic<bool>>(false);
  EXPECT_FALSE(HostLookup::Resolves("updates.example", std::chrono::milliseconds(50),
                                    [release](const std::string&) {
                                      while (!release->load())
                                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                      return true;
                                    }));
  release->store(true);
  const auto known = [](const std::string& host) { return host == "updates.example"; };
  EXPECT_TRUE(HostLookup::Resolves("updates.example", std::chrono::seconds(5), known));
  EXPECT_FALSE(HostLookup::Resolves("other.example", std::chrono::seconds(5), known));
  EXPECT_FALSE(HostLookup::Resolves("", std::chrono::seconds(5), known));
}

}  // namespace
