// The project manager's sub-projects: naming, loading, deleting, duplicating and saving.
#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/FException.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/StampraLook.h"
#include "platform/NoCase.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "projects/SubProjectFactory.h"
#include "shell/IUnappliedEdits.h"
#include "shell/ModuleManager.h"
#include "shell/UserSave.h"
#include "toolkit/FocusChain.h"

using Kind = GlobalDefs::EnumSubProjects;

namespace {

// The default name prefix of a new sub-project; empty for a kind that has none.
std::string prefixOf(Kind kind) {
  switch (kind) {
    case Kind::Album: return "Album ";
    case Kind::Collage: return "Collage ";
    case Kind::Branding: return "Stampra ";
    case Kind::CanvasPrint: return "Gallery ";
  }
  return {};
}

bool sameId(const GuidPtr& a, const Guid& b) {
  return a && plat::SameNoCase(a->GuidString(), b.GuidString());
}

enum class PathForm { Native, Shell };

// A shell path without its escapes: a backslash stands for the character after it.
std::string unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::vector<std::string> missingPaths(const ProjectItemPtr& item, PathForm form) {
  if (!item) throw FException("No current sub-project to check");
  std::vector<std::string> missing;
  for (const auto& [path, used] : item->GetImageStats("FolderPath")) {
    const std::string file = form == PathForm::Shell ? unescaped(path) : path;
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) missing.push_back(path);
  }
  return missing;
}

