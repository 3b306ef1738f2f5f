#include "home/AddProjectPanel.h"

#include <algorithm>

#include "foundation/KorvoFileTypes.h"
#include "foundation/Theme.h"
#include "home/NavListParts.h"
#include "platform/Dialogs.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolders.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/IImageImporter.h"
#include "shell/IProjectManager.h"
#include "shell/Pictures.h"

namespace fs = std::filesystem;
namespace Theme = GlobalDefs::Theme;

namespace {

constexpr int kHeaderHeight = 72;
constexpr plat::Color kErrorColor{0xFF0000u};

AddProjectPanel::ImportRunner gImportRunner;  // the image library's import window

std::string text(const char* key, const char* english) {
  return AppTexts::Localized(key, english, {});
}

bool allowedInName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ' ';
}

// A folder's direct entries, last to first, as the import takes its list from the end.
std::vector<fs::path> entriesOf(const fs::path& folder) {
  std::vector<fs::path> items;
  const auto children = plat::FolderItem(folder).Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) items.push_back((*it)->Path());
  return items;
}

bool runImport(const std::vector<fs::path>& items) {
  if (gImportRunner) return gImportRunner(items);
  IImageImporter::Run(items, GlobalDefs::EnumImportBehaviorType::AddNewOnly,
                      ImportMatching::ByPath);
  return false;
}

}  // namespace

// ---- construction

std::shared_ptr<AddProjectPanel> AddProjectPanel::Create() {
  auto panel = std::make_shared<AddProjectPanel>(ConstructKey{});
  panel->AddChildren();
  return panel;
}

void AddProjectPanel::AddChildren() {
  AddDropArea();
  HeaderLbl = NavListParts::AddLabel(*this, "New Project", 24, 10, 21, 190, 41);
  LblDrag = NavListParts::AddLabel(*this, DragTxt(), 18, 41, 435, 168, 123);
  LblDrag->TextAlign = 1;
  LblDrag->Multiline = true;
  LblDrag->SetVisible(false);
  NameLbl = NavListParts::AddLabel(*this, NameTxt(), 18, 10, 73, 181, 29, "OpenSans");
  ProjectNameError = NavListParts::AddLabel(*this, ErrorTxt(), 18, 41, 157, 163, 78);
  ProjectNameError->TextAlign = 1;
  ProjectNameError->Multiline = true;
  ProjectNameError->TextColor = kErrorColor;
  ProjectNameError->SetVisible(false);

  ProjectNameField = std::make_shared<FlatUITextField>();
  ProjectNameField->Reposition(10, 108, 230, 24);
  ProjectNameField->LiveUpdate = true;
  AddChild(ProjectNameField);
}

void AddProjectPanel::SetImportRunner(ImportRunner runner) { gImportRunner = std::move(runner); }

void AddProjectPanel::AddDropArea() {
  DragPanel = std::make_shared<FlatUIObject>();
  DragPanel->BackColor = Theme::NavProjItemBg;
  DragPanel->Reposition(10, 144, 230, 646);
  // Its top stays where it is; every change of the panel's height goes to its height.
  DragPanel->LockBottom = true;
  DragPanel->AcceptFileDrop(KorvoFileTypes::All());
  DragPanel->SetVisible(false);
  AddChild(DragPanel);

  // Not clickable, so a press on the picture reaches the drop area beneath.
  DragImage = std::make_shared<FlatUIImageButton>(Pictures::AddImagesIcon());
  DragImage->Clickable = false;
  DragImage->Reposition(77, 327, 96, 96);
  DragImage->SetVisible(false);
  AddChild(DragImage);
}

void AddProjectPanel::HandlePanelOpen() {
  std::weak_ptr<AddProjectPanel> self =
      std::static_pointer_cast<AddProjectPanel>(shared_from_this());
  ProjectNameField->OnTextChanged.Bind([self](const std::string& typed) {
    if (auto panel = self.lock()) panel->ProjectNameChange(typed);
  });
  // Files and folders dragged in from a file manager; a drag without files is not taken.
  auto takesFiles = [](int, int, plat::DragItem& item, int) { return item.HasFiles(); };
  DragPanel->OnDragEnter.Bind(takesFiles);
  DragPanel->OnDragOver.Bind(takesFiles);
  DragPanel->OnDropObject.Bind([self](plat::DragItem& item, int) {
    auto panel = self.lock();
    return panel && panel->DragPanelDropObject(item);
  });
  DragPanel->OnMouseDown.Bind([self](int, int) {
    auto panel = self.lock();
    return panel && panel->DragPanelMouseDown();
  });
  NavPanelBase::HandlePanelOpen();
}

