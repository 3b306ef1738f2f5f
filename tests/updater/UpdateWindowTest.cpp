// The update window against the tests' HTTPS server: the offer's texts, what a download
// writes and opens for each way its length and digest can come out, network failures and
// redirects, and the window's closing with a transfer still running.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventLoopWait.h"
#include "TestHttpsServer.h"
#include "common/TestSupport.h"
#include "foundation/AppConfig.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "platform/DesktopFake.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "platform/UpdateWindowViewFake.h"
#include "shell/App.h"
#include "shell/IUnappliedEdits.h"
#include "shell/MainFrame.h"
#include "shell/ModuleView.h"
#include "updater/UpdateWindow.h"
#include "updater/UpdaterEngine.h"

using namespace std::chrono_literals;
using Control = plat::UpdateWindowView::Control;
using testnet::ScriptedReply;
namespace fs = std::filesystem;

namespace {

void spinFor(int ms) {
  testnet::SpinUntil([] { return false; }, ms);
}

std::string md5(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5)
      .toHex()
      .toStdString();
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Every regular file under the folder.
std::vector<fs::path> filesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

// A desktop whose file opener refuses, as one without a handler for the file's type does.
class RefusingDesktop final : public plat::Desktop {
 public:
  bool OpenUrl(const std::string& url) override {
    asked.push_back(url);
    return false;
  }
  bool Launch(const fs::path&, const std::vector<std::string>&) override { return false; }
  void Quit(int exitCode) override { quits.push_back(exitCode); }

  std::vector<std::string> asked;
  std::vector<int> quits;
};

class UpdateWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
    AppSettings::Override("ExtraCaCertificates",
                          testnet::TestHttpsServer::CertificateFile().string());
    plat::UpdateWindowViewFake::Install();
    plat::Desktop::SetInstance(mDesktop);
    plat::MessageBox::SetInstance(mBoxes);
    plat::TimerService::SetInstance(mClock);
    UpdateWindow::SetDownloadRoot(mRoot);
  }

  void TearDown() override {
    UpdateWindow::Reset();
    UpdateWindow::SetDownloadRoot({});
    plat::UpdateWindowView::SetFactory({});
    plat::Desktop::SetInstance(nullptr);
    plat::MessageBox::SetInstance(nullptr);
    plat::TimerService::SetInstance(nullptr);
    AppSettings::ClearOverrides();
  }

  std::string url(const std::string& target) const {
    return "https://127.0.0.1:" + std::to_string(mServer.Port()) + target;
  }

  // Offers the download and returns the window's view.
  plat::UpdateWindowViewFake& offer(const std::string& downloadUrl, int64_t length,
                                    const std::string& checksum,
                                    const std::string& version = "2.0") {
    UpdateWindow::Instance().Init(version, url("/notes.html"), downloadUrl, length, checksum,
                                  "Korvo");
    return *plat::UpdateWindowViewFake::Last();
  }

  // The offer's look: Install and Later, no bar, no Cancel.
  static void expectOffer(const plat::UpdateWindowViewFake& view) {
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(view.Visible(Control::InstallButton));
    EXPECT_TRUE(view.Enabled(Control::InstallButton));
    EXPECT_EQ(view.Text(Control::InstallButton), "Install Update");
    EXPECT_TRUE(view.Visible(Control::LaterButton));
    EXPECT_FALSE(view.Visible(Control::Progress));
    EXPECT_FALSE(view.Visible(Control::CancelButton));
  }

  // Presses Install and waits until the download has ended one way or another.
  void install(plat::UpdateWindowViewFake& view) {
    view.Press(Control::InstallButton);
    testnet::SpinUntil(
        [&] { return !mBoxes->ShownBoxes().empty() || !mDesktop->OpenedUrls().empty(); });
  }

  testnet::TestHttpsServer mServer;
  fs::path mRoot = testsupport::FreshFolder("updates");
  std::shared_ptr<plat::DesktopFake> mDesktop = std::make_shared<plat::DesktopFake>();
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
};

