// One share as the user makes it, against the tests' HTTPS server as the web service: a
// click on the share button of a view in the main window, the health check, the post popup
// on the popup layer loading the accounts, Share, the post on the worker's thread and the
// status window; and the ways a share stops early (offline, an error on the way, Cancel,
// a popup closed without a choice).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QMainWindow>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/ApplicationReset.h"
#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "foundation/FException.h"
#include "foundation/Task.h"
#include "platform/Desktop.h"
#include "platform/DesktopFake.h"
#include "platform/Graphics.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxFake.h"
#include "platform/ResultsWindowFake.h"
#include "platform/Timer.h"
#include "platform/qt/QtDesktopWindow.h"
#include "sharing/FacebookIntegration.h"
#include "sharing/PostToFacebookPopup.h"
#include "sharing/SocialOpsWorker.h"
#include "shell/IWebService.h"
#include "shell/MainFrame.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/ToolkitPictures.h"
#include "webservice/AccountSession.h"
#include "webservice/RestFixture.h"

namespace fs = std::filesystem;
using plat::ResultsWindowFake;
using testnet::ScriptedReply;

namespace {

// Runs the real button, integration, popup, connector and worker against scripted replies; the
// clock, message boxes, desktop and results window are fakes. Time on the main thread moves only
// through mClock, so Click, Paint and RunUntil advance a share step by step: the click runs the
// health check and opens the popup, a paint followed by the delay loads it, and Share hands over
// to a worker on a thread of its own. That thread runs in real time, so its outcome has to be
// awaited with RunUntil. SetUp installs process-wide instances, and TearDown must take each of
// them out again for the next case.
constexpr const char* kUserId = "user-7";
constexpr const char* kPostPath = "/social/facebook/postPhotoJson";
constexpr const char* kOffline =
    "Unable to connect to Korvo servers at this time. This could be because there is no "
    "Internet connection, or because Korvo servers are temporarily unavailable.\n\nPlease try "
    "again later.";

// A client whose health check fails with an error rather than an answer.
class BrokenService final : public IWebService {
 public:
  bool IsOnline() override { throw FException("health check exploded"); }
};

// Encodes a 48 x 48 picture of one colour in memory. PNG is lossless, so the exact colour can be
// checked after download, and toStdString copies by length, so zero bytes in the data survive.
std::string pngOf(QColor colour) {
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class ShareFlowTest : public RestFixture {
 protected:
  void SetUp() override {
    testsupport::ResetApplicationSingletons();
    // The fresh home and the template file have to be in place before DatabaseManager::Instance()
    // below creates the database from them.
    testsupport::UseFreshHome("share");
    DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
    plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
    ToolkitPictures::SetProvider([](const std::string& name) { return Pictures::Named(name); });
    plat::TimerService::SetInstance(mClock);
    plat::MessageBox::SetInstance(mBoxes);
    plat::Desktop::SetInstance(mDesktop);
    ResultsWindowFake::Install();
    RestFixture::SetUp();
    RestConnector::RegisterRecords();
    IWebService::SetInstance(std::make_shared<RestConnector>());
    DatabaseManager::Instance();
    AccountSession::SetUserId(kUserId);
    ScriptService();

    // Registers the factory that IShareIntegration::Create uses, so it must come before the two
    // shares are made.
    FacebookIntegration::Install();
    // Counts each rendering and reads mPicture at the time of the call. The lambda captures the
    // fixture, so the share must not outlive it.
    mShare = IShareIntegration::Create([this] {
      ++mDelegateCalls;
      return mPicture;
    });
    mOtherShare = IShareIntegration::Create([this] {
      ++mOtherDelegateCalls;
      return plat::Picture::Create(10, 10);
    });
    OpenView();
  }
  void TearDown() override {
    // A case may end with the status window still open; it is closed first, and the events then
    // processed let it go while the fakes are still installed.
    if (ResultsWindowFake* window = ResultsWindowFake::Last()) window->Close();
    QCoreApplication::processEvents();
    // The shares are dropped while the services they may use are still set.
    mShare.reset();
    mOtherShare.reset();
    testsupport::ResetApplicationSingletons();
    IShareIntegration::SetFactory({});
    IWebService::SetInstance(nullptr);
    ResultsWindowFake::Uninstall();
    plat::Desktop::SetInstance(nullptr);
    plat::MessageBox::SetInstance(nullptr);
    plat::TimerService::SetInstance(nullptr);
    ToolkitPictures::SetProvider({});
    plat::Desktop::SetResourcesFolder({});
    DatabaseManager::SetTemplateFile({});
    RestFixture::TearDown();
  }

  // The service of a user with one connected account and one page of it; the avatar lies
  // on another host than the service.
  void ScriptService() {
    // A reply is given as status, headers and body, and stays in place for its path until a case
    // scripts another.
    mServer.Script("/health", {200, {}, "{\"status\":\"ok\"}"});
    const std::string avatar = address("localhost", "/avatars/anna.png");
    mServer.Script("/social/facebook/getSocialUsers",
                   {200,
                    {},
                    "[{\"id\":\"s-1\",\"userId\":\"user-7\",\"providerUserId\":\"fb-anna\","
                    "\"displayName\":\"Anna Lind\",\"imageUrl\":\"" +
                        avatar + "\",\"accessToken\":\"provider-secret\"}]"});
    mServer.Script("/social/facebook/getPages",
                   {200, {}, "[{\"id\":\"p-studio\",\"name\":\"Lind Studio\"}]"});
    mServer.Script("/avatars/anna.png",
                   {200, {{"Content-Type", "image/png"}}, pngOf(QColor(32, 160, 64))});
    // The page's result comes first and the account's own second, the reverse of the rows in the
    // status window, so the rows can only be right if results are matched by id. The account's own
    // result carries its provider id in pageId.
    mServer.Script(kPostPath,
                   {200,
                    {},
                    "[{\"pageId\":\"p-studio\",\"socialId\":\"s-1\",\"httpStatus\":200},"
                    "{\"pageId\":\"fb-anna\",\"socialId\":\"s-1\",\"httpStatus\":401}]"});
  }

  // The two views, each with its share button in its corner, in a window large enough for
  // the popup.
  void OpenView() {
    MainFrame& frame = MainFrame::Instance();
    // The cast is to a reference, so a main window of another kind throws here at once rather than
    // failing later on a null pointer.
    auto& window = dynamic_cast<plat::QtDesktopWindow&>(frame.Window());
    // A maximized window would not take the size set next, so it is put back to normal first; the
    // events are then processed so that the new size is in force before the views are placed.
    window.Window()->setWindowState(Qt::WindowNoState);
    window.Window()->resize(1200, 900);
    QCoreApplication::processEvents();
    // The views span 300 to 600 and 700 to 1000, so they do not overlap and a click on one button
    // cannot reach the other.
    for (const auto& [share, left] : {std::pair{mShare, 300}, std::pair{mOtherShare, 700}}) {
      auto view = std::make_shared<FlatUIObject>();
      view->SetLeft(left);
      view->SetTop(100);
      view->SetWidth(300);
      view->SetHeight(200);
      frame.FlatUI->AddChild(view);
      view->AddChild(share->ShareButton());
    }
  }

  // A press and release in the middle of the widget, a while after the last one, with the
  // window painted, as the event loop would have it.
  void Click(const FlatUIObjectPtr& widget) {
    // Time moves before the press, so timers already due fire first. A popup opened by this very
    // click has not been painted yet and therefore does not load during it.
    mClock->Advance(1000);
    Paint();
    // The host takes coordinates of the whole surface, hence the absolute position; for a 32 pixel
    // button the point lies 16 pixels in from its corner.
    const int x = widget->AbsoluteLeft() + widget->Width() / 2;
    const int y = widget->AbsoluteTop() + widget->Height() / 2;
    FlatUIRoot& host = *MainFrame::Instance().FlatUI;
    host.SurfaceMouseDown(x, y, false);
    host.SurfaceMouseUp(x, y);
  }
  // Draws the whole window into a picture that is then thrown away. What counts is the effect of
  // painting: the popup's first paint starts the delay of its load.
  void Paint() {
    FlatUIRoot& host = *MainFrame::Instance().FlatUI;
    plat::PicturePtr screen = plat::Picture::Create(host.FlatUI->Width(), host.FlatUI->Height());
    plat::Graphics g = plat::Graphics::ForPicture(screen);
    host.SurfacePaint(g, {});
  }
  std::shared_ptr<PostToFacebookPopup> ShownPopup() const {
    // Existing() gives null when there is no frame, so merely looking for the popup does not build
    // a window. A layer showing another kind of panel gives null as well.
    MainFrame* frame = MainFrame::Existing();
    if (!frame || !frame->PopupLayer) return nullptr;
    return std::dynamic_pointer_cast<PostToFacebookPopup>(frame->PopupLayer->CurrentPanel());
  }
  // Clicks the share button, then lets the popup paint and load.
  std::shared_ptr<PostToFacebookPopup> ClickAndLoad() {
    Click(mShare->ShareButton());
    auto popup = ShownPopup();
    // Null tells the case that no popup opened, which the callers assert on. Otherwise the
    // returned pointer keeps the popup alive, so it can still be examined after it has closed.
    if (!popup) return nullptr;
    // The order matters: this paint starts the delay and the advance ends it, with the accounts
    // and the picture loaded inside that advance. The second paint draws the result.
    Paint();
    mClock->Advance(PostToFacebookPopup::kInitDelayMs);
    Paint();
    return popup;
  }
  // Runs the main thread's timers and events until done says so or the time is up.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // The limit is in real time because the worker and the server run in real time; the manual
    // clock would not wait for them.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      // Each turn moves the manual clock by one dispatch period, so work handed back to the main
      // thread by a Task gets delivered. The condition is asked only after that and after the Qt
      // events.
      mClock->Advance(Task::kDispatchPeriodMs);
      QCoreApplication::processEvents();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // The paths in the order the server received them, so comparing the list checks both which
  // requests were made and their sequence.
  std::vector<std::string> paths() const {
    std::vector<std::string> list;
    for (const auto& request : mServer.Requests()) list.push_back(request.Path);
    return list;
  }

  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
  std::shared_ptr<plat::DesktopFake> mDesktop = std::make_shared<plat::DesktopFake>();
  std::shared_ptr<IShareIntegration> mShare;
  std::shared_ptr<IShareIntegration> mOtherShare;
  // A size unlike that of the preview box, so the posted image shows whether the original or the
  // scaled copy was sent.
  plat::PicturePtr mPicture = [] {
    plat::PicturePtr p = plat::Picture::Create(640, 400);
    p->Fill(plat::Color(0xC03020u));
    return p;
  }();
  int mDelegateCalls = 0;
  int mOtherDelegateCalls = 0;
};

TEST_F(ShareFlowTest, TheButtonSitsInTheViewsCornerWithTheLogo) {
  auto button = std::dynamic_pointer_cast<FlatUIImageButton>(mShare->ShareButton());
  ASSERT_NE(button, nullptr);
  // Asking again gives the same button; a new one each time would leave the button in the view
  // without its share.
  EXPECT_EQ(mShare->ShareButton(), button);
  EXPECT_EQ((plat::Rect{button->Left(), button->Top(), button->Width(), button->Height()}),
            (plat::Rect{10, 10, 32, 32}));
  EXPECT_FALSE(button->UseOverlay) << "the logo in its own colours";
  ASSERT_NE(button->Original(), nullptr);
  EXPECT_EQ(button->MouseOverImage, Pictures::FBfLogo_Mouseover());
  EXPECT_NE(mOtherShare->ShareButton(), button) << "every view has its own";
}

TEST_F(ShareFlowTest, AClickSharesTheSpreadAndShowsHowItWent) {
  auto popup = ClickAndLoad();
  ASSERT_NE(popup, nullptr) << "the post popup is on the layer";
  EXPECT_EQ(mDelegateCalls, 1);
  EXPECT_EQ(mOtherDelegateCalls, 0) << "only the clicked view renders";
  // The health check belongs to the click; the other three come from the popup's load, with the
  // avatar fetched before the pages.
  EXPECT_EQ(paths(), (std::vector<std::string>{"/health", "/social/facebook/getSocialUsers",
                                               "/avatars/anna.png", "/social/facebook/getPages"}));

  Click(popup->PostButton);
  EXPECT_EQ(MainFrame::Instance().PopupLayer, nullptr) << "the layer closes with the popup";
  ASSERT_TRUE(RunUntil([] { return ResultsWindowFake::Last() != nullptr; })) << "no status window";

  // One request carries both targets; the page and the account are not posted separately.
  const auto posts = mServer.RequestsTo(kPostPath);
  ASSERT_EQ(posts.size(), 1u);
  const QJsonObject body =
      QJsonDocument::fromJson(QByteArray::fromStdString(posts[0].Body)).object();
  EXPECT_EQ(body["caption"].toString(), "#KorvoSoftware");
  EXPECT_EQ(body["fileName"].toString(), "image.jpg");
  // Maps the account's social id to its chosen targets, pages before the account's own id, joined
  // by a comma.
  EXPECT_EQ(body["socialIdMap"].toObject(), (QJsonObject{{"s-1", "p-studio,fb-anna"}}));
  // The picture travels as base64 text inside the JSON. Reading only its size is enough here,
  // since JPEG does not keep colours exactly.
  QByteArray jpeg = QByteArray::fromBase64(body["base64"].toString().toLatin1());
  QBuffer buffer(&jpeg);
  EXPECT_EQ(QImageReader(&buffer).size(), QSize(640, 400)) << "the spread at its own size";

  ResultsWindowFake& window = *ResultsWindowFake::Last();
  EXPECT_TRUE(window.IsVisible());
  EXPECT_EQ(window.Parent, &MainFrame::Instance().Window()) << "over the main window";
  ASSERT_EQ(window.RowCount(), 2);
  // The account comes first and its page second. The 401 scripted for fb-anna becomes "Failed"
  // with a reason, the 200 for p-studio becomes "Success".
  EXPECT_EQ(window.CellText(0, 1), "Anna Lind");
  EXPECT_EQ(window.CellText(0, 2), "Failed");
  EXPECT_EQ(window.CellText(0, 3), "Authorization required.");
  ASSERT_NE(window.CellTag(0, 0), nullptr) << "the account's picture from the other host";
  // 0x20A040 is the avatar's QColor(32, 160, 64) in hexadecimal, which shows that the downloaded
  // picture reached the row.
  EXPECT_EQ(window.CellTag(0, 0)->Pixel(20, 20), plat::Color(0x20A040u));
  EXPECT_EQ(window.CellText(1, 1), "Lind Studio");
  EXPECT_EQ(window.CellText(1, 2), "Success");
  EXPECT_EQ(window.CellText(1, 3), "You are a rockstar.");
  EXPECT_TRUE(mBoxes->Texts().empty());

  window.PressOk();
  EXPECT_FALSE(window.IsVisible());
}

TEST_F(ShareFlowTest, APostWithoutResultsIsToldInAMessageBox) {
  // Takes the place of the reply scripted in SetUp. The request itself succeeds, so the message
  // comes from the empty list and not from an HTTP error.
  mServer.Script(kPostPath, {200, {}, "[]"});
  auto popup = ClickAndLoad();
  ASSERT_NE(popup, nullptr);
  Click(popup->PostButton);
  ASSERT_TRUE(RunUntil([this] { return !mBoxes->Texts().empty(); }));
  EXPECT_EQ(mBoxes->Texts(),
            (std::vector<std::string>{
                "Could not verify Facebook sharing status.  An error may have occurred."}));
  EXPECT_EQ(ResultsWindowFake::Last(), nullptr);
}

TEST_F(ShareFlowTest, OfflineTellsOnceAndShowsNoPopup) {
  // The server can be reached but answers with an error status; that counts as offline too, and
  // nothing beyond the health check is requested.
  mServer.Script("/health", {503, {}, ""});
  Click(mShare->ShareButton());
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{kOffline});
  EXPECT_EQ(MainFrame::Instance().PopupLayer, nullptr);
  EXPECT_EQ(paths(), std::vector<std::string>{"/health"});
  EXPECT_EQ(mDelegateCalls, 0);
}

TEST_F(ShareFlowTest, AnErrorWhileTheShareIsPreparedIsLoggedAndTold) {
  // Replaces the connector after the shares were created, so the integration has to look the
  // service up at the time of the click.
  IWebService::SetInstance(std::make_shared<BrokenService>());
  Click(mShare->ShareButton());
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{kOffline});
  EXPECT_EQ(MainFrame::Instance().PopupLayer, nullptr);
  bool logged = false;
  // Both texts must stand on the same line, which ties the exception to the integration's own
  // error entry.
  for (const auto& line : newLogLines())
    logged |= line.find("ERROR: FacebookIntegration") != std::string::npos &&
              line.find("health check exploded") != std::string::npos;
  EXPECT_TRUE(logged) << newLog();
}

