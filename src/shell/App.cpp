#include "shell/App.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/ProjectFiles.h"
#include "database/SettingsManager.h"
#include "foundation/AppData.h"
#include "foundation/AppServices.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "foundation/KorvoFileTypes.h"
#include "platform/Desktop.h"
#include "platform/DesktopApplication.h"
#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/LargeBuffers.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"
#include "platform/StoppableThread.h"
#include "platform/Threads.h"
#include "shell/AppTexts.h"
#include "shell/CrashReport.h"
#include "shell/CrashSignalHandler.h"
#include "shell/IProjectManager.h"
#include "shell/IUnappliedEdits.h"
#include "shell/IUpdater.h"
#include "shell/ImageLibraryActions.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/MenuCommands.h"
#include "shell/MenuEnabler.h"
#include "shell/Pictures.h"
#include "shell/SettingsFileNotice.h"
#include "shell/SettingsReset.h"
#include "shell/UnfinishedImportNotice.h"
#include "shell/UserSave.h"
#include "toolkit/ToolkitPictures.h"

#ifndef KORVO_VERSION
#define KORVO_VERSION "1.0.0"
#endif

namespace fs = std::filesystem;

namespace {

App* gApp = nullptr;      // the registered application object
App* gLooping = nullptr;  // the application object whose event loop runs now

// How long the end waits for the worker threads it asked to stop: a request ends within a
// tenth of a second of the ask.
constexpr int kWorkersEndWithinMs = 2000;

// No worker may still be making a request while what it uses goes; false when one still
// runs past the bound.
bool stopWorkers() {
  if (plat::StoppableThread::StopAll(std::chrono::milliseconds(kWorkersEndWithinMs))) return true;
  Debug::Error("App", App::kWorkerLeftLine);
  return false;
}

std::string withoutScheme(const std::string& address) {
  const auto at = address.find("://");
  return at == std::string::npos ? address : address.substr(at + 3);
}

}  // namespace

// ---- versions and texts

std::string App::LongVersion() { return KORVO_VERSION; }

std::string App::ShortVersion() {
  const std::string full = KORVO_VERSION;
  const auto second = full.find('.', full.find('.') + 1);
  return second == std::string::npos ? full : full.substr(0, second);
}

std::string App::StartupSuffix(AppConfig::EnumConfiguration configuration) {
  switch (configuration) {
    case AppConfig::EnumConfiguration::Development: return "-Dev";
    case AppConfig::EnumConfiguration::Test: return "-Test";
    case AppConfig::EnumConfiguration::Production: return "-Pro";
    default: return "";
  }
}

std::string App::CrashSuffix(AppConfig::EnumConfiguration configuration) {
  switch (configuration) {
    case AppConfig::EnumConfiguration::Development: return "-Dev";
    case AppConfig::EnumConfiguration::Test: return "-Test";
    default: return "";
  }
}

std::string App::SupportAddress() {
  return withoutScheme(AppSettings::Get("SupportAddress", "https://support.korvosoftware.com"));
}

// ---- construction and the one instance

App::App()
    : mAlive(std::make_shared<std::atomic<bool>>(true)), mSyncStart([this] {
        if (DataSyncManager) DataSyncManager->StartSync();
      }) {
  AppConfig::SetConfiguration(AppConfig::EnumConfiguration::Production);
  if (plat::Keys::AsyncOptionKey()) OfferSettingsReset();
  // The bus the layers installed before the application object already listen on (the
  // project manager registers its listeners when it is made): keep it, never swap it.
  EventManager = AppServices::GetEventManager();
  Randomizer.seed(std::random_device{}());
  UserPrefs = std::make_shared<Preferences>();
  DataSyncManager = IWebService::Instance().CreateSyncManager();
}

App::~App() {
  mAlive->store(false);
  if (gApp == this) gApp = nullptr;
}

App* App::Instance() { return gApp; }

