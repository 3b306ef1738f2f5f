#include "shell/MenuCommands.h"

#include "database/SettingsManager.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "foundation/EventManager.h"
#include "platform/Desktop.h"
#include "platform/MenuItemBar.h"
#include "platform/MessageBox.h"
#include "shell/AlbumFileActions.h"
#include "shell/App.h"
#include "shell/IAlbumDesigner.h"
#include "shell/IProjectManager.h"
#include "shell/IUpdater.h"
#include "shell/IWebService.h"
#include "shell/ImageLibraryActions.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/ProjectFileActions.h"
#include "shell/UserSave.h"

namespace {

bool fire(App& app, const char* type) {
  app.EventManager->FireEvent(std::make_shared<EventObject>(type));
  return true;
}

bool openPanel(const char* caption) {
  if (auto bar = MainBar::Instance()) bar->OpenSubPanel(caption);
  return true;
}

constexpr const char* kNoAccountLoggedIn = "No account is logged in.";
constexpr const char* kPageNotOpened =
    "The page could not be opened: no web browser took it. Its address is ";

bool openPage(const char* setting, const char* defaultAddress) {
  const std::string address = AppSettings::Get(setting, defaultAddress);
  if (!plat::Desktop::Instance().OpenUrl(address)) {
    // The user can still reach the page by its address.
    Debug::Info("App", "No browser opened " + address);
    plat::MessageBox::Alert(kPageNotOpened + address);
  }
  return true;
}

// The album designer view, when a project and an album are current.
IAlbumDesigner* albumDesigner() {
  auto& projects = IProjectManager::Instance();
  if (!projects.HasProject() || !projects.HasAlbum()) return nullptr;
  MainFrame* frame = MainFrame::Existing();
  if (!frame) return nullptr;
  auto it = frame->ModuleViews.find(GlobalDefs::EnumModuleView::AlbumDesigner);
  return it == frame->ModuleViews.end() ? nullptr : dynamic_cast<IAlbumDesigner*>(it->second.get());
}

bool toggleFileNames(App& app) {
  auto settings = SettingsManager::Instance();
  const Variant stored = settings->GetPreference(SettingsManager::kViewFileNames);
  const bool shown = !stored.IsNull() && stored.ToBoolean();
  settings->SetPreference(SettingsManager::kViewFileNames, Variant(!shown));
  app.EventManager->FireEvent(std::make_shared<EventObject>(EventCode::FileNamesToggled));
  return true;
}

bool checkForUpdates(App&) {
  Debug::Info("App", "Checking for software updates");
  auto& updater = IUpdater::Instance();
  if (updater.HasInternetConnection()) {
    updater.CheckForUpdates();
  } else {
    plat::MessageBox::Alert("Could not check for updates: no internet connection found.");
  }
  return true;
}

bool logOut(App&) {
  auto& service = IWebService::Instance();
  if (service.LoggedIn()) {
    service.LogOut();
  } else {
    // Offline or never signed in, the item would otherwise do nothing at all.
    plat::MessageBox::Alert(kNoAccountLoggedIn);
  }
  return true;
}

// A command that runs a step without looking at the application object.
template <void (*Step)()>
bool run(App&) {
  Step();
  return true;
}

void addNewImages() {
  ImageLibraryActions::AddImages(GlobalDefs::EnumImportBehaviorType::AddNewOnly);
}
void addAndUpdateImages() {
  ImageLibraryActions::AddImages(GlobalDefs::EnumImportBehaviorType::AddNewAndUpdate);
}
void deleteUnusedImages() { IProjectManager::Instance().DeleteUnusedImages(); }
void saveProject() { UserSave::SaveProject("Saving"); }
void duplicateDropZone() {
  if (auto* designer = albumDesigner()) designer->DuplicateDropZone();
}
void duplicateSpread() {
  if (auto* designer = albumDesigner()) designer->DuplicateSpread();
}

const MenuCommands::Command kCommands[] = {
    {"EditAddAndUpdateImages", &run<&addAndUpdateImages>},
    {"EditAddImagesToProject", &run<&addNewImages>},
    {"EditAlbumSize", [](App&) { return openPanel("ALBUM"); }},
    {"EditChooseEditor",
     [](App& app) {
       app.ChooseEditor();
       return true;
     }},
    {"EditDeleteImage", [](App& app) { return fire(app, MenuCommands::kDeleteImageEvent); }},
    {"EditDeleteUnusedImages", &run<&deleteUnusedImages>},
    {"EditDuplicateDZ", &run<&duplicateDropZone>},
    {"EditDuplicateSpread", &run<&duplicateSpread>},
    {"EditExportImagesInAlbum", &run<&AlbumFileActions::ExportImagesInAlbum>},
    {"EditExportListOfImagesInAlbum", &run<&AlbumFileActions::ExportListOfImagesInAlbum>},
    {"EditImageExternally",
     [](App& app) { return fire(app, MenuCommands::kEditImageExternallyEvent); }},
    {"EditRedo", [](App& app) { return fire(app, MenuCommands::kRedoEvent); }},
    {"EditReSyncImages", &run<&ImageLibraryActions::ReSyncImages>},
    {"EditSortByName", [](App& app) { return fire(app, MenuCommands::kSortByNameEvent); }},
    {"EditSortByTime", [](App& app) { return fire(app, MenuCommands::kSortByTimeEvent); }},
    {"EditUndo", [](App& app) { return fire(app, MenuCommands::kUndoEvent); }},
    {"FileExportProject", &run<&ProjectFileActions::ExportProject>},
    {"FileImportProject", &run<&ProjectFileActions::ImportProject>},
    {"FileNewProject", [](App&) { return openPanel("ADD PROJECT"); }},
    {"FileOpenRecent", [](App&) { return openPanel("PROJECTS"); }},
    {"FileQuit",
     [](App& app) {
       app.ShutDown();
       return true;
     }},
    {"FileSaveProject", &run<&saveProject>},
    {"HelpCheckforUpdates", &checkForUpdates},
    {"HelpContactSupport",
     [](App&) { return openPage("SupportAddress", "https://support.korvosoftware.com"); }},
    {"HelpFeatureRoadmap",
     [](App&) {
       return openPage("FeatureRoadmapAddress", "https://www.korvosoftware.com/roadmap");
     }},
    {"HelpLogOut", &logOut},
    {"HelpManuals",
     [](App&) { return openPage("ManualsAddress", "https://www.korvosoftware.com/manuals"); }},
    {"HelpSyncPrintSizes",
     [](App& app) {
       app.StartSyncWhenOnline();
       return true;
     }},
    {"HelpVideoTutorials",
     [](App&) {
       return openPage("VideoTutorialsAddress", "https://www.korvosoftware.com/tutorials");
     }},
    {"ViewAllThumbnails",
     [](App& app) { return fire(app, MenuCommands::kShowAllThumbnailsEvent); }},
    {"ViewFileNames", &toggleFileNames},
    {"ViewGuides", [](App& app) { return fire(app, MenuCommands::kToggleGuidesEvent); }},
    {"ViewUnusedThumbnails",
     [](App& app) { return fire(app, MenuCommands::kShowUnusedThumbnailsEvent); }},
};

}  // namespace

std::span<const MenuCommands::Command> MenuCommands::Table() { return kCommands; }

void MenuCommands::Bind(App& app, plat::MenuItemBar& bar, std::weak_ptr<std::atomic<bool>> alive) {
  // The menu bar outlives the application object, so each handler checks that it lives.
  for (const Command& command : kCommands) {
    bar.AddMenuHandler(command.item, [&app, action = command.action, alive] {
      auto living = alive.lock();
      return living && living->load() && action(app);
    });
  }
}