TEST_F(ShareFlowTest, TheIntegrationItselfAsksOnlyTheHealthCheck) {
  // A bare click without the paint that ClickAndLoad adds, so the popup is open but its load has
  // not begun.
  Click(mShare->ShareButton());
  EXPECT_NE(ShownPopup(), nullptr);
  EXPECT_EQ(paths(), std::vector<std::string>{"/health"}) << "the popup loads, after its paint";
  EXPECT_EQ(mDelegateCalls, 0);
}

TEST_F(ShareFlowTest, CancelClosesTheLayerAndPostsNothing) {
  auto popup = ClickAndLoad();
  ASSERT_NE(popup, nullptr);
  Click(popup->CancelButton);
  EXPECT_EQ(MainFrame::Instance().PopupLayer, nullptr);
  EXPECT_EQ(popup->ValueDictionary["action"], "cancel");
  // The condition is never met, so this simply keeps timers and events running for 300 ms; the
  // result is of no interest.
  RunUntil([] { return false; }, std::chrono::milliseconds(300));  // a worker would post now
  EXPECT_TRUE(mServer.RequestsTo(kPostPath).empty());
  EXPECT_FALSE(popup->SocialOps->IsRunning());
  EXPECT_EQ(ResultsWindowFake::Last(), nullptr);
  EXPECT_TRUE(mBoxes->Texts().empty());
}

