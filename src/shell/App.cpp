#include "shell/App.h"

#include <fstream>
#include <iterator>

#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "foundation/KorvoFileTypes.h"
#include "platform/Desktop.h"
#include "platform/DesktopApplication.h"
#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"
#include "platform/Threads.h"
#include "shell/AlbumFileActions.h"
#include "shell/CanvasModuleView.h"
#include "shell/CrashReport.h"
#include "shell/IAlbumDesigner.h"
#include "shell/IProjectManager.h"
#include "shell/IUpdater.h"
#include "shell/ImageLibraryActions.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/MenuEnabler.h"
#include "shell/Pictures.h"
#include "shell/ProjectFileActions.h"
#include "toolkit/ToolkitPictures.h"

#ifndef KORVO_VERSION
#define KORVO_VERSION "1.0.0"
#endif

namespace fs = std::filesystem;

namespace {

App* gApp = nullptr;  // the registered application object

constexpr const char* kDataChain[] = {"KorvoSoftware", "KorvoVovovoda", "Data"};

// The application-data chain when all three folders exist; empty otherwise.
fs::path existingDataFolder() {
  fs::path folder = plat::SpecialFolders::ApplicationData();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  for (const char* part : kDataChain) {
    folder /= part;
    if (!fs::is_directory(folder, ec)) return {};
  }
  return folder;
}

bool sameContent(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary);
  std::ifstream y(b, std::ios::binary);
  if (!x || !y) return false;
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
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

App::App() : mAlive(std::make_shared<std::atomic<bool>>(true)) {
  AppConfig::SetConfiguration(AppConfig::EnumConfiguration::Production);
  if (plat::Keys::AsyncOptionKey() &&
      plat::MessageBox::Instance().Show(kResetAppDbWarning(), plat::MessageBox::Buttons::OkCancel) ==
          plat::MessageBox::Answer::Ok)
    ClearAppDb();
  EventManager = std::make_shared<::EventManager>();
  AppServices::SetEventManager(EventManager);
  Randomizer.seed(std::random_device{}());
  UserPrefs = std::make_shared<Preferences>();
  DataSyncManager = IWebService::Instance().CreateSyncManager();
}

App::~App() {
  mAlive->store(false);
  JoinHealthCheck();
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
  gApp = this;
}

// ---- the settings reset

void App::ClearAppDb() {
  const fs::path data = existingDataFolder();
  if (data.empty()) return;
  const fs::path database = data / AppConfig::AppDbFIleName();
  std::error_code ec;
  if (!fs::is_regular_file(database, ec)) return;
  std::string stem = database.filename().string();
  if (auto at = stem.find(".ksa"); at != std::string::npos) stem.erase(at, 4);
  const fs::path backup = data / ("Backup_" + stem + "_Manual.ksa");

  // The settings go only once a verified copy of them exists.
  fs::remove(backup, ec);
  if (!ec) fs::copy_file(database, backup, ec);
  if (ec || !sameContent(database, backup)) {
    const std::string reason = ec ? ec.message() : "the copy differs from the original";
    Debug::Error("App", "Settings were not cleared: backup " + backup.string() + " failed: " + reason);
    plat::MessageBox::Alert("Your settings could not be cleared, because no backup of them could be made (" +
                            reason + "). Your settings are kept.");
    return;
  }
  if (!fs::remove(database, ec) || ec) {
    Debug::Error("App", "Settings were not cleared: " + database.string() + " could not be deleted: " + ec.message());
    plat::MessageBox::Alert("Your settings could not be cleared: " + ec.message() + ". A backup of them is in " +
                            backup.string() + ".");
  }
}

// ---- start-up

void App::AddMenuHandlers() {
  auto& bar = MainMenuBar::Instance();
  // The menu bar outlives the application object: a handler chosen after the object is
  // gone does nothing.
  std::weak_ptr<std::atomic<bool>> alive = mAlive;
  auto bind = [this, &bar, alive](const char* name, bool (App::*handler)()) {
    bar.AddMenuHandler(name, [this, handler, alive] {
      auto living = alive.lock();
      return living && living->load() && (this->*handler)();
    });
  };
  bind("EditAddAndUpdateImages", &App::_EditAddAndUpdateImages_Action);
  bind("EditAddImagesToProject", &App::_EditAddImagesToProject_Action);
  bind("EditAlbumSize", &App::_EditAlbumSize_Action);
  bind("EditChooseEditor", &App::_EditChooseEditor_Action);
  bind("EditDeleteImage", &App::_EditDeleteImage_Action);
  bind("EditDeleteUnusedImages", &App::_EditDeleteUnusedImages_Action);
  bind("EditDuplicateDZ", &App::_EditDuplicateDZ_Action);
  bind("EditDuplicateSpread", &App::_EditDuplicateSpread_Action);
  bind("EditExportImagesInAlbum", &App::_EditExportImagesInAlbum_Action);
  bind("EditExportListOfImagesInAlbum", &App::_EditExportListOfImagesInAlbum_Action);
  bind("EditImageExternally", &App::_EditImageExternally_Action);
  bind("EditRedo", &App::_EditRedo_Action);
  bind("EditReSyncImages", &App::_EditReSyncImages_Action);
  bind("EditSortByName", &App::_EditSortByName_Action);
  bind("EditSortByTime", &App::_EditSortByTime_Action);
  bind("EditUndo", &App::_EditUndo_Action);
  bind("FileExportProject", &App::_FileExportProject_Action);
  bind("FileImportProject", &App::_FileImportProject_Action);
  bind("FileNewProject", &App::_FileNewProject_Action);
  bind("FileOpenRecent", &App::_FileOpenRecent_Action);
  bind("FileQuit", &App::_FileQuit_Action);
  bind("FileSaveProject", &App::_FileSaveProject_Action);
  bind("HelpCheckforUpdates", &App::_HelpCheckforUpdates_Action);
  bind("HelpContactSupport", &App::_HelpContactSupport_Action);
  bind("HelpFeatureRoadmap", &App::_HelpFeatureRoadmap_Action);
  bind("HelpLogOut", &App::_HelpLogOut_Action);
  bind("HelpManuals", &App::_HelpManuals_Action);
  bind("HelpSyncPrintSizes", &App::_HelpSyncPrintSizes_Action);
  bind("HelpVideoTutorials", &App::_HelpVideoTutorials_Action);
  bind("ViewAllThumbnails", &App::_ViewAllThumbnails_Action);
  bind("ViewFileNames", &App::_ViewFileNames_Action);
  bind("ViewGuides", &App::_ViewGuides_Action);
  bind("ViewUnusedThumbnails", &App::_ViewUnusedThumbnails_Action);
}

void App::Event_Open() {
  singleAppInstanceMutex = std::make_unique<plat::DesktopInstanceLock>(kInstanceMutexName);
  if (!singleAppInstanceMutex->TryEnter()) {
    plat::MessageBox::Alert(kAlreadyRunning);
    Quit(0);
    return;
  }
  const auto configuration = AppConfig::Configuration();
  if (configuration != AppConfig::EnumConfiguration::Local)
    Debug::Info("App", "Korvo Vovovoda Startup: " + LongVersion() + StartupSuffix(configuration));
  ImageWatcher = IImageWatcher::Create(false, true);
  if (const std::string keys = DatabaseKeys::Problem(); !keys.empty()) {
    Debug::Error("App", keys);  // a database opened or made with such a key is not safe
    plat::MessageBox::Alert(keys);
    Quit(1);
    return;
  }
  Debug::Print(DatabaseManager::Instance()->IsInitialized() ? "Databases Active and Healthy"
                                                            : "Databases Are Not Initialized");
  IUpdater::Instance().Init("");
  IUpdater::Instance().SetAutomaticallyCheckForUpdates(true);
  UserPrefs->EditAppPath = SettingsManager::Instance()->GetPreference(SettingsManager::kEditorPath).ToText();
  StartSyncWhenOnline();
}

void App::StartSyncWhenOnline() {
  // A check still waiting for its answer serves this request too: the main thread never
  // waits for the network.
  if (mHealthCheckRunning && mHealthCheckRunning->load()) return;
  JoinHealthCheck();  // a finished worker: returns at once
  auto service = IWebService::Shared();
  auto alive = mAlive;
  auto running = std::make_shared<std::atomic<bool>>(true);
  mHealthCheckRunning = running;
  mHealthCheck = std::thread([service, alive, running] {
    plat::Threads::SetCurrentName("HealthCheck");
    bool online = false;
    try {
      online = service->IsOnline();
    } catch (...) {
      online = false;  // an answer that cannot be read counts as no answer
    }
    if (online) {
      plat::Desktop::PostToMainThread([alive] {
        if (!alive->load()) return;
        if (auto* app = App::Instance(); app && app->DataSyncManager) app->DataSyncManager->StartSync();
      });
    }
    running->store(false);
  });
}

void App::JoinHealthCheck() {
  if (mHealthCheck.joinable()) mHealthCheck.join();
}

void App::MakeDefaultView() { MainFrame::Instance(); }

bool App::StartUp() {
  Register();
  AddMenuHandlers();
  try {
    Event_Open();
    if (mQuitRequested) return false;
    MakeDefaultView();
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

int App::Main(int argc, char** argv) {
  plat::DesktopApplication application(argc, argv);
  plat::Threads::MarkMainThread();
  KorvoFileTypes::Initialize();
  App app;
  application.UnhandledException = [&app](std::exception_ptr exception) { return app.ReportUncaught(exception); };
  int code = 0;
  if (app.StartUp()) code = application.Exec();
  app.Event_Close();
  MainFrame::ResetInstance();
  // Nothing may report to the object once it is going.
  application.UnhandledException = nullptr;
  return code;
}

void App::Event_Close() {
  JoinHealthCheck();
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
  if (mAppDataFolder.empty()) mAppDataFolder = AppServices::AppDataFolder();
  return mAppDataFolder;
}

// ---- quitting

void App::Quit(int exitCode) {
  mQuitRequested = true;
  plat::Desktop::Instance().Quit(exitCode);
}

void App::ShutDown() {
  if (mShutDown) return;
  mShutDown = true;
  if (!Crashed) IProjectManager::Instance().SaveProject("Saving");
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
  std::string report =
      CrashReport::ReportText(failure, Debug::Now(), ShortVersion(), CrashSuffix(AppConfig::Configuration()));
  const std::string tail = CrashReport::LogTail(CrashReport::ReadLog(Debug::AppLog()));
  bool logged = false;
  try {
    auto& service = IWebService::Instance();
    const std::string userId = service.UserId();
    logged = service.SendUserLog(userId, "KD " + ShortVersion(), failure.className, report + tail).has_value();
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

bool App::FireText(const std::string& text) {
  EventManager->FireEvent(std::make_shared<EventObject>(text));
  return true;
}

bool App::OpenPanel(const std::string& caption) {
  if (auto bar = MainBar::Instance()) bar->OpenSubPanel(caption);
  return true;
}

bool App::OpenPage(const char* setting, const char* defaultAddress) {
  plat::Desktop::Instance().OpenUrl(AppSettings::Get(setting, defaultAddress));
  return true;
}

bool App::_EditUndo_Action() { return FireText(kEditUndo()); }
bool App::_EditRedo_Action() { return FireText(kEditRedo()); }
bool App::_EditImageExternally_Action() { return FireText(kEditImageExternally()); }
bool App::_EditDeleteImage_Action() { return FireText(kEditDeleteImage()); }
bool App::_EditSortByName_Action() { return FireText(kEditSortByName()); }
bool App::_EditSortByTime_Action() { return FireText(kEditSortByTime()); }
bool App::_ViewGuides_Action() { return FireText(kViewGuides()); }
bool App::_ViewAllThumbnails_Action() { return FireText(kViewAllThumbnails()); }
bool App::_ViewUnusedThumbnails_Action() { return FireText(kViewUnusedThumbnails()); }

bool App::_ViewFileNames_Action() {
  auto settings = SettingsManager::Instance();
  const Variant stored = settings->GetPreference(SettingsManager::kViewFileNames);
  const bool shown = !stored.IsNull() && stored.ToBoolean();
  settings->SetPreference(SettingsManager::kViewFileNames, Variant(!shown));
  EventManager->FireEvent(std::make_shared<EventObject>(EventCode::FileNamesToggled));
  return true;
}

bool App::_EditAddImagesToProject_Action() {
  ImageLibraryActions::AddImages(GlobalDefs::EnumImportBehaviorType::AddNewOnly);
  return true;
}

bool App::_EditAddAndUpdateImages_Action() {
  ImageLibraryActions::AddImages(GlobalDefs::EnumImportBehaviorType::AddNewAndUpdate);
  return true;
}

bool App::_EditReSyncImages_Action() {
  ImageLibraryActions::ReSyncImages();
  return true;
}

bool App::_EditDeleteUnusedImages_Action() {
  IProjectManager::Instance().DeleteUnusedImages();
  return true;
}

namespace {

// The album designer view, when a project and an album are current.
IAlbumDesigner* albumDesigner() {
  auto& projects = IProjectManager::Instance();
  if (!projects.HasProject() || !projects.HasAlbum()) return nullptr;
  MainFrame* frame = MainFrame::Existing();
  if (!frame) return nullptr;
  auto it = frame->ModuleViews.find(GlobalDefs::EnumModuleView::AlbumDesigner);
  return it == frame->ModuleViews.end() ? nullptr : dynamic_cast<IAlbumDesigner*>(it->second.get());
}

}  // namespace

bool App::_EditDuplicateDZ_Action() {
  if (auto* designer = albumDesigner()) designer->DuplicateDropZone();
  return true;
}

bool App::_EditDuplicateSpread_Action() {
  if (auto* designer = albumDesigner()) designer->DuplicateSpread();
  return true;
}

bool App::_EditAlbumSize_Action() { return OpenPanel("ALBUM"); }

bool App::_EditChooseEditor_Action() {
  ChooseEditor();
  return true;
}

void App::ChooseEditor() {
  // Programs on this desktop carry no extension of their own, so the dialog offers every
  // file and the choice is checked instead.
  auto chosen = plat::Dialogs::Instance().OpenFile(
      "Choose preferred image editor", {"Applications", {}},
      ImageLibraryActions::EditorStartFolder(UserPrefs->EditAppPath));
  if (!chosen) return;
  if (!plat::Desktop::IsExecutableFile(*chosen)) {
    plat::MessageBox::Alert(chosen->string() + " is not a program that can be started. The editor is not changed.");
    return;
  }
  UserPrefs->EditAppPath = chosen->string();
  SettingsManager::Instance()->SetPreference(SettingsManager::kEditorPath, Variant(chosen->string()));
}

bool App::_EditExportImagesInAlbum_Action() {
  AlbumFileActions::ExportImagesInAlbum();
  return true;
}

bool App::_EditExportListOfImagesInAlbum_Action() {
  AlbumFileActions::ExportListOfImagesInAlbum();
  return true;
}

bool App::_FileNewProject_Action() { return OpenPanel("ADD PROJECT"); }
bool App::_FileOpenRecent_Action() { return OpenPanel("PROJECTS"); }

bool App::_FileSaveProject_Action() {
  IProjectManager::Instance().SaveProject("Saving");
  return true;
}

bool App::_FileQuit_Action() {
  ShutDown();
  return true;
}

bool App::_FileExportProject_Action() {
  ProjectFileActions::ExportProject();
  return true;
}

bool App::_FileImportProject_Action() {
  ProjectFileActions::ImportProject();
  return true;
}

bool App::_HelpManuals_Action() { return OpenPage("ManualsAddress", "https://www.korvosoftware.com/manuals"); }
bool App::_HelpVideoTutorials_Action() {
  return OpenPage("VideoTutorialsAddress", "https://www.korvosoftware.com/tutorials");
}
bool App::_HelpContactSupport_Action() { return OpenPage("SupportAddress", "https://support.korvosoftware.com"); }
bool App::_HelpFeatureRoadmap_Action() {
  return OpenPage("FeatureRoadmapAddress", "https://www.korvosoftware.com/roadmap");
}

bool App::_HelpCheckforUpdates_Action() {
  Debug::Info("App", "Checking for software updates");
  auto& updater = IUpdater::Instance();
  if (updater.HasInternetConnection()) {
    updater.CheckForUpdates();
  } else {
    plat::MessageBox::Alert("Could not check for updates: no internet connection found.");
  }
  return true;
}

bool App::_HelpSyncPrintSizes_Action() {
  StartSyncWhenOnline();
  return true;
}

bool App::_HelpLogOut_Action() {
  auto& service = IWebService::Instance();
  if (service.LoggedIn()) service.LogOut();
  return true;
}