TEST_F(UpdateWindowTest, TheOfferFillsItsTextsAndShowsTheNotesAsText) {
  mServer.Script("/notes.html", {200, {}, "<p>Faster <b>export</b></p>"});
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 10, "ab", "3.1 %1");
  EXPECT_TRUE(view.IsVisible());
  EXPECT_TRUE(UpdateWindow::IsOpen());
  EXPECT_EQ(view.Title(), "Software Update");
  EXPECT_EQ(view.Text(Control::Headline), "A new version of Korvo is available!");
  // Each placeholder is filled once, at its first place: the version's own "%1" stays.
  EXPECT_EQ(view.Text(Control::Sentence), "Korvo 3.1 %1 is now available\u2014you have " +
                                              App::ShortVersion() +
                                              ". Would you like to download it now?");
  EXPECT_TRUE(view.Visible(Control::InstallButton));
  EXPECT_TRUE(view.Visible(Control::LaterButton));
  EXPECT_FALSE(view.Visible(Control::CancelButton));
  EXPECT_FALSE(view.Visible(Control::Progress));
  EXPECT_FALSE(view.Visible(Control::SkipButton));
  ASSERT_TRUE(testnet::SpinUntil([&] { return !view.NotesText().empty(); }));
  EXPECT_EQ(view.NotesText(), "Faster export");
}

// Release notes that trickle in are given up once their whole exchange has lasted the
// deadline, though no pause between two pieces reaches the idle time-out.
TEST_F(UpdateWindowTest, TrickledNotesAreGivenUpAtTheirDeadline) {
  testnet::ScriptedReply trickle{200, {}, "<p>Faster export, and much more</p>"};
  trickle.Chunks = 10;
  trickle.ChunkPause = std::chrono::milliseconds(100);
  mServer.Script("/notes.html", trickle);
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 10, "ab");
  ASSERT_TRUE(testnet::SpinUntil([&] { return !mServer.RequestsTo("/notes.html").empty(); }));
  for (int step = 0; step < 2; ++step) {
    testnet::SpinUntil([] { return false; }, 250);
    mClock->Advance(15000);  // half the deadline
  }
  // Long after the last piece was sent.
  EXPECT_FALSE(testnet::SpinUntil([&] { return !view.NotesText().empty(); }, 2000));
}

struct DownloadCase {
  const char* name;
  int status;
  std::string served;
  int64_t length;       // what the feed said
  std::string digest;   // what the feed said
  std::string message;  // the one message shown; empty when the file was opened
};

class UpdateWindowDownloads : public UpdateWindowTest,
                              public testing::WithParamInterface<DownloadCase> {};

TEST_P(UpdateWindowDownloads, WritesAndOpensOnlyAVerifiedInstaller) {
  const DownloadCase& c = GetParam();
  ScriptedReply reply{c.status, {}, c.served};
  reply.Chunks = 3;
  mServer.Script("/korvo-2.0.deb", reply);
  plat::UpdateWindowViewFake& view = offer(url("/korvo-2.0.deb"), c.length, c.digest);
  install(view);

  if (c.message.empty()) {
    EXPECT_TRUE(mBoxes->Texts().empty());
    ASSERT_EQ(mDesktop->OpenedUrls().size(), 1u);
    const fs::path opened =
        QUrl(QString::fromStdString(mDesktop->OpenedUrls()[0])).toLocalFile().toStdString();
    EXPECT_EQ(opened.filename(), "install.deb");
    EXPECT_EQ(testsupport::ReadFile(opened), c.served);
    // A private folder of the download root; the file itself is never executable.
    EXPECT_EQ(opened.parent_path().parent_path(), mRoot);
    EXPECT_EQ(fs::status(opened.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(opened).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mDesktop->QuitRequests(), std::vector<int>{0});
  } else {
    EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(mDesktop->OpenedUrls().empty());
    EXPECT_TRUE(filesUnder(mRoot).empty());
    EXPECT_TRUE(mDesktop->QuitRequests().empty());
    // The window offers the update again, rather than an empty bar and Cancel.
    expectOffer(view);
  }
}

const std::string kInstaller(5000, 'k');
const std::string kLess = "Failed to download file. We got less bytes than we should.";
const std::string kNoMatch = "Failed to download file. The file does not match the checksum.";

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateWindowDownloads,
    testing::Values(
        DownloadCase{"Exact", 200, kInstaller, 5000, md5(kInstaller), ""},
        DownloadCase{"UpperCaseDigest", 200, kInstaller, 5000, upper(md5(kInstaller)), ""},
        // A length of 0 gives no percentage to divide by.
        DownloadCase{"EmptyInstaller", 200, "", 0, md5(""), ""},
        DownloadCase{"OneByteMore", 200, kInstaller + "x", 5000, md5(kInstaller), kLess},
        DownloadCase{"OneByteLess", 200, kInstaller.substr(1), 5000, md5(kInstaller), kLess},
        DownloadCase{"NoDigest", 200, kInstaller, 5000, "", kNoMatch},
        DownloadCase{"WrongDigest", 200, kInstaller, 5000, md5("other"), kNoMatch},
        DownloadCase{"NotFound", 404, "missing", 7, md5("missing"),
                     "Download failed with a network error: 404\n\n404"}),
    [](const auto& info) { return std::string(info.param.name); });

