#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <string>

#include "ShellFixture.h"
#include "TestHttpsServer.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppServices.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "platform/DesktopInstanceLock.h"
#include "platform/HttpsRequest.h"
#include "platform/Keys.h"
#include "platform/SpecialFolders.h"
#include "shell/App.h"
#include "shell/AppTexts.h"
#include "shell/IUpdater.h"
#include "shell/IWebService.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/ModuleManager.h"
#include "shell/Pictures.h"
#include "toolkit/ToolkitPictures.h"

namespace fs = std::filesystem;
using GlobalDefs::EnumModuleView;

namespace {

fs::path dataFolder() {
  return plat::SpecialFolders::ApplicationData() / "KorvoSoftware" / "KorvoVovovoda" / "Data";
}

// Index of the first log line that ends with the text; -1 when none.
int lineOf(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() >= text.size() &&
        lines[i].compare(lines[i].size() - text.size(), text.size(), text) == 0)
      return static_cast<int>(i);
  return -1;
}

// Each regular file of the folder by name, with its content.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = testsupport::ReadFile(entry.path());
  return files;
}

class AppStartupTest : public ShellTest {
 protected:
  void TearDown() override {
    plat::Keys::OverrideAsyncModifiers(nullptr);
    ShellTest::TearDown();
  }

  // The Option key is held from now on.
  void HoldOption() {
    static plat::Modifiers option{false, false, false, true};
    plat::Keys::OverrideAsyncModifiers(&option);
  }

  const std::string startupLine = "App | Korvo Vovovoda Startup: " + App::LongVersion() + "-Pro";
};

}  // namespace

// The project manager registers its listeners when app/ installs it, before the application
// object exists: a bus swapped in afterwards would leave imports unheard.
TEST_F(AppStartupTest, KeepsTheBusTheLayersAlreadyListenOn) {
  const auto bus = AppServices::GetEventManager();
  App app;
  EXPECT_EQ(app.EventManager, bus);
  EXPECT_EQ(AppServices::GetEventManager(), bus);
}

TEST_F(AppStartupTest, StartsInOrderAndShowsTheProjectHome) {
  App app;
  EXPECT_EQ(AppConfig::Configuration(), AppConfig::EnumConfiguration::Production);
  EXPECT_EQ(App::Instance(), nullptr);  // not registered before the constructor is done
  ASSERT_TRUE(app.StartUp());
  EXPECT_EQ(App::Instance(), &app);
  EXPECT_EQ(AppServices::GetEventManager(), app.EventManager);
  EXPECT_TRUE(fs::is_regular_file(dataFolder() / "KSAppData.ksa"));

  const auto lines = LogLines();
  const int startup = lineOf(lines, startupLine);
  ASSERT_GE(startup, 0);
  // The window is built after the Open step: its first panel opens later.
  EXPECT_GT(lineOf(lines, "| Opening Panel"), startup);

  auto& frame = MainFrame::Instance();
  EXPECT_TRUE(frame.Visible());
  EXPECT_EQ(ModuleManager::Instance().ActiveModule(), EnumModuleView::ProjectHome);
  auto home = frame.GetModuleView(EnumModuleView::ProjectHome);
  EXPECT_TRUE(home->Visible());
  EXPECT_EQ(home->Left(), 322);  // beside the bar and its new-project panel
  EXPECT_EQ(home->Right(), frame.FlatUI->Width());
  for (auto type : {EnumModuleView::AlbumDesigner, EnumModuleView::Collage,
                    EnumModuleView::Branding, EnumModuleView::Gallery})
    EXPECT_FALSE(frame.GetModuleView(type)->Visible());
  EXPECT_EQ(frame.FlatUI->FlatUI->Children.back(), frame.MainNavBar);
  EXPECT_THROW(frame.GetModuleView(static_cast<EnumModuleView>(2)), std::out_of_range);
  app.Event_Close();
}

fs::perms modeOf(const fs::path& path) {
  return fs::symlink_status(path).permissions() & fs::perms::mask;
}

// Started with a fresh home, or with a data folder an earlier version left open (0755, its
// log 0644).
class DataFolderModeTest : public AppStartupTest, public testing::WithParamInterface<bool> {};

