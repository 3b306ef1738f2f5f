/*
 * Tests the home view's splash picture and link: how they are stored and read back, painted,
 * clicked and replaced by a fetched campaign. The fixture installs a fake desktop and a fake web
 * service as the global instances and clears the two splash settings, which outlive a single test.
 * Tests reach the view either as a bare object, for storage, or through OpenView, which places it
 * in a fake window. Campaign tests set up the stored values and the service's answers before
 * opening the view, then pump the clock until the fetch has ended.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "FakeWebService.h"
#include "HomeFixture.h"
#include "database/SettingsManager.h"
#include "foundation/Task.h"
#include "home/ProjectHomeView.h"
#include "platform/Desktop.h"
#include "platform/DesktopFake.h"
#include "shell/Pictures.h"

namespace fs = std::filesystem;

namespace {

constexpr plat::Color kRed{0xFF0000u};
constexpr plat::Color kBlue{0x0000FFu};
constexpr const char* kUser = "5f1c2a9e-0b7d-4c38-9a61-2e4f8d3b7c10";

// One flat colour lets a test judge where the picture was drawn from single pixels, and a distinct
// size tells one picture from another after it has been stored.
plat::PicturePtr solid(int width, int height, plat::Color color) {
  auto picture = plat::Picture::Create(width, height);
  auto g = plat::Graphics::ForPicture(picture);
  g.SetForeColor(color);
  g.FillRect(0, 0, width, height);
  return picture;
}

class ProjectHomeViewTest : public HomeFixture {
 protected:
  // The fakes are installed before any test creates a view. Both settings are overwritten here
  // because a picture or link left by an earlier test would otherwise be read as the stored
  // campaign.
  void SetUp() override {
    HomeFixture::SetUp();
    plat::Desktop::SetInstance(desktop);
    plat::Desktop::SetResourcesFolder(fs::path(KORVO_BINARY_DIR) / "bin" / "resources");
    IWebService::SetInstance(service);
    service->userId = kUser;
    // The application database lives as long as the test program: nothing stored yet.
    Store(SettingsManager::kSplashImage, SqlBlob{});
    Store(SettingsManager::kSplashLink, std::string());
  }
  // Release comes first: a test that stops at a failed ASSERT after Hold() does not reach its own
  // Release, and the service would still be holding its answer. The global instances are cleared
  // last, after the base fixture has been torn down.
  void TearDown() override {
    if (service) service->Release();
    HomeFixture::TearDown();
    IWebService::SetInstance(nullptr);
    plat::Desktop::SetResourcesFolder({});
    plat::Desktop::SetInstance(nullptr);
  }

  Variant Setting(const char* key) { return SettingsManager::Instance()->GetPreference(key); }
  void Store(const char* key, const Variant& value) {
    SettingsManager::Instance()->SetPreference(key, value);
  }

  // The view in a window of that size, opened as the main window opens it.
  std::shared_ptr<ProjectHomeView> OpenView(int width = 1000, int height = 600) {
    window = std::make_unique<plat::FakeHostSurface>(width, height);
    host = FlatUIRoot::Create(*window);
    window->Open();
    auto view = std::make_shared<ProjectHomeView>();
    host->AddChild(view);
    return view;
  }

  // Lets the main thread take the fetch's answer, as its event loop would.
  void WaitForCampaign(const std::shared_ptr<ProjectHomeView>& view) {
    // Two clocks are at work: the 20 second limit runs on real time, while the fixture's clock is
    // advanced by hand to run the dispatch. The short sleep gives the fetch real time to progress.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (view->FetchingCampaign() && std::chrono::steady_clock::now() < until) {
      clock->Advance(Task::kDispatchPeriodMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion in a helper returns from the helper, not from the test, so after a timeout
    // the calling test still runs its remaining checks.
    ASSERT_FALSE(view->FetchingCampaign());
  }

  // The setters write through to the settings and this view is gone on return, so a view opened
  // later has to read the campaign back from storage.
  void StoreCampaign(const plat::PicturePtr& picture, const std::string& link) {
    ProjectHomeView stored;
    stored.SetSplashImage(picture);
    stored.SetLink(link);
  }

  QJsonObject Campaign(const char* imageUrl) {
    return QJsonObject{{"ImageUrl", imageUrl}, {"LinkUrl", "https://www.example.com/new"}};
  }

  std::shared_ptr<plat::DesktopFake> desktop = std::make_shared<plat::DesktopFake>();
  std::shared_ptr<FakeWebService> service = std::make_shared<FakeWebService>();
  std::unique_ptr<plat::FakeHostSurface> window;
};

}  // namespace

// ---- the stored picture and link

TEST_F(ProjectHomeViewTest, NothingStoredShowsTheDefaultSplashAndNoLink) {
  ProjectHomeView view;
  // Without this check the comparison below would also pass if both pictures were null.
  ASSERT_TRUE(Pictures::DefaultSplash());
  EXPECT_EQ(view.SplashImage(), Pictures::DefaultSplash());
  EXPECT_EQ(view.Link(), "");
}

TEST_F(ProjectHomeViewTest, StoredBytesThatAreNoPictureShowTheDefaultAndStayStored) {
  Store(SettingsManager::kSplashImage, SqlBlob{'n', 'o', 't', ' ', 'j', 'p', 'g'});
  ProjectHomeView view;
  EXPECT_EQ(view.SplashImage(), Pictures::DefaultSplash());
  EXPECT_EQ(Setting(SettingsManager::kSplashImage).ToText(), "not jpg");
}

TEST_F(ProjectHomeViewTest, SetPictureIsKeptItselfAndStoredAsJpeg) {
  ProjectHomeView view;
  auto picture = solid(64, 48, kRed);
  view.SetSplashImage(picture);
  EXPECT_EQ(view.SplashImage(), picture);
  const SqlBlob bytes = Setting(SettingsManager::kSplashImage).ToBytes();
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);  // a JPEG file's start-of-image marker
  EXPECT_EQ(bytes[1], 0xD8);

  ProjectHomeView next;  // the next run reads it back
  auto reread = next.SplashImage();
  ASSERT_TRUE(reread);
  // A different object shows that the picture was decoded from the stored bytes. JPEG is lossy, so
  // the size is compared rather than the pixels.
  EXPECT_NE(reread, picture);
  EXPECT_EQ(reread->Width(), 64);
  EXPECT_EQ(reread->Height(), 48);
}

TEST_F(ProjectHomeViewTest, EmptyLinkIsReadAgainAndASetLinkIsStored) {
  ProjectHomeView view;
  EXPECT_EQ(view.Link(), "");
  // Stored past the view, after it has already answered with an empty link: an empty result must
  // not be remembered as final.
  Store(SettingsManager::kSplashLink, std::string("https://www.example.com/a"));
  EXPECT_EQ(view.Link(), "https://www.example.com/a");
  view.SetLink("https://www.example.com/b");
  EXPECT_EQ(Setting(SettingsManager::kSplashLink).ToText(), "https://www.example.com/b");
}

// ---- painting and clicks

namespace {

struct PaintCase {
  int pictureWidth, pictureHeight;
  int left, top, width, height;  // where the picture shows in a 1000 x 600 view
};

class ProjectHomeViewPaint : public ProjectHomeViewTest,
                             public ::testing::WithParamInterface<PaintCase> {};

}  // namespace

TEST_P(ProjectHomeViewPaint, PictureIsFittedIntoTheCentredBox) {
  const PaintCase& c = GetParam();
  auto view = OpenView(1000, 600);
  view->SetSplashImage(solid(c.pictureWidth, c.pictureHeight, kRed));
  window->PaintAreas({});
  const auto& screen = window->Screen();
  // Last column and row inside the picture: 160 + 680 - 1 = 839 and 45 + 510 - 1 = 554 in the
  // first case.
  const int right = c.left + c.width - 1, bottom = c.top + c.height - 1;
  for (auto [x, y] : {std::pair{c.left, c.top}, {right, c.top}, {c.left, bottom}, {right, bottom}})
    EXPECT_EQ(screen->Pixel(x, y), kRed) << x << "," << y;
  // One pixel beyond the edges must already be ground, so a picture drawn a pixel too large or
  // shifted fails.
  for (auto [x, y] : {std::pair{c.left - 1, c.top},
                      {c.left, c.top - 1},
                      {right + 1, bottom},
                      {right, bottom + 1},
                      {0, 0},
                      {999, 599}})
    EXPECT_EQ(screen->Pixel(x, y), ProjectHomeView::kGround) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ProjectHomeViewPaint,
                         ::testing::Values(PaintCase{400, 300, 160, 45, 680, 510},
                                           PaintCase{1700, 500, 75, 175, 850, 250}));

TEST_F(ProjectHomeViewTest, ClickOpensTheLinkWithoutClaimingTheClick) {
  auto view = OpenView();
  EXPECT_EQ(view->MouseCursor, plat::Cursor::PointingHand());
  EXPECT_FALSE(view->MouseDown(10, 10));
  EXPECT_TRUE(desktop->OpenedUrls().empty());  // no link: nothing opens
  view->SetLink("https://www.example.com/spring");
  EXPECT_FALSE(view->MouseDown(10, 10));
  EXPECT_EQ(desktop->OpenedUrls(), std::vector<std::string>{"https://www.example.com/spring"});
}

// ---- the campaign

TEST_F(ProjectHomeViewTest, OpeningShowsTheStoredCampaignAndDoesNotWaitForTheService) {
  StoreCampaign(solid(80, 60, kBlue), "https://www.example.com/old");
  service->campaign = Campaign("https://pictures.example.com/new.jpg");
  auto fresh = solid(120, 90, kRed);
  service->picture = fresh;
  // Must precede OpenView, or the answer could arrive before the stored campaign is checked.
  service->Hold();  // the health check does not answer yet

  auto view = OpenView();
  EXPECT_TRUE(view->FetchingCampaign());
  ASSERT_TRUE(view->SplashImage());
  EXPECT_EQ(view->SplashImage()->Width(), 80);
  EXPECT_EQ(view->Link(), "https://www.example.com/old");

  service->Release();
  WaitForCampaign(view);
  // The downloaded picture object itself is shown, not a copy read back from the settings.
  EXPECT_EQ(view->SplashImage(), fresh);
  EXPECT_EQ(view->Link(), "https://www.example.com/new");
  EXPECT_EQ(Setting(SettingsManager::kSplashLink).ToText(), "https://www.example.com/new");
  EXPECT_EQ(service->AdsAskedFor(), std::vector<std::string>{kUser});
}

namespace {

// One way for a campaign to be incomplete; `downloads` says whether the service has a picture to
// hand out.
struct KeptCase {
  const char* name;
  bool online;
  std::string userId;
  const char* imageUrl;
  bool downloads;
};

// GoogleTest finds this overload by argument lookup and prints the case's name when a test fails.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class ProjectHomeViewKeeps : public ProjectHomeViewTest,
                             public ::testing::WithParamInterface<KeptCase> {};

}  // namespace

TEST_P(ProjectHomeViewKeeps, StoredPictureAndLinkStayWithoutAWholeCampaign) {
  const KeptCase& c = GetParam();
  StoreCampaign(solid(80, 60, kBlue), "https://www.example.com/old");
  // Taken after storing, so the later byte comparison detects any replacement of the stored
  // picture.
  const SqlBlob storedBytes = Setting(SettingsManager::kSplashImage).ToBytes();
  service->online = c.online;
  service->userId = c.userId;
  service->campaign = Campaign(c.imageUrl);
  if (c.downloads) service->picture = solid(120, 90, kRed);

  auto view = OpenView();
  // The fetch must have ended first; checked earlier, the old values would still be there whatever
  // the answer was.
  WaitForCampaign(view);
  EXPECT_EQ(view->SplashImage()->Width(), 80);
  // The campaign offers a new link in every case, yet the old one stays: picture and link change
  // together or not at all.
  EXPECT_EQ(view->Link(), "https://www.example.com/old");
  EXPECT_EQ(Setting(SettingsManager::kSplashImage).ToBytes(), storedBytes);
  EXPECT_EQ(Setting(SettingsManager::kSplashLink).ToText(), "https://www.example.com/old");

  view->MouseDown(10, 10);  // offline too, a click opens the stored campaign's link
  EXPECT_EQ(desktop->OpenedUrls(), std::vector<std::string>{"https://www.example.com/old"});
}

// Each case spoils one condition and keeps the others good: no connection, no user, no picture, or
// an http picture address instead of https. The last has a picture ready, so the address alone
// must rule it out. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Answers, ProjectHomeViewKeeps,
                         ::testing::Values(KeptCase{"Offline", false, kUser,
                                                    "https://pictures.example.com/new.jpg", true},
                                           KeptCase{"SignedOut", true, TargetedAd::kEmptyUserId,
                                                    "https://pictures.example.com/new.jpg", true},
                                           KeptCase{"DownloadFailed", true, kUser,
                                                    "https://pictures.example.com/new.jpg", false},
                                           KeptCase{"PlainHttpPicture", true, kUser,
                                                    "http://pictures.example.com/new.jpg", true}),
                         [](const auto& info) { return std::string(info.param.name); });