// A transfer that ends early is a lost connection; nothing of it stays on the disk.
TEST_F(UpdateWindowTest, ATransferCutOffIsNetworkError102) {
  for (const bool dropped : {false, true}) {
    mBoxes = std::make_shared<plat::MessageBoxFake>();
    plat::MessageBox::SetInstance(mBoxes);
    ScriptedReply reply{200, {}, kInstaller};
    reply.CutShort = !dropped;
    reply.Drop = dropped;
    mServer.Script("/k.deb", reply);
    UpdateWindow::Reset();
    plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 5000, md5(kInstaller));
    install(view);
    EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{UpdateWindow::NetworkErrorText(102)})
        << dropped;
    EXPECT_TRUE(filesUnder(mRoot).empty()) << dropped;
    EXPECT_TRUE(mDesktop->OpenedUrls().empty()) << dropped;
  }
}

TEST_F(UpdateWindowTest, ACacheFolderThatCannotTakeTheFileIsAWriteFailure) {
  const fs::path blocker = testsupport::FreshFolder("blocked") / "file";
  std::ofstream(blocker) << "x";
  UpdateWindow::SetDownloadRoot(blocker / "updates");
  mServer.Script("/k.deb", {200, {}, "payload"});
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 7, md5("payload"));
  install(view);
  spinFor(200);
  EXPECT_EQ(mBoxes->Texts(),
            std::vector<std::string>{"Failed to write the updater to disc. No update was "
                                     "installed. "});
  EXPECT_TRUE(mDesktop->OpenedUrls().empty());
  expectOffer(view);
}

// A feed that claims more than any installer has (its digits saturate) is not downloaded at
// all: such a body only ever fills the disk. The window stays at its offer.
TEST_F(UpdateWindowTest, AClaimedLengthPastAnyInstallerIsNotDownloaded) {
  ScriptedReply endless{200, {}, std::string(64 * 1024, 'k')};
  endless.Repeat = 1'000'000;
  mServer.Script("/k.deb", endless);
  for (const int64_t claimed : {UpdateWindow::kMaxInstallerBytes + 1, INT64_MAX}) {
    mBoxes = std::make_shared<plat::MessageBoxFake>();
    plat::MessageBox::SetInstance(mBoxes);
    UpdateWindow::Reset();
    plat::UpdateWindowViewFake& view = offer(url("/k.deb"), claimed, md5("k"));
    install(view);
    EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{UpdateWindow::kImplausibleSize})
        << claimed;
    EXPECT_TRUE(mServer.RequestsTo("/k.deb").empty()) << claimed;
    EXPECT_TRUE(filesUnder(mRoot).empty()) << claimed;
    expectOffer(view);
  }
}

// A body that goes on past the claimed length is stopped there, not read to its end.
TEST_F(UpdateWindowTest, ABodyPastItsClaimedLengthStopsTheDownload) {
  ScriptedReply endless{200, {}, std::string(64 * 1024, 'k')};
  endless.Repeat = 1'000'000;  // 64 GB if it were read whole
  mServer.Script("/k.deb", endless);
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 100'000, md5("k"));
  install(view);
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{kLess});
  EXPECT_TRUE(filesUnder(mRoot).empty());
  expectOffer(view);
}