// Whatever the umask and whatever an earlier version left, a start leaves the data folder
// and every file in it (log, lock, databases, settings) to the user alone.
TEST_P(DataFolderModeTest, TheDataFolderAndItsFilesAreTheUsersAlone) {
  const mode_t umaskBefore = ::umask(022);
  if (GetParam()) {
    WriteFile(dataFolder() / "KorvoStudioLog.txt", "an older log\n");
    fs::permissions(dataFolder(), fs::perms(0755));
    fs::permissions(dataFolder() / "KorvoStudioLog.txt", fs::perms(0644));
  }
  App app;
  ASSERT_TRUE(app.StartUp());
  ::umask(umaskBefore);
  EXPECT_EQ(modeOf(dataFolder()), fs::perms::owner_all);
  for (const char* name :
       {"KorvoStudioLog.txt", "LkurgBosUjjxmvtm.lock", "KSAppData.ksa", "KorvoVovovoda.conf"})
    EXPECT_TRUE(fs::is_regular_file(dataFolder() / name)) << name;
  for (const auto& entry : fs::directory_iterator(dataFolder()))
    EXPECT_EQ(modeOf(entry.path()), fs::perms::owner_read | fs::perms::owner_write)
        << entry.path().filename();
  app.Event_Close();
}

INSTANTIATE_TEST_SUITE_P(Starts, DataFolderModeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "EarlierFolder" : "FreshFolder";
                         });

TEST_F(AppStartupTest, SecondInstanceIsRefusedAndTheFirstKeepsItsMutex) {
  App first;
  first.Event_Open();
  ASSERT_FALSE(first.QuitRequested());
  const auto before = filesIn(dataFolder());
  ASSERT_TRUE(before.contains("KorvoStudioLog.txt"));

  App second;
  second.Event_Open();
  EXPECT_TRUE(second.QuitRequested());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{App::kAlreadyRunning});
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{1});  // a script can tell
  const auto lines = LogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.ends_with(startupLine); }),
            1);
  second.Event_Close();
  // The refused instance leaves the running one's log, lock and databases as they were.
  EXPECT_EQ(filesIn(dataFolder()), before);

  plat::DesktopInstanceLock probe(App::kInstanceMutexName, dataFolder());
  EXPECT_FALSE(probe.TryEnter());  // the first instance still holds it
  first.Event_Close();
  EXPECT_TRUE(probe.TryEnter());  // free after the first one closed
}

// A data folder that cannot be written is said to be so, not taken for another instance,
// and the start ends as a failure.
TEST_F(AppStartupTest, ADataFolderThatCannotBeWrittenIsNamed) {
  // A file where the folder should be: not even root can write into it.
  fs::create_directories(dataFolder().parent_path());
  WriteFile(dataFolder(), "not a folder");
  App app;
  app.Event_Open();
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{App::DataFolderNotWritable(dataFolder())});
  EXPECT_NE(App::DataFolderNotWritable(dataFolder()).find(dataFolder().string()),
            std::string::npos);
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{1});
  EXPECT_EQ(app.ExitCode(), 1);
  app.Event_Close();
}

TEST_F(AppStartupTest, MutexOfAnInstanceThatDiedIsFree) {
  // A process that takes the mutex and ends without giving it back, as a killed instance does.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    plat::DesktopInstanceLock held(App::kInstanceMutexName, dataFolder());
    _exit(held.TryEnter() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  App app;
  app.Event_Open();
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_TRUE(messages->Texts().empty());
  app.Event_Close();
}

TEST_F(AppStartupTest, OneDataFolderHasOneInstanceWhateverTheRuntimeFolder) {
  App first;
  first.Event_Open();
  ASSERT_FALSE(first.QuitRequested());
  // A second start from another session: its own runtime folder, the same data folder.
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  setenv("XDG_RUNTIME_DIR", testsupport::FreshFolder("other-session").c_str(), 1);
  App second;
  second.Event_Open();
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_TRUE(second.QuitRequested());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{App::kAlreadyRunning});
  second.Event_Close();
  first.Event_Close();
}