// ---- texts

std::string AddProjectPanel::DragTxt() {
  return text("AddProjectPanel.DragTxt", "Drag Images Here To Start a New Project");
}
std::string AddProjectPanel::ErrorInvalidTxt() {
  return text("AddProjectPanel.ErrorInvalidTxt", "Invalid name!");
}
std::string AddProjectPanel::ErrorTxt() {
  return text("AddProjectPanel.ErrorTxt", "This project already exists!");
}
std::string AddProjectPanel::NameTxt() { return text("AddProjectPanel.NameTxt", "Project Name"); }

// ---- painting

void AddProjectPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(Theme::NavProjBg);
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  NavPanelBase::HandlePaint(g, areas);
}

// ---- the name

AddProjectPanel::NameState AddProjectPanel::CheckName(const std::string& typed) {
  if (typed.empty()) return NameState::Empty;
  const std::string name = ProjectManager::CleanName(typed);
  if (name.empty() || !std::all_of(typed.begin(), typed.end(), allowedInName))
    return NameState::Invalid;
  // The project manager's own test, so a name it would refuse is never offered a drop.
  if (ProjectManager::Instance()->ProjectNameTaken(name)) return NameState::Taken;
  return NameState::Ready;
}

std::string AddProjectPanel::ProjectName() const { return ProjectNameField->Text; }

void AddProjectPanel::SetProjectName(const std::string& name) { ProjectNameField->Text = name; }

void AddProjectPanel::ProjectNameChange(const std::string& typed) { ShowState(CheckName(typed)); }

void AddProjectPanel::ShowState(NameState state) {
  mState = state;
  const bool error = state == NameState::Invalid || state == NameState::Taken;
  if (error)
    ProjectNameError->SetText(state == NameState::Invalid ? ErrorInvalidTxt() : ErrorTxt());
  ProjectNameError->SetVisible(error);
  const bool ready = state == NameState::Ready;
  for (const FlatUIObjectPtr& part :
       {DragPanel, FlatUIObjectPtr(LblDrag), FlatUIObjectPtr(DragImage)})
    part->SetVisible(ready);
}

// ---- drops and the folder dialog

bool AddProjectPanel::DragPanelDropObject(const plat::DragItem& item) {
  std::vector<fs::path> items;
  const auto& files = item.Files();
  std::error_code ec;
  if (!files.empty() && fs::is_directory(files.front(), ec)) {
    // Only the first folder's own entries: the other dragged items are left out.
    items = entriesOf(files.front());
  } else {
    for (const auto& file : files) items.emplace_back(file);
  }
  ImportImages(items);
  return true;
}

bool AddProjectPanel::DragPanelMouseDown() {
  if (auto folder = plat::Dialogs::Instance().SelectFolder("", plat::SpecialFolders::PicturesOrHome()))
    ImportImages(entriesOf(*folder));
  return true;
}

void AddProjectPanel::ImportImages(const std::vector<fs::path>& items) {
  // Only a name that passes the check now becomes a project: the map may have changed
  // since the last edit, and a name just used must not be used again.
  if (CheckName(ProjectName()) != NameState::Ready) {
    ProjectNameChange(ProjectName());
    return;
  }
  auto manager = ProjectManager::Instance();
  if (!manager->AddProject(ProjectName())) {
    ProjectNameChange(ProjectName());
    return;
  }
  ProjectNameField->SetHasFocus(false);
  const bool cancelled = runImport(items);
  auto project = manager->CurrentProject();
  if (cancelled) {
    // The user may try again under the same name.
    if (project) manager->DeleteProject(project);
    ProjectNameChange(ProjectName());
    return;
  }
  if (auto preview = project && project->Id ? manager->PreviewOf(*project->Id) : nullptr)
    preview->UpdateImages();
  ShowState(NameState::Created);
}