// With the application running, a verified installer ends it the way closing its window
// does: the project saved, the shut-down line logged, exit code 0.
TEST_F(UpdateWindowTest, AVerifiedInstallerQuitsThroughTheApplicationsClosePath) {
  const AppConfig::EnumConfiguration configuration = AppConfig::Configuration();
  auto app = std::make_unique<App>();
  app->Register();
  mServer.Script("/k.deb", {200, {}, "payload"});
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 7, md5("payload"));
  install(view);
  EXPECT_EQ(mDesktop->OpenedUrls().size(), 1u);
  EXPECT_EQ(mDesktop->QuitRequests(), std::vector<int>{0});
  const std::vector<std::string> lines = testsupport::ReadLines(Debug::AppLog());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.ends_with(std::string("| ") + App::kShutDownLine);
  }));
  app.reset();
  AppConfig::SetConfiguration(configuration);
}

namespace {

// A module view that holds work not yet applied, as the branding designer holds a look.
class HeldWorkView final : public ModuleView, public IUnappliedEdits {
 public:
  HeldWorkView() : ModuleView(GlobalDefs::EnumModuleView::Branding, "", false) {}
  bool HasUnappliedEdits() const override { return held; }
  std::string UnappliedEditsQuestion(Leaving) const override { return "Apply your look?"; }
  std::string ApplyCaption() const override { return "Apply"; }
  void ApplyEdits() override { held = false; }
  void DiscardEdits() override { held = false; }

  bool held = true;
};

}  // namespace

// The quit's question about unapplied work comes before the installer opens: once open, the
// installer ran beside an application whose user had chosen to stay. Staying keeps the
// checked installer and shows the offer again; the answer that lets the quit go on opens it.
TEST_F(UpdateWindowTest, TheQuitsQuestionComesBeforeTheInstallerOpens) {
  const AppConfig::EnumConfiguration configuration = AppConfig::Configuration();
  auto held = std::make_shared<HeldWorkView>();
  MainFrame::SetViewFactory([held](GlobalDefs::EnumModuleView type) -> std::shared_ptr<ModuleView> {
    if (type == GlobalDefs::EnumModuleView::Branding) return held;
    return nullptr;
  });
  auto app = std::make_unique<App>();
  app->Register();
  MainFrame::Instance();
  mServer.Script("/k.deb", {200, {}, "payload"});

  mBoxes->AnswerNext(plat::MessageBox::Answer::Cancel);
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 7, md5("payload"));
  install(view);
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{"Apply your look?"});
  EXPECT_TRUE(mDesktop->OpenedUrls().empty());
  EXPECT_TRUE(mDesktop->QuitRequests().empty());
  EXPECT_EQ(filesUnder(mRoot).size(), 1u) << "the checked installer is kept";
  expectOffer(view);

  mBoxes->AnswerNext(plat::MessageBox::Answer::Yes);
  view.Press(Control::InstallButton);
  testnet::SpinUntil([&] { return !mDesktop->OpenedUrls().empty(); });
  EXPECT_EQ(mBoxes->Texts().size(), 2u);
  EXPECT_FALSE(held->held);
  EXPECT_EQ(mDesktop->OpenedUrls().size(), 1u);
  EXPECT_EQ(mDesktop->QuitRequests(), std::vector<int>{0});

  MainFrame::ResetInstance();
  MainFrame::SetViewFactory(nullptr);
  app.reset();
  AppConfig::SetConfiguration(configuration);
}

TEST_F(UpdateWindowTest, AnUnknownHostIsNetworkError103) {
  plat::UpdateWindowViewFake& view = offer("https://no-such-host.invalid/k.deb", 10, "ab");
  install(view);
  EXPECT_EQ(mBoxes->Texts(),
            std::vector<std::string>{"Download failed with a network error: 103\n\n103: Unable "
                                     "to resolve the address that was specified."});
}

TEST_F(UpdateWindowTest, NetworkErrorTextsByCode) {
  EXPECT_EQ(UpdateWindow::NetworkErrorText(102),
            "Download failed with a network error: 102\n\n102: This code means that you lost "
            "your connection.");
  EXPECT_EQ(UpdateWindow::NetworkErrorText(0),
            "Download failed with a network error: 0\n\n0: No error.");
  EXPECT_EQ(UpdateWindow::NetworkErrorText(42), "Download failed with a network error: 42\n\n42");
}