TEST_F(AppStartupTest, SecondStartWithOptionHeldLeavesTheRunningInstancesSettings) {
  App first;
  first.Event_Open();
  const fs::path database = dataFolder() / "KSAppData.ksa";
  const std::string settings = testsupport::ReadFile(database);
  ASSERT_FALSE(settings.empty());

  HoldOption();
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  App second;
  EXPECT_TRUE(messages->ShownBoxes().empty());  // no reset is offered
  EXPECT_EQ(testsupport::ReadFile(database), settings);
  EXPECT_FALSE(fs::exists(dataFolder() / "Backup_KSAppData_Manual.ksa"));
  second.ClearAppDb();  // nor can it be run directly without the lock
  EXPECT_EQ(testsupport::ReadFile(database), settings);
  second.Event_Open();
  EXPECT_TRUE(second.QuitRequested());
  second.Event_Close();
  first.Event_Close();
}

TEST_F(AppStartupTest, SettingsResetReplacesTheOldBackupAndStartsAFreshDatabase) {
  WriteFile(dataFolder() / "KSAppData.ksa", "my settings");
  WriteFile(dataFolder() / "Backup_KSAppData_Manual.ksa", "an older backup");
  HoldOption();
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  App app;
  ASSERT_EQ(messages->ShownBoxes().size(), 1u);
  EXPECT_EQ(messages->ShownBoxes()[0].text, AppTexts::kResetAppDbWarning());
  EXPECT_EQ(messages->ShownBoxes()[0].buttons, plat::MessageBox::Buttons::OkCancel);
  EXPECT_EQ(testsupport::ReadFile(dataFolder() / "Backup_KSAppData_Manual.ksa"), "my settings");
  EXPECT_FALSE(fs::exists(dataFolder() / "KSAppData.ksa"));
  app.Event_Open();
  EXPECT_NE(testsupport::ReadFile(dataFolder() / "KSAppData.ksa"),
            "my settings");  // made from the template
  app.Event_Close();
}

TEST_F(AppStartupTest, SettingsResetCancelledOrWithoutDataChangesNothing) {
  HoldOption();
  { App nothingThere; }  // OK with no data folder: nothing happens
  EXPECT_FALSE(fs::exists(dataFolder()));

  WriteFile(dataFolder() / "KSAppData.ksa", "my settings");
  messages->AnswerNext(plat::MessageBox::Answer::Cancel);
  { App cancelled; }
  EXPECT_EQ(testsupport::ReadFile(dataFolder() / "KSAppData.ksa"), "my settings");
  EXPECT_FALSE(fs::exists(dataFolder() / "Backup_KSAppData_Manual.ksa"));
}

TEST_F(AppStartupTest, SettingsResetKeepsTheDatabaseWhenNoBackupCanBeMade) {
  WriteFile(dataFolder() / "KSAppData.ksa", "my settings");
  // A folder of the backup's name that cannot be removed stands in the way.
  WriteFile(dataFolder() / "Backup_KSAppData_Manual.ksa" / "keep", "x");
  HoldOption();
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  App app;
  EXPECT_EQ(testsupport::ReadFile(dataFolder() / "KSAppData.ksa"), "my settings");
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_NE(messages->Texts()[1].find("could not be cleared"), std::string::npos);
}

TEST_F(AppStartupTest, QuitAndClosingTheWindowSaveTheProjectOnce) {
  App app;
  ASSERT_TRUE(app.StartUp());
  projects->project = true;
  ASSERT_TRUE(MainMenuBar::Instance().Choose("FileQuit"));
  MainFrame::Instance().Window().OnClose();  // the desktop closes the window on its way out
  EXPECT_EQ(projects->saves, std::vector<std::string>{"Saving"});
  const auto lines = LogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.ends_with("MainFrame | Korvo Vovovoda has shut down");
                          }),
            1);
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
  app.Event_Close();
}

TEST_F(AppStartupTest, ClosingTheWindowWhileCrashedSavesNothing) {
  App app;
  ASSERT_TRUE(app.StartUp());
  projects->project = true;
  app.Crashed = true;
  MainFrame::Instance().Window().OnClose();
  EXPECT_TRUE(projects->saves.empty());
  EXPECT_TRUE(Logged("MainFrame | Korvo Vovovoda has shut down"));
  app.Event_Close();
}