void App::Register() {
  auto& bar = MainMenuBar::Instance();
  bar.EnableMenuItems = [] {
    if (auto* app = App::Instance()) app->Event_EnableMenuItems();
  };
  // The toolkit's own widgets (popup menus, popup panels) draw built-in pictures too.
  ToolkitPictures::SetProvider(&Pictures::Named);
  // Owned by this object, which its reaction never outlives.
  mSessionEnd = std::make_unique<plat::TerminationSignals>(
      [this](const std::string& signal) { EndForTheSession(signal); });
  gApp = this;
}

// ---- the single instance and the settings reset

std::string App::DataFolderNotWritable(const fs::path& folder) {
  return "Korvo Vovovoda cannot start: its data folder \"" + folder.string() +
         "\" cannot be written.  Make sure the folder exists and that you may write to it, "
         "then start Korvo Vovovoda again.";
}

bool App::HoldInstanceLock() {
  if (!singleAppInstanceMutex)
    singleAppInstanceMutex =
        std::make_unique<plat::DesktopInstanceLock>(kInstanceMutexName, AppDataFolder());
  return singleAppInstanceMutex->TryEnter();
}

void App::OfferSettingsReset() {
  // A running instance has the database open: a second start must not even offer to
  // delete it. Without a data folder nobody runs and there is nothing to lock yet.
  if (!AppData::Existing().empty() && !HoldInstanceLock()) return;
  if (plat::MessageBox::Instance().Show(AppTexts::kResetAppDbWarning(),
                                        plat::MessageBox::Buttons::OkCancel) ==
      plat::MessageBox::Answer::Ok)
    ClearAppDb();
}

void App::ClearAppDb() {
  const fs::path data = AppData::Existing();
  if (data.empty() || !HoldInstanceLock()) return;
  SettingsReset::Clear(data);
}

// ---- start-up

void App::AddMenuHandlers() { MenuCommands::Bind(*this, MainMenuBar::Instance(), mAlive); }

void App::Event_Open() {
  if (BeginOpen()) FinishOpen();
}

bool App::BeginOpen() {
  if (!HoldInstanceLock()) {
    // The log and the other files of the data folder are the running instance's, or cannot
    // be written at all.
    Debug::StayOutOfLogFile();
    CrashSignalHandler::StayOutOfLogFile();
    if (singleAppInstanceMutex->FolderNotWritable()) {
      const std::string message = DataFolderNotWritable(AppDataFolder());
      Debug::Error("App", message);
      plat::MessageBox::Alert(message);
    } else {
      plat::MessageBox::Alert(kAlreadyRunning);
    }
    // Not a run: a script that started it can tell.
    Quit(1);
    return false;
  }
  const auto configuration = AppConfig::Configuration();
  if (configuration != AppConfig::EnumConfiguration::Local)
    Debug::Info("App", "Korvo Vovovoda Startup: " + LongVersion() + StartupSuffix(configuration));
  ImageWatcher = IImageWatcher::Create(false, true);
  // Checked on this thread before the worker opens anything: a database opened or made
  // with such a key is not safe.
  if (const std::string keys = DatabaseKeys::Problem(); !keys.empty()) {
    Debug::Error("App", keys);
    plat::MessageBox::Alert(keys);
    Quit(1);
    return false;
  }
  mDatabaseStart.Begin();
  IUpdater::Instance().Init("");
  IUpdater::Instance().SetAutomaticallyCheckForUpdates(true);
  return true;
}

void App::FinishOpen() {
  mDatabaseStart.Finish();
  SettingsFileNotice::Tell();
  UnfinishedImportNotice::Tell();
  // The session may have ended the run while a notice was up: nothing more is begun.
  if (mQuitRequested) return;
  Debug::Print(DatabaseManager::Instance()->IsInitialized() ? "Databases Active and Healthy"
                                                            : "Databases Are Not Initialized");
  ProjectFiles::RemoveInterruptedCreations(DatabaseManager::Instance()->ProjectDataFolder(),
                                           mStartedAt);
  UserPrefs->EditAppPath =
      SettingsManager::Instance()->GetPreference(SettingsManager::kEditorPath).ToText();
  StartSyncWhenOnline();
}