TEST_F(UpdateWindowTest, FourRedirectsAreFollowedAndTheFifthRefused) {
  for (int i = 1; i <= 5; ++i) {
    mServer.Script("/hop" + std::to_string(i),
                   {302, {{"Location", url("/hop" + std::to_string(i + 1))}}, ""});
  }
  mServer.Script("/hop6", {200, {}, "never"});
  plat::UpdateWindowViewFake& view = offer(url("/hop1"), 5, md5("never"));
  install(view);
  EXPECT_EQ(mBoxes->Texts(),
            std::vector<std::string>{std::string(UpdaterEngine::kFailedToFindUpdate) +
                                     "\n\nToo many redirects on download."});
  EXPECT_EQ(mServer.RequestsTo("/hop5").size(), 1u);
  EXPECT_TRUE(mServer.RequestsTo("/hop6").empty());
  EXPECT_EQ(UpdateWindow::Instance().RedirectCount(), 5);
}

TEST_F(UpdateWindowTest, ARedirectAwayFromHttpsIsRefused) {
  mServer.Script("/k.deb", {302, {{"Location", "http://127.0.0.1:1/k.deb"}}, ""});
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 5, md5("never"));
  install(view);
  EXPECT_EQ(mBoxes->Texts(),
            std::vector<std::string>{std::string(UpdaterEngine::kFailedToFindUpdate) +
                                     "\n\nThe download was redirected to an address that is "
                                     "not https."});
  EXPECT_TRUE(mDesktop->OpenedUrls().empty());
}

// A relative address stays on the https server that answered; an absolute one may name
// another https host.
TEST_F(UpdateWindowTest, RelativeAndAbsoluteRedirectsAreFollowed) {
  mServer.Script("/a/k.deb", {302, {{"Location", "/b/k.deb"}}, ""});
  mServer.Script("/b/k.deb", {301, {{"Location", "next.deb"}}, ""});
  mServer.Script(
      "/b/next.deb",
      {307,
       {{"Location", "https://localhost:" + std::to_string(mServer.Port()) + "/c/korvo.AppImage"}},
       ""});
  mServer.Script("/c/korvo.AppImage", {200, {}, "payload"});
  plat::UpdateWindowViewFake& view = offer(url("/a/k.deb"), 7, md5("payload"));
  install(view);
  EXPECT_TRUE(mBoxes->Texts().empty());
  for (const char* path : {"/a/k.deb", "/b/k.deb", "/b/next.deb", "/c/korvo.AppImage"})
    EXPECT_EQ(mServer.RequestsTo(path).size(), 1u) << path;
  ASSERT_EQ(mDesktop->OpenedUrls().size(), 1u);
  // Named after the address that gave the installer.
  EXPECT_TRUE(mDesktop->OpenedUrls()[0].ends_with("/install.AppImage"));
  EXPECT_EQ(UpdateWindow::Instance().RedirectCount(), 3);
}

TEST_F(UpdateWindowTest, CancelIsEnabledAfterTwoSeconds) {
  ScriptedReply slow{200, {}, "slow"};
  slow.Delay = 5000ms;
  mServer.Script("/k.deb", slow);
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 4, md5("slow"));
  view.Press(Control::InstallButton);
  EXPECT_FALSE(view.Visible(Control::InstallButton));
  EXPECT_FALSE(view.Visible(Control::LaterButton));
  EXPECT_EQ(view.Text(Control::InstallButton), "Downloading...");
  EXPECT_TRUE(view.Visible(Control::Progress));
  EXPECT_TRUE(view.Visible(Control::CancelButton));
  EXPECT_FALSE(view.Enabled(Control::CancelButton));
  mClock->Advance(1999);
  EXPECT_FALSE(view.Enabled(Control::CancelButton));
  mClock->Advance(1);
  EXPECT_TRUE(view.Enabled(Control::CancelButton));
}