namespace {

// An updater whose set-up fails, as a step of the Open handler can.
class FailingUpdater : public IUpdater {
 public:
  void Init(const std::string&) override { throw std::runtime_error("update feed unreadable"); }
};

// Message boxes that fail while they show the crash message.
class FailingMessageBox : public plat::MessageBox {
 public:
  Answer Show(const std::string& text, Buttons, Icon, const std::string&) override {
    shown.push_back(text);
    throw std::runtime_error("no display");
  }
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(AppStartupTest, FailureInTheOpenStepIsReportedAndNoWindowIsMade) {
  for (bool reportFails : {false, true}) {
    IUpdater::SetInstance(std::make_shared<FailingUpdater>());
    auto failing = std::make_shared<FailingMessageBox>();
    if (reportFails) plat::MessageBox::SetInstance(failing);
    App app;
    EXPECT_FALSE(app.StartUp()) << reportFails;
    EXPECT_TRUE(app.Crashed);
    EXPECT_EQ(MainFrame::Existing(), nullptr);
    // The steps after the failing one did not run.
    EXPECT_EQ(app.UserPrefs->EditAppPath, "");
    const std::string log = testsupport::ReadFile(Debug::AppLog());
    EXPECT_NE(log.find("Crash Report: std::runtime_error(update feed unreadable)"),
              std::string::npos);
    if (reportFails) {
      // The failure while showing the message entered the report again, which only let go
      // of the mutex: one report, and the next start is not refused.
      EXPECT_EQ(failing->shown.size(), 1u);
      plat::DesktopInstanceLock probe(App::kInstanceMutexName, dataFolder());
      EXPECT_TRUE(probe.TryEnter());
    } else {
      ASSERT_FALSE(messages->Texts().empty());
      EXPECT_TRUE(messages->Texts().back().starts_with("Korvo Vovovoda quit unexpectedly."));
      EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
    }
    app.Event_Close();
    plat::MessageBox::SetInstance(messages);
  }
}

TEST_F(AppStartupTest, AKeySettingThatIsNoKeyIsShownAndStopsTheStart) {
  AppSettings::Override(DatabaseKeys::kProjectKeySetting, "");
  App app;
  EXPECT_FALSE(app.StartUp());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], DatabaseKeys::Problem());
  EXPECT_NE(messages->Texts()[0].find(DatabaseKeys::kProjectKeySetting), std::string::npos);
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{1});
  EXPECT_FALSE(app.Crashed);
  EXPECT_EQ(MainFrame::Existing(), nullptr);
  // Stopped before any database was opened or made.
  EXPECT_FALSE(fs::exists(dataFolder() / "KSAppData.ksa"));
  app.Event_Close();
}

TEST_F(AppStartupTest, FailureOfTheDatabasesStartIsReportedOnTheMainThread) {
  // The databases open on a worker while the window is built: what stops them still
  // reaches the crash report, and the program quits.
  // (A damaged file would be set aside and the start go on: a folder stands in its place.)
  WriteFile(dataFolder() / "KSAppData.ksa" / "inside", "");
  App app;
  EXPECT_FALSE(app.StartUp());
  EXPECT_TRUE(app.Crashed);
  EXPECT_NE(testsupport::ReadFile(Debug::AppLog()).find("ERROR: App | ["), std::string::npos);
  EXPECT_NE(testsupport::ReadFile(Debug::AppLog()).find("Crash Report: FException("),
            std::string::npos);
  EXPECT_EQ(app.UserPrefs->EditAppPath, "");  // the rest of the Open step did not run
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
  app.Event_Close();
}

TEST_F(AppStartupTest, EditorPathComesFromItsSetting) {
  {
    App first;
    first.Event_Open();
    EXPECT_EQ(first.UserPrefs->EditAppPath, "");
    SettingsManager::Instance()->SetPreference(SettingsManager::kEditorPath,
                                               Variant(std::string("/usr/bin/gimp")));
    first.Event_Close();
  }
  App app;
  app.Event_Open();
  EXPECT_EQ(app.UserPrefs->EditAppPath, "/usr/bin/gimp");
  app.Event_Close();
}