void App::StartSyncWhenOnline() { mSyncStart.Request(); }

void App::MakeDefaultView() { MainFrame::Instance(); }

bool App::StartUp() {
  Register();
  AddMenuHandlers();
  try {
    // The window is built while the databases open; the rest of the Open step follows.
    if (!BeginOpen()) return false;
    MakeDefaultView();
    FinishOpen();
    if (!mQuitRequested) IWebService::Instance().StartAccount();
  } catch (...) {
    ReportUncaught(std::current_exception());
  }
  return !mQuitRequested;
}

bool App::ReportUncaught(std::exception_ptr exception) {
  try {
    return Event_UnhandledException(exception);
  } catch (...) {
    // The report itself failed: the second entry only releases the mutex. The report
    // never got to its quit, so quit here: a crashed program must not go on (or, during
    // start-up, wait in its event loop without a window).
    const bool handled = Event_UnhandledException(std::current_exception());
    Quit(0);
    return handled;
  }
}

int App::Main(int argc, char** argv, const std::function<void()>& installModules) {
  plat::LargeBuffers::ReturnToSystemWhenFreed();
  plat::DesktopApplication application(argc, argv);
  plat::Threads::MarkMainThread();
  KorvoFileTypes::Initialize();
  // The layers above the shell make their services (and with them the event bus and its
  // timer) only now that the desktop application runs, so their timers tick.
  if (installModules) installModules();
  App app;
  CrashSignalHandler::Install(
      Debug::AppLog(),
      CrashReport::ProductLine(ShortVersion(), CrashSuffix(AppConfig::Configuration())));
  application.UnhandledException = [&app](std::exception_ptr exception) {
    return app.ReportUncaught(exception);
  };
  const int code = app.RunEventLoop(application);
  const bool workersEnded = stopWorkers();
  app.Event_Close();
  MainFrame::ResetInstance();
  IProjectManager::Instance().CloseAtExit();
  // Nothing may report to the object once it is going.
  application.UnhandledException = nullptr;
  // A worker still running would meet the toolkit's and the network library's statics, and
  // the application object, as they go: the process ends here, its work done, without them.
  if (!workersEnded) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}

int App::RunEventLoop(plat::DesktopApplication& application) {
  // From the start on: a start-up notice's box runs an event loop of its own.
  gLooping = this;
  // A start that ends before the event loop ends with the code its quit asked for.
  const int code = StartUp() ? application.Exec() : ExitCode();
  gLooping = nullptr;
  return code;
}

void App::EndAtAnExitFromTheLoop() {
  App* app = gLooping;
  if (!app || !plat::Threads::IsMainThread()) return;
  gLooping = nullptr;
  if (!app->mShutDown && !app->mSessionEnding) {
    Debug::Error("App", kExitFromTheLoopLine);
    app->EndWithoutAsking();
  }
  stopWorkers();
  app->Event_Close();
  // The window's destructors would need the connection that is gone.
  std::fflush(nullptr);
  std::_Exit(kExitFromTheLoopCode);
}

// Every exit() of the process comes here first (the executable's symbols, all exported by
// its link, come before the C library's, also for the toolkit's plugins). One from inside
// the event loop ends the run before exit() begins: by the time an exit handler runs, the
// main thread's thread-local objects (the database handles among them) and every static
// made during the loop are destroyed, and the save met them so (a double free).
extern "C" void exit(int status) noexcept {
  App::EndAtAnExitFromTheLoop();
  using Exit = void (*)(int);
  static const auto libraryExit = reinterpret_cast<Exit>(dlsym(RTLD_NEXT, "exit"));
  if (libraryExit) libraryExit(status);
  std::_Exit(status);  // not reached: the library's exit() does not return
}

void App::Event_Close() {
  mSyncStart.Join();
  ReleaseAppInstanceMutex();
}