// Cancel and the close box both end the transfer: nothing is shown, written or opened for
// what the server still sends.
TEST_F(UpdateWindowTest, ClosingDuringTheDownloadSilencesIt) {
  ScriptedReply slow{200, {}, kInstaller};
  slow.Chunks = 5;
  slow.ChunkPause = 80ms;
  mServer.Script("/k.deb", slow);
  for (const bool closeBox : {false, true}) {
    plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 5000, md5(kInstaller));
    view.Press(Control::InstallButton);
    mClock->Advance(UpdateWindow::kEnableCancelMs);
    ASSERT_TRUE(testnet::SpinUntil([&] { return view.Progress() > 0; })) << closeBox;
    if (closeBox) {
      view.PressCloseBox();
    } else {
      view.Press(Control::CancelButton);
      EXPECT_TRUE(view.WasClosed());
    }
    EXPECT_FALSE(UpdateWindow::IsOpen());
    spinFor(600);
    EXPECT_TRUE(mBoxes->Texts().empty()) << closeBox;
    EXPECT_TRUE(mDesktop->OpenedUrls().empty()) << closeBox;
    EXPECT_TRUE(filesUnder(mRoot).empty()) << closeBox;
  }
}

TEST_F(UpdateWindowTest, AClosedWindowIsMadeAfreshForTheNextOffer) {
  plat::UpdateWindowViewFake& first = offer(url("/k.deb"), 1, "a");
  first.Press(Control::LaterButton);
  EXPECT_TRUE(first.WasClosed());
  plat::UpdateWindowViewFake& second = offer(url("/k.deb"), 1, "a");
  EXPECT_NE(&first, &second);
  EXPECT_TRUE(second.IsVisible());
  // An open window is reused as it is.
  EXPECT_EQ(&UpdateWindow::Instance(), &UpdateWindow::Instance());
}

TEST_F(UpdateWindowTest, ThirtySecondsWithoutProgressIsANetworkError) {
  ScriptedReply silent{200, {}, "late"};
  silent.Delay = 4000ms;
  mServer.Script("/k.deb", silent);
  plat::UpdateWindowViewFake& view = offer(url("/k.deb"), 4, md5("late"));
  view.Press(Control::InstallButton);
  testnet::SpinUntil([&] { return !mServer.RequestsTo("/k.deb").empty(); });
  mClock->Advance(30000);
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{UpdateWindow::NetworkErrorText(102)});
}

// A desktop without an opener for the file: the message, then the offer again, so the window
// can be closed or the install tried once more, and the log says where the file is.
TEST_F(UpdateWindowTest, ARefusingOpenerIsALaunchFailureAndTheFileStays) {
  auto refusing = std::make_shared<RefusingDesktop>();
  plat::Desktop::SetInstance(refusing);
  mServer.Script("/k.AppImage", {200, {}, "payload"});
  plat::UpdateWindowViewFake& view = offer(url("/k.AppImage"), 7, md5("payload"));
  view.Press(Control::InstallButton);
  ASSERT_TRUE(testnet::SpinUntil([&] { return !mBoxes->Texts().empty(); }));
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{"Failed to launch the updater. Error 1"});
  ASSERT_EQ(refusing->asked.size(), 1u);
  EXPECT_TRUE(refusing->quits.empty());
  const std::vector<fs::path> left = filesUnder(mRoot);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].filename(), "install.AppImage");
  EXPECT_NE(testsupport::ReadFile(Debug::AppLog()).find(left[0].string()), std::string::npos);

  EXPECT_FALSE(view.Visible(Control::Progress));
  EXPECT_FALSE(view.Visible(Control::CancelButton));
  EXPECT_TRUE(view.Visible(Control::LaterButton));
  EXPECT_TRUE(view.Visible(Control::InstallButton));
  EXPECT_TRUE(view.Enabled(Control::InstallButton));
  EXPECT_EQ(view.Text(Control::InstallButton), "Install Update");

  view.Press(Control::InstallButton);
  ASSERT_TRUE(testnet::SpinUntil([&] { return mBoxes->Texts().size() == 2; }));
  EXPECT_EQ(refusing->asked.size(), 2u);
  EXPECT_EQ(filesUnder(mRoot).size(), 2u);
  view.Press(Control::LaterButton);
  EXPECT_TRUE(view.WasClosed());
}

}  // namespace