TEST_F(AppStartupTest, ToolkitWidgetsGetTheBuiltInPictures) {
  EXPECT_EQ(ToolkitPictures::PopupHeader(), nullptr);  // nobody has handed them over yet
  App app;
  app.Register();
  const std::pair<plat::PicturePtr (*)(), plat::PicturePtr (*)()> cases[] = {
      {&ToolkitPictures::UpDownArrowsIcon, &Pictures::UpDownArrowsIcon},
      {&ToolkitPictures::MiniCheckIcon, &Pictures::MiniCheckIcon},
      {&ToolkitPictures::PopupHeader, &Pictures::PopupHeader}};
  for (const auto& [toolkit, shell] : cases) {
    ASSERT_TRUE(toolkit());
    EXPECT_EQ(toolkit(), shell());  // the one shared picture, not a copy
  }
}

TEST_F(AppStartupTest, MenuHandlersOfAnObjectThatIsGoneDoNothing) {
  {
    App gone;
    gone.AddMenuHandlers();
    projects->project = true;
  }
  for (const char* item : {"FileQuit", "FileSaveProject", "EditUndo"})
    EXPECT_FALSE(MainMenuBar::Instance().RunHandler(item)) << item;
  EXPECT_TRUE(desktop->QuitRequests().empty());
  EXPECT_TRUE(projects->saves.empty());
}

TEST_F(AppStartupTest, AppDataFolderIsMadeOnFirstReadAndKept) {
  App app;
  const fs::path folder = app.AppDataFolder();
  EXPECT_EQ(folder, dataFolder());
  EXPECT_TRUE(fs::is_directory(folder));
  app.SetAppDataFolder("/elsewhere");
  EXPECT_EQ(app.AppDataFolder(), "/elsewhere");
}

TEST(AppVersions, SuffixesOfEachConfiguration) {
  using C = AppConfig::EnumConfiguration;
  const std::tuple<C, const char*, const char*> cases[] = {{C::Development, "-Dev", "-Dev"},
                                                           {C::Test, "-Test", "-Test"},
                                                           {C::Production, "-Pro", ""},
                                                           {C::Local, "", ""}};
  for (const auto& [configuration, startup, crash] : cases) {
    EXPECT_EQ(App::StartupSuffix(configuration), startup);
    EXPECT_EQ(App::CrashSuffix(configuration), crash);
  }
}

// ---- the web service's health check at start-up

namespace {

// A web service whose health answer waits until the test lets it go.
class SlowService : public IWebService {
 public:
  class Sync : public SyncManager {
   public:
    void StartSync() override { ++starts; }
    int starts = 0;
  };

  bool IsOnline() override {
    std::unique_lock<std::mutex> lock(mutex);
    asked = true;
    ++asks;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    if (malformed) throw std::runtime_error("reply is not JSON");
    return online;
  }
  std::shared_ptr<SyncManager> CreateSyncManager() override { return sync; }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
  void WaitUntilAsked() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return asked; });
  }

  std::shared_ptr<Sync> sync = std::make_shared<Sync>();
  bool online = true;
  bool malformed = false;
  std::mutex mutex;
  std::condition_variable changed;
  bool asked = false, released = false;
  int asks = 0;
};

void processPostedWork() {
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

}  // namespace

TEST_F(AppStartupTest, WindowAppearsWhileTheHealthCheckIsStillWaiting) {
  auto service = std::make_shared<SlowService>();
  IWebService::SetInstance(service);
  App app;
  ASSERT_TRUE(app.StartUp());
  EXPECT_TRUE(MainFrame::Instance().Visible());
  service->WaitUntilAsked();
  EXPECT_EQ(service->sync->starts, 0);
  service->Release();
  app.Event_Close();  // joins the check; its answer is delivered on the main thread
  processPostedWork();
  EXPECT_EQ(service->sync->starts, 1);
  IWebService::SetInstance(nullptr);
}