void App::ReleaseAppInstanceMutex() {
  if (!singleAppInstanceMutex) return;
  try {
    singleAppInstanceMutex->Leave();
  } catch (const plat::IllegalLockingException&) {
    Debug::Info("App", "IllegalLockingException caught and ignored");
  }
}

fs::path App::AppDataFolder() {
  if (mAppDataFolder.empty()) mAppDataFolder = AppData::Folder();
  return mAppDataFolder;
}

// ---- quitting

void App::Quit(int exitCode) {
  mQuitRequested = true;
  mExitCode = exitCode;
  plat::Desktop::Instance().Quit(exitCode);
}

void App::ShutDown() {
  if (mShutDown) return;
  if (ReadyToQuit()) FinishShutDown();
}

bool App::ReadyToQuit() {
  if (Crashed) return true;
  // A look still in its designer is no part of the project until applied: asked first.
  if (!IUnappliedEdits::SettleAll(IUnappliedEdits::Leaving::Quit)) return false;
  // Without a yes the user stays, to free space and save again.
  return UserSave::SaveProject("Saving") ||
         plat::MessageBox::Instance().ShowAction(kQuitUnsavedQuestion, kQuitAnyway) ==
             plat::MessageBox::Answer::Ok;
}

void App::EndForTheSession(const std::string& signal) {
  // A logout may send both signals; the second may come while the first one's save runs.
  if (mShutDown || mSessionEnding) return;
  Debug::Info("App", "The session asks the application to end (" + signal + ")");
  EndWithoutAsking();
}

void App::EndWithoutAsking() {
  mSessionEnding = true;
  if (!Crashed) {
    IUnappliedEdits::SettleAll(IUnappliedEdits::Leaving::SessionEnd);
    UserSave::SaveProject("Saving", UserSave::Telling::Never);
  }
  FinishShutDown();
}

void App::FinishShutDown() {
  if (mShutDown) return;
  mShutDown = true;
  // A health check under way would only answer after the end; cut short, it ends before it.
  mSyncStart.Stop();
  Debug::Info("MainFrame", kShutDownLine);
  Quit(0);
}

// ---- the crash report

bool App::Event_UnhandledException(std::exception_ptr exception) {
  if (Crashed) {
    ReleaseAppInstanceMutex();
    return false;
  }
  Crashed = true;
  const CrashReport::Failure failure = CrashReport::Describe(exception);
  std::string report = CrashReport::ReportText(failure, Debug::Now(), ShortVersion(),
                                               CrashSuffix(AppConfig::Configuration()));
  const std::string tail = CrashReport::LogTail(CrashReport::ReadLog(Debug::AppLog()));
  bool logged = false;
  try {
    auto& service = IWebService::Instance();
    const std::string userId = service.UserId();
    logged = service.SendUserLog(userId, "KD " + ShortVersion(), failure.className, report + tail)
                 .has_value();
  } catch (...) {
    report += "(Exception thrown while sending user log)";
  }
  Debug::Error("App", report);
  plat::MessageBox::Alert(CrashReport::UserMessage(SupportAddress(), logged));
  Quit(0);
  return false;
}

// ---- menus

void App::Event_EnableMenuItems() { MenuEnabler::Apply(MainMenuBar::Instance()); }

// ---- the external editor

void App::ChooseEditor() {
  // Programs on this desktop carry no extension of their own, so the dialog offers every
  // file and the choice is checked instead.
  auto chosen = plat::Dialogs::Instance().OpenFile(
      "Choose preferred image editor", {"Applications", {}},
      ImageLibraryActions::EditorStartFolder(UserPrefs->EditAppPath));
  if (!chosen) return;
  if (!plat::Desktop::IsExecutableFile(*chosen)) {
    plat::MessageBox::Alert(chosen->string() +
                            " is not a program that can be started. The editor is not changed.");
    return;
  }
  UserPrefs->EditAppPath = chosen->string();
  SettingsManager::Instance()->SetPreference(SettingsManager::kEditorPath,
                                             Variant(chosen->string()));
}