// A copy's looks carry new ids while its pages still name the source's looks, which the
// copy does not list: each page is pointed at the copy's counterpart (same list position).
void renameCopiedLooks(const ProjectItem& source, ProjectItem& copy) {
  const size_t listed = std::min(source.Looks.size(), copy.Looks.size());
  for (const CanvasContentPtr& page : copy.GetPages()) {
    if (!page || !page->LookId) continue;
    for (size_t i = 0; i < listed; ++i) {
      const StampraLookPtr& from = source.Looks[i];
      if (from && from->Id && copy.Looks[i] && *from->Id == *page->LookId) {
        page->LookId = copy.Looks[i]->Id;
        page->ClearLookCache();
        break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- current sub-projects

void ProjectManager::SetCurrentAlbum(ProjectItemPtr item) {
  mCurrentAlbum = std::move(item);
  if (!mCurrentAlbum) return;
  mCurrentStampra = nullptr;
  mCurrentCollage = nullptr;
  mDisallowExport = false;
}

void ProjectManager::SetCurrentStampra(ProjectItemPtr item) {
  mCurrentStampra = std::move(item);
  if (!mCurrentStampra) return;
  mCurrentAlbum = nullptr;
  mCurrentCollage = nullptr;
  mDisallowExport = false;
}

void ProjectManager::SetCurrentCollage(ProjectItemPtr item) {
  mCurrentCollage = std::move(item);
  if (!mCurrentCollage) return;
  mCurrentStampra = nullptr;
  mCurrentAlbum = nullptr;
  mDisallowExport = false;
}

void ProjectManager::SetCurrentPrint(ProjectItemPtr item) {
  mCurrentPrint = std::move(item);
  mDisallowExport = false;
}

// ---------------------------------------------------------------- making and loading

ProjectItemPtr ProjectManager::MakeItem(Kind kind, GuidPtr id) const {
  ProjectItemPtr item = SubProjectFactory::Instance().Make(kind, std::move(id));
  if (!item) throw FException("No sub-project of kind " + std::to_string(static_cast<int>(kind)));
  return item;
}

ProjectItemPtr ProjectManager::LoadedCopy(const ProjectItemPtr& item) const {
  ProjectItemPtr loaded = MakeItem(item->ItemType, item->Id);
  loaded->Load(true);
  return loaded;
}

void ProjectManager::AddSubProject(Kind kind) {
  const std::string prefix = prefixOf(kind);
  if (prefix.empty())
    throw FException("No sub-project of kind " + std::to_string(static_cast<int>(kind)));
  // The new item is opened next: a user who stays with unapplied work gets none.
  if (!IUnappliedEdits::SettleAll(IUnappliedEdits::Leaving::Switch)) return;
  std::vector<ProjectItemPtr>& rows = mSubProjectMap[static_cast<std::int32_t>(kind)];
  ProjectItemPtr item = MakeItem(kind, nullptr);
  std::string name;
  for (size_t n = 1; n <= rows.size() + 1; ++n) {
    name = prefix + std::to_string(n);
    bool taken = false;
    for (const ProjectItemPtr& row : rows) taken = taken || plat::SameNoCase(row->Name, name);
    if (!taken) break;
  }
  item->Name = name;
  item->Description = "Short Description";
  // Unsaved, the new item is still worked on in memory and stored with the next save.
  UserSave::Run(SavedWhat(*item), [&item] { item->Save(false); });
  rows.push_back(item);
  UpdateProjectMap(mCurrentProject);
  LoadSubProject(item);
}

void ProjectManager::LoadSubProject(const ProjectItemPtr& item) {
  if (!item) return;
  // The item replaced takes what is still being typed into it before it goes, and work
  // still unapplied in its view is applied or dropped as the user says, or it stays.
  FocusChain::CommitFocusedFields();
  if (!IUnappliedEdits::SettleAll(IUnappliedEdits::Leaving::Switch)) return;
  // The items it replaces stay when they cannot be stored: dropped, their changes would be
  // lost.
  if (!SaveItemsReplacedBy(item->ItemType)) return;
  switch (item->ItemType) {
    case Kind::Album: SetCurrentAlbum(LoadedCopy(item)); break;
    case Kind::Collage: SetCurrentCollage(LoadedCopy(item)); break;
    case Kind::Branding: SetCurrentStampra(LoadedCopy(item)); break;
    case Kind::CanvasPrint: SetCurrentPrint(LoadedCopy(item)); break;
  }
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<SubProjectLoadedEvent>(item->ItemType));
  ModuleManager::Instance().IsolateModule(item->ItemType);
}

// ---------------------------------------------------------------- finding

ProjectItemPtr ProjectManager::GetSubProject(Kind kind, const Guid& id) const {
  auto rows = mSubProjectMap.find(static_cast<std::int32_t>(kind));
  if (rows == mSubProjectMap.end()) return nullptr;
  for (const ProjectItemPtr& row : rows->second)
    if (sameId(row->Id, id)) return row;
  return nullptr;
}

ProjectItemPtr ProjectManager::GetCurrentProjectItem(const Guid& id) const {
  for (const ProjectItemPtr& item :
       {mCurrentAlbum, mCurrentStampra, mCurrentCollage, mCurrentPrint})
    if (item && sameId(item->Id, id)) return item;
  return nullptr;
}

// ---------------------------------------------------------------- deleting and copying

void ProjectManager::DeleteSubProject(const ProjectItemPtr& item) {
  if (!item || !item->Id || prefixOf(item->ItemType).empty()) return;
  ProjectItemPtr current;
  switch (item->ItemType) {
    case Kind::Album: current = mCurrentAlbum; break;
    case Kind::Collage: current = mCurrentCollage; break;
    case Kind::Branding: current = mCurrentStampra; break;
    case Kind::CanvasPrint: current = mCurrentPrint; break;
  }
  const bool isCurrent = current && sameId(current->Id, *item->Id);
  const ProjectItemPtr stored = isCurrent ? current : LoadedCopy(item);
  // A delete the disk refuses leaves the item as it was, in the file and in the lists.
  if (!stored || !UserSave::Run(SavedWhat(*item), [&stored] { stored->Delete(); })) return;
  if (isCurrent) {
    // Its undo points would bring back, and their background save store again, an item
    // that is gone.
    History::Instance().Reset(nullptr, false);
    switch (item->ItemType) {
      case Kind::Album: mCurrentAlbum = nullptr; break;
      case Kind::Collage: mCurrentCollage = nullptr; break;
      case Kind::Branding: mCurrentStampra = nullptr; break;
      case Kind::CanvasPrint: mCurrentPrint = nullptr; break;
    }
  }
  // The rows follow the database, so a deleted name is free again.
  std::erase_if(mSubProjectMap[static_cast<std::int32_t>(item->ItemType)],
                [&](const ProjectItemPtr& row) { return sameId(row->Id, *item->Id); });
  UpdateProjectMap(mCurrentProject);
}

void ProjectManager::DuplicateSubProject(const ProjectItemPtr& item) {
  if (item && item->Id && item->ItemType == Kind::Album) {
    const bool isCurrent = mCurrentAlbum && sameId(mCurrentAlbum->Id, *item->Id);
    const ProjectItemPtr source = isCurrent ? mCurrentAlbum : LoadedCopy(item);
    // A copy in memory under new ids, stored in one transaction with its settings
    // entries already naming it; the source (maybe the open album) is left as it is.
    auto copy = std::dynamic_pointer_cast<ProjectItem>(source->CloneDeep());
    if (!copy) throw FException("The sub-project could not be copied");
    copy->Name += " - Copy";
    renameCopiedLooks(*source, *copy);
    for (const ProjectItemDataPtr& entry : copy->ItemData)
      if (entry) entry->ItemId = copy->Id;
    if (!UserSave::Run(SavedWhat(*copy), [&copy] { copy->Save(false); })) return;
    mSubProjectMap[static_cast<std::int32_t>(Kind::Album)].push_back(copy);
  }
  UpdateProjectMap(mCurrentProject);
}

bool ProjectManager::SaveBeforeReplacing(const ProjectItemPtr& current) {
  return !current || UserSave::Run(SavedWhat(*current), [&current] { current->Save(false); });
}

bool ProjectManager::SaveItemsReplacedBy(Kind kind) {
  // A print is held apart; an album, a collage and a batch replace one another. A batch's
  // applied look is in its file before the switch, not only once the undo history's
  // background save of the batch gets to it.
  if (kind == Kind::CanvasPrint) return SaveBeforeReplacing(mCurrentPrint);
  for (const ProjectItemPtr& current : {mCurrentAlbum, mCurrentStampra, mCurrentCollage})
    if (!SaveBeforeReplacing(current)) return false;
  return true;
}

std::string ProjectManager::SavedWhat(const ProjectItem& item) {
  const char* kind = "item";
  switch (item.ItemType) {
    case Kind::Album: kind = "album"; break;
    case Kind::Collage: kind = "collage"; break;
    case Kind::Branding: kind = "branded images"; break;
    case Kind::CanvasPrint: kind = "gallery print"; break;
  }
  return std::string("The ") + kind + " \"" + item.Name + "\"";
}

void ProjectManager::SaveSubProjects() {
  for (const ProjectItemPtr& item :
       {mCurrentAlbum, mCurrentCollage, mCurrentStampra, mCurrentPrint})
    if (item) item->Save(false);
}

std::vector<std::string> ProjectManager::CheckAlbumPaths() {
  return missingPaths(Instance()->CurrentAlbum(), PathForm::Native);
}

std::vector<std::string> ProjectManager::CheckStampraPaths() {
  return missingPaths(Instance()->CurrentStampra(), PathForm::Shell);
}

std::vector<std::string> ProjectManager::CheckCollagePaths() {
  return missingPaths(Instance()->CurrentCollage(), PathForm::Shell);
}

// ---------------------------------------------------------------- what the shell asks

std::string ProjectManager::AlbumName() const {
  return mCurrentAlbum ? mCurrentAlbum->Name : std::string();
}

std::vector<std::string> ProjectManager::AlbumImageStats(const std::string& property) {
  std::vector<std::string> values;
  if (!mCurrentAlbum) return values;
  for (const auto& [value, used] : mCurrentAlbum->GetImageStats(property)) values.push_back(value);
  return values;
}

size_t ProjectManager::StampraPageCount() {
  return mCurrentStampra ? mCurrentStampra->GetPages().size() : 0;
}

bool ProjectManager::CollageHasImage() {
  if (!mCurrentCollage) return false;
  const std::vector<CanvasContentPtr> pages = mCurrentCollage->GetPages();
  if (pages.empty() || !pages.front() || pages.front()->Children.empty()) return false;
  auto zone = std::dynamic_pointer_cast<DropZone>(pages.front()->Children.front());
  return zone && !zone->ImageFrames.empty();
}

void ProjectManager::SaveCurrentItem(const std::shared_ptr<void>& item) {
  if (!item) return;
  for (const ProjectItemPtr& current :
       {mCurrentAlbum, mCurrentCollage, mCurrentStampra, mCurrentPrint})
    // The same object whatever type the panel holds it as: the same owner.
    if (current && !current.owner_before(item) && !item.owner_before(current))
      UserSave::Run(SavedWhat(*current), [&current] { current->Save(false); });
}