TEST_F(AppStartupTest, PrintSizeUpdateNeverWaitsForAHealthCheckStillUnderWay) {
  auto service = std::make_shared<SlowService>();
  IWebService::SetInstance(service);
  App app;
  ASSERT_TRUE(app.StartUp());
  service->WaitUntilAsked();
  // The start-up check has no answer yet: the menu item returns at once and that check's
  // answer serves it too.
  EXPECT_TRUE(MainMenuBar::Instance().RunHandler("HelpSyncPrintSizes"));
  service->Release();
  app.Event_Close();
  processPostedWork();
  EXPECT_EQ(service->asks, 1);
  EXPECT_EQ(service->sync->starts, 1);
  // Once that check has answered, the item asks again.
  EXPECT_TRUE(MainMenuBar::Instance().RunHandler("HelpSyncPrintSizes"));
  app.Event_Close();
  processPostedWork();
  EXPECT_EQ(service->asks, 2);
  EXPECT_EQ(service->sync->starts, 2);
}

TEST_F(AppStartupTest, OfflineOrUnreadableHealthStartsNoSync) {
  for (bool malformed : {false, true}) {
    auto service = std::make_shared<SlowService>();
    service->online = false;
    service->malformed = malformed;
    service->Release();
    IWebService::SetInstance(service);
    App app;
    ASSERT_TRUE(app.StartUp());
    app.Event_Close();
    processPostedWork();
    EXPECT_EQ(service->sync->starts, 0);
    EXPECT_FALSE(app.Crashed);
    MainFrame::ResetInstance();
  }
  IWebService::SetInstance(nullptr);
}

namespace {

// A web service whose health check is a real request, to an address that answers late.
class LateService : public IWebService {
 public:
  explicit LateService(std::string url) : mUrl(std::move(url)) {}
  bool IsOnline() override {
    plat::HttpsRequest request(plat::HttpsRequest::Method::Get, mUrl);
    request.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
    request.SetTimeout(std::chrono::minutes(1));
    const plat::HttpsReply reply = request.Send();
    const std::lock_guard lock(mMutex);
    mEnded = reply.Error;
    return reply.Status == 200;
  }
  // How the check's request ended; nothing while it waits.
  std::optional<plat::HttpsReply::Failure> Ended() {
    const std::lock_guard lock(mMutex);
    return mEnded;
  }

 private:
  std::string mUrl;
  std::mutex mMutex;
  std::optional<plat::HttpsReply::Failure> mEnded;
};

}  // namespace

// A quit while the health check still waits for its answer cuts the check short before its
// shut-down line: waited out, a slow service held every quit for the check's whole time-out.
TEST_F(AppStartupTest, AQuitCutsAHealthCheckStillWaitingShort) {
  testnet::TestHttpsServer server;
  testnet::ScriptedReply late{200, {}, "{\"status\":\"ok\"}"};
  late.Delay = std::chrono::seconds(30);
  server.Script("/health", late);
  auto service = std::make_shared<LateService>("https://127.0.0.1:" +
                                               std::to_string(server.Port()) + "/health");
  IWebService::SetInstance(service);
  App app;
  ASSERT_TRUE(app.StartUp());
  for (int i = 0; i < 2000 && server.RequestsTo("/health").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(server.RequestsTo("/health").empty());
  ASSERT_TRUE(MainMenuBar::Instance().RunHandler("FileQuit"));
  EXPECT_EQ(service->Ended(), plat::HttpsReply::Failure::Cancelled);
  EXPECT_TRUE(Logged(App::kShutDownLine));
  app.Event_Close();
  IWebService::SetInstance(nullptr);
}

// A creation killed half-way left its file and journal; the start removes them, and
// nothing else of the projects folder.
TEST_F(AppStartupTest, LeftoversOfAnInterruptedProjectCreationGoAtStartUp) {
  App app;  // the configuration, and with it the projects folder, is the application's now
  const fs::path folder = AppConfig::DefaultProjectFolder();
  fs::create_directories(folder);
  for (const char* name : {"Trip.ksd.creating", "Trip.ksd.creating-journal", "Trip.ksd"}) {
    WriteFile(folder / name, "");
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ASSERT_TRUE(app.StartUp());
  EXPECT_FALSE(fs::exists(folder / "Trip.ksd.creating"));
  EXPECT_FALSE(fs::exists(folder / "Trip.ksd.creating-journal"));
  EXPECT_TRUE(fs::exists(folder / "Trip.ksd"));
  EXPECT_TRUE(Logged("Removed Trip.ksd.creating, left by a project creation that did not finish"));
  app.Event_Close();
}
