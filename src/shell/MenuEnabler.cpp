#include "shell/MenuEnabler.h"

#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "shell/CanvasModuleView.h"
#include "shell/IAlbumDesigner.h"
#include "shell/IProjectManager.h"
#include "shell/MainFrame.h"
#include "shell/MenuCommands.h"

namespace {

void setEnabled(plat::MenuItemBar& bar, const char* name, bool enabled) {
  if (auto item = bar.Find(name)) item->SetEnabled(enabled);
}

// The album designer view, when the main window shows and has one.
std::shared_ptr<ModuleView> albumView() {
  MainFrame* frame = MainFrame::Existing();
  if (!frame || !frame->Visible()) return nullptr;
  auto it = frame->ModuleViews.find(GlobalDefs::EnumModuleView::AlbumDesigner);
  return it == frame->ModuleViews.end() ? nullptr : it->second;
}

bool dropZoneSelected(const std::shared_ptr<ModuleView>& view) {
  if (!view || !view->Visible()) return false;
  auto canvasView = std::dynamic_pointer_cast<CanvasModuleView>(view);
  if (!canvasView || !canvasView->Canvas || !canvasView->Canvas->Visible()) return false;
  return canvasView->Canvas->HasSelectedDropZone();
}

bool spreadSelected(const std::shared_ptr<ModuleView>& view) {
  if (!view || !view->Visible()) return false;
  auto designer = std::dynamic_pointer_cast<IAlbumDesigner>(view);
  if (!designer) return false;
  auto planner = designer->Planner();
  return planner && planner->Visible() && designer->PlannerHasSelectedPage();
}

}  // namespace

bool MenuEnabler::Listened(const char* commandEvent) {
  return AppServices::GetEventManager()->CheckForHandlers(commandEvent);
}

void MenuEnabler::Apply(plat::MenuItemBar& bar) {
  auto& projects = IProjectManager::Instance();
  setEnabled(bar, "EditDeleteImage", Listened(MenuCommands::kDeleteImageEvent));
  setEnabled(bar, "EditImageExternally", Listened(MenuCommands::kEditImageExternallyEvent));
  auto album = albumView();
  setEnabled(bar, "EditDuplicateDZ", dropZoneSelected(album));
  setEnabled(bar, "EditDuplicateSpread", spreadSelected(album));
  setEnabled(bar, "EditAlbumSize", projects.HasAlbum());
  setEnabled(bar, "EditImages", projects.HasProject());
  setEnabled(bar, "EditSortThumbnails", Listened(MenuCommands::kSortByNameEvent));
  setEnabled(bar, "ViewGuides", Listened(MenuCommands::kToggleGuidesEvent));
  setEnabled(bar, "ViewThumbnails", Listened(MenuCommands::kShowAllThumbnailsEvent));
  setEnabled(bar, "FileExportProject", projects.HasProject());
}