// Quitting with the loaded popup on the window: the window's end closes the popup and the
// share's close handler builds no window anew, nor posts anything.
TEST_F(ShareFlowTest, TheWindowsEndClosesTheLoadedPopupAndLeavesNoWindow) {
  auto popup = ClickAndLoad();
  ASSERT_NE(popup, nullptr);
  // The popup pointer held here outlives the window, which is what allows the checks below. They
  // ask Existing(), since Instance() could build a new frame and hide the outcome.
  MainFrame::ResetInstance();
  EXPECT_EQ(MainFrame::Existing(), nullptr);
  EXPECT_EQ(popup->Parent(), nullptr);
  EXPECT_FALSE(popup->SocialOps->IsRunning());
  EXPECT_TRUE(mServer.RequestsTo(kPostPath).empty());
  EXPECT_TRUE(mBoxes->Texts().empty());
}

struct ChoiceCase {
  // Shown through PrintTo only. The suite uses GoogleTest's numbered test names, so spaces are
  // allowed here.
  const char* name;
  KorvoPopup::Dictionary values;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class PopupChoice : public ShareFlowTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(PopupChoice, AnyClosingOfThePopupClosesTheLayer) {
  auto popup = ClickAndLoad();
  ASSERT_NE(popup, nullptr);
  // Replaces the whole dictionary and closes the popup directly, without its buttons, so the close
  // handler sees exactly these values. None of the three cases asks for a post, and the last
  // equals what Cancel leaves behind.
  popup->ValueDictionary = GetParam().values;
  popup->Close();
  EXPECT_EQ(MainFrame::Instance().PopupLayer, nullptr);
  EXPECT_FALSE(popup->SocialOps->IsRunning());
  EXPECT_TRUE(mServer.RequestsTo(kPostPath).empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, PopupChoice,
                         testing::Values(ChoiceCase{"no action", {}},
                                         ChoiceCase{"another action", {{"action", "later"}}},
                                         ChoiceCase{"cancel", {{"action", "cancel"}}}));

}  // namespace
