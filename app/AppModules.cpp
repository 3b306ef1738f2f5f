#include "AppModules.h"

#include "album/Album.h"
#include "album/AlbumCanvas.h"
#include "album/AlbumVovovodaView.h"
#include "album/PGPanel.h"
#include "album/PGSettingsPanel.h"
#include "branding/ImageStampraView.h"
#include "branding/SMPanel.h"
#include "branding/Stampra.h"
#include "branding/StampraColorBarControl.h"
#include "branding/StampraLogoControl.h"
#include "branding/StampraTextControl.h"
#include "branding/StylesBrowserPanel.h"
#include "canvas/CanvasPageHooks.h"
#include "canvas/CanvasTextControl.h"
#include "canvas/DropZoneControl.h"
#include "canvas/ImageFrameControl.h"
#include "canvas/MiniMenu.h"
#include "collage/CVPanel.h"
#include "collage/Collage.h"
#include "collage/CollageStylePreview.h"
#include "collage/ColvaneView.h"
#include "database/ManagedDatabases.h"
#include "database/ProjectFiles.h"
#include "export/CVExporterPanel.h"
#include "export/ExporterPanel.h"
#include "export/SMExporterPanel.h"
#include "home/AddProjectPanel.h"
#include "home/HomePanels.h"
#include "library/ImageBrowserPanel.h"
#include "library/ImagePreviewWindow.h"
#include "library/ImageWatcher.h"
#include "library/ImportWindow.h"
#include "foundation/Debug.h"
#include "pages/PageItemControls.h"
#include "platform/AtomicFile.h"
#include "persistence/PersistenceManager.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "sharing/FacebookIntegration.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/Pictures.h"
#include "updater/UpdaterEngine.h"
#include "webservice/AccountSession.h"
#include "webservice/DataSyncManager.h"
#include "webservice/RestConnector.h"

namespace {

// The web-service client as the shell reaches it, with the account session behind the
// shell's account calls.
class WebService final : public RestConnector {
 public:
  bool LoggedIn() override { return AccountSession::LoggedIn(); }
  void LogOut() override { AccountSession::LogOut(); }
  void StartAccount() override { AccountSession::Start(); }
  // The catalogue synchroniser the application starts once the service answers.
  std::shared_ptr<SyncManager> CreateSyncManager() override {
    return std::make_shared<DataSyncManager>();
  }
};

// The side panels built so far; the bar shows its placeholder for the others.
FlatUIObjectPtr makeSidePanel(const std::string& panelClass, GlobalDefs::EnumSubProjects kind) {
  if (panelClass == "ImageBrowserPanel") return ImageBrowserPanel::Create();
  if (panelClass == "PGPanel") return PGPanel::Create();
  if (panelClass == "PGSettingsPanel") return PGSettingsPanel::Create();
  if (panelClass == "StylesBrowserPanel") return std::make_shared<StylesBrowserPanel>(kind);
  if (panelClass == "SMPanel") return SMPanel::Create();
  if (panelClass == "CVPanel") return CVPanel::Create();
  if (panelClass == "SMExporterPanel") return SMExporterPanel::Create();
  if (panelClass == "CVExporterPanel") return CVExporterPanel::Create();
  if (panelClass == "ExporterPanel") return ExporterPanel::Create();
  return HomePanels::Create(panelClass);
}

// The module views built so far; the main window shows its stand-in for the others.
std::shared_ptr<ModuleView> makeModuleView(GlobalDefs::EnumModuleView type) {
  if (type == GlobalDefs::EnumModuleView::AlbumDesigner)
    return std::make_shared<AlbumVovovodaView>(-1);
  if (type == GlobalDefs::EnumModuleView::Collage) return std::make_shared<ColvaneView>();
  if (type == GlobalDefs::EnumModuleView::Branding) return std::make_shared<ImageStampraView>();
  return HomePanels::CreateView(type);
}

}  // namespace

void InstallAppModules() {
  // The platform's whole-file writes report what they could not finish into the log.
  plat::AtomicFile::SetWarningLog([](const std::string& text) { Debug::Error("AtomicFile", text); });
  PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
  PersistenceManager::SetFirstSaveHook(std::make_shared<ProjectFiles>());
  ProjectRecords::Register();
  // The sub-project kinds of the layers above the project store, for its factory.
  Album::Register();
  // The design canvas draws cover templates and lays out album pages through the album.
  AlbumCanvas::InstallHooks();
  // Frames whose image has too few pixels for the print carry the warning icon.
  CanvasPageHooks::Instance().mWarningIcon = [] { return Pictures::warningicon(); };
  Collage::Register();
  // The style tiles draw their looks around a copy of the collage being designed.
  CollageStylePreview::Install();
  Stampra::Register();
  // A press on a look's logo, text or colour bar opens its editing frame.
  StampraLogoControl::Install();
  StampraTextControl::Install();
  StampraColorBarControl::Install();
  IProjectManager::SetInstance(ProjectManager::Instance());
  RestConnector::RegisterRecords();
  IWebService::SetInstance(std::make_shared<WebService>());
  IUpdater::SetInstance(std::make_shared<UpdaterEngine>());
  // The canvas views share their spreads through the sharing layer above them.
  FacebookIntegration::Install();
  HomePanels::Install();
  IImageImporter::SetRunner(&ImportWindow::RunModal);
  // A new project takes its first photographs as new images; a refused list undoes it.
  AddProjectPanel::SetImportRunner([](const std::vector<std::filesystem::path>& items) {
    return ImportWindow::RunModalOnFiles(items, GlobalDefs::EnumImportBehaviorType::AddNewOnly);
  });
  MainBar::SetPanelFactory(&makeSidePanel);
  MainFrame::SetViewFactory(&makeModuleView);
  // The canvas module views fill their tool bars with the canvas layer's buttons.
  MiniMenuBase::SetFactory([](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
  // The page items make their editing controls through the canvas layer.
  PageItemControls::Instance().mForText = [](const CanvasTextPtr& text) {
    return std::make_shared<CanvasTextControl>(text);
  };
  PageItemControls::Instance().mForFrame = [](const ImageFramePtr& frame) {
    return ImageFrameControl::Create(frame);
  };
  PageItemControls::Instance().mForZone = [](const DropZonePtr& zone) {
    return std::make_shared<DropZoneControl>(zone, nullptr);
  };
  // A double-click on an image frame of the design canvas previews its picture.
  ImagePreviewWindow::InstallHooks();
  IImageWatcher::SetFactory([](bool singleEvent, bool listenForUnloading) {
    return std::shared_ptr<IImageWatcher>(ImageWatcher::Create(singleEvent, listenForUnloading));
  });
  // Image records draw on the open project, which lives above them.
  ProjectManager::LinkImages();
}
