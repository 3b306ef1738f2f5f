#include "projects/ProjectManager.h"

#include <algorithm>
#include <set>

#include "database/DatabaseManager.h"
#include "database/ProjectFiles.h"
#include "database/ProjectQueries.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "foundation/FException.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/ShownName.h"
#include "foundation/events/ProjectLoadedEvent.h"
#include "foundation/events/ProjectUnloadingEvent.h"
#include "pages/PageLinks.h"
#include "persistence/WriteFailure.h"
#include "platform/MessageBox.h"
#include "platform/NoCase.h"
#include "projects/BusyOverlay.h"
#include "projects/History.h"
#include "projects/ProjectMapReader.h"
#include "shell/IUnappliedEdits.h"
#include "shell/MainBar.h"
#include "shell/ModuleManager.h"
#include "shell/UserSave.h"
#include "toolkit/FocusChain.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSender = "ProjectManager";

std::shared_ptr<ProjectManager>& instanceSlot() {
  static std::shared_ptr<ProjectManager> manager;
  return manager;
}

// A save that wrote nothing must not pass for one that stored the project: it fails as a
// write does, so that the user is told and quitting asks.
void saveProjectRow(Project& project) {
  if (!project.Save())
    throw WriteFailure("The project row was not saved: nothing written",
                       WriteFailure::Cause::Other);
}

}  // namespace

// ---------------------------------------------------------------- construction

std::shared_ptr<ProjectManager> ProjectManager::Instance() {
  auto& slot = instanceSlot();
  if (!slot) {
    slot = std::shared_ptr<ProjectManager>(new ProjectManager());
    slot->Start();
  }
  return slot;
}

void ProjectManager::ResetInstance() { instanceSlot().reset(); }

ProjectManager::ProjectManager()
    : mAutosaveTimer(plat::TimerService::Instance().CreateTimer()),
      mThumbLoadTimer(plat::TimerService::Instance().CreateTimer()),
      mMapTimer(plat::TimerService::Instance().CreateTimer()) {}

ProjectManager::~ProjectManager() {
  mAutosaveTimer->Stop();
  mThumbLoadTimer->Stop();
  mMapTimer->Stop();
}

void ProjectManager::Start() {
  std::weak_ptr<ProjectManager> self = weak_from_this();
  auto events = AppServices::GetEventManager();
  events->AddEventListener(
      EventListener::Create(EventCode::ImageImported,
                            EventDelegate::Of<&ProjectManager::OnImageImported>(self), self),
      false);
  // Import complete (5) and image edited (10) ask nothing of the manager.
  mAutosaveTimer->Action = [self] {
    if (auto manager = self.lock()) manager->Autosave();
  };
  mThumbLoadTimer->Action = [self] {
    if (auto manager = self.lock()) manager->ThumbLoadTimerAction();
  };
  mMapTimer->Action = [self] {
    if (auto manager = self.lock()) manager->MapTimerAction();
  };
  // Pages reach the open project's images and loaded sub-projects through these links.
  PageLinks& links = PageLinks::Instance();
  links.mFindImage = [self](const GuidPtr& id) -> PersistentObjectPtr {
    auto manager = self.lock();
    return manager && id ? manager->GetImage(*id) : nullptr;
  };
  links.mFindLook = [self](const GuidPtr& itemId, const GuidPtr& lookId) -> StampraLookPtr {
    auto manager = self.lock();
    ProjectItemPtr item = manager && itemId ? manager->GetCurrentProjectItem(*itemId) : nullptr;
    return item ? item->GetLook(lookId) : nullptr;
  };
  links.mAddLook = [self](const GuidPtr& itemId, const StampraLookPtr& look) {
    auto manager = self.lock();
    if (ProjectItemPtr item = manager && itemId ? manager->GetCurrentProjectItem(*itemId) : nullptr)
      item->AddLook(look);
  };
}

// ---------------------------------------------------------------- state

void ProjectManager::SetCurrentProject(ProjectPtr project) {
  mCurrentProject = std::move(project);
  mDisallowExport = false;
}

std::string ProjectManager::ProjectName() const {
  return mCurrentProject ? mCurrentProject->Name : std::string();
}

fs::path ProjectManager::ProjectDbFile() const {
  return mCurrentProject ? mCurrentProject->ProjectDbFileRef : fs::path();
}

// ---------------------------------------------------------------- lifecycle

void ProjectManager::CloseForSwitch() {
  if (!mCurrentProject) return;
  SaveProject("Saving");
  SaveSubProjects();
  // The old subject may still be saving in the background: it must land in the old file
  // before another file becomes the project database.
  History::Instance().Reset(nullptr, true);
  History::Instance().FinishBackgroundSaves();
}

bool ProjectManager::SaveForSwitch() {
  // The open project goes only once it is stored, with what is still being typed:
  // unsaved, its changes would be lost.
  FocusChain::CommitFocusedFields();
  if (!IUnappliedEdits::SettleAll(IUnappliedEdits::Leaving::Switch)) return false;
  return !mCurrentProject ||
         UserSave::Run("The project " + ProjectName(), [this] { CloseForSwitch(); });
}

void ProjectManager::FireUnloading() {
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<ProjectUnloadingEvent>(mCurrentProject));
}

std::string ProjectManager::CleanName(const std::string& name) {
  constexpr const char* kBlanks = " \t";
  const auto first = name.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
}

bool ProjectManager::AddProject(const std::string& requested) {
  const std::string name = CleanName(requested);
  if (name.empty()) {
    Debug::Error(kSender, "Unable to create a project without a name.");
    return false;
  }
  if (ProjectNameTaken(name)) {
    Debug::Error(kSender, "Unable to create project " + ShownName::Of(name) +
                              ": a project of that name exists.");
    return false;
  }
  if (!SaveForSwitch()) return false;
  FireUnloading();
  UnloadProject();

  auto project = PersistentObject::New<Project>();
  project->Name = name;
  project->LastModified = Date::Now();
  // The first save names the file after the project, creates it and loads it; the
  // persistence layer removes a file it could not finish.
  if (!UserSave::Run("The new project " + name, [&project] { saveProjectRow(*project); })) {
    Debug::Error(kSender, "Unable to create project " + ShownName::Of(name));
    return false;
  }
  SetCurrentProject(project);
  DatabaseManager::Instance()->LoadProjectDatabase(*project);
  ClearImages();
  OpenImagesAndItems(false);
  AppServices::GetEventManager()->FireEvent(std::make_shared<ProjectLoadedEvent>(mCurrentProject));
  UpdateProjectMap(mCurrentProject);
  return true;
}

void ProjectManager::OpenImagesAndItems(bool readImages) {
  if (readImages) {
    ClearImages();
    for (const PersistentObjectPtr& row : ProjectQueries::GetProjectImages(*mCurrentProject, false))
      if (auto image = std::dynamic_pointer_cast<Image>(row)) AddImage(image);
    mThumbLoadTimerIndex = 0;
    mThumbLoadTimer->Start(kThumbLoadPeriodMs, true);
  }
  mSubProjectMap.clear();
  for (auto& [kind, rows] : ProjectQueries::GetProjectItemMap())
    for (const PersistentObjectPtr& row : rows)
      if (auto item = std::dynamic_pointer_cast<ProjectItem>(row))
        mSubProjectMap[kind].push_back(item);
  mAutosaveTimer->Start(kAutosavePeriodMs, true);
}

// Forgets the open project and its open sub-projects; nothing is saved and no event fires.
void ProjectManager::DropCurrentProject() {
  SetCurrentProject(nullptr);
  SetCurrentAlbum(nullptr);
  SetCurrentStampra(nullptr);
  SetCurrentCollage(nullptr);
  SetCurrentPrint(nullptr);
  mAutosaveTimer->Stop();
}

bool ProjectManager::IsOpen(const Project& project) const {
  return mCurrentProject &&
         (&project == mCurrentProject.get() ||
          (project.Id && mCurrentProject->Id && *project.Id == *mCurrentProject->Id));
}

bool ProjectManager::OpenForItemChange(const ProjectPtr& project, const std::string& question) {
  if (!project) throw FException("OpenForItemChange needs a project");
  if (!IsOpen(*project)) {
    if (!plat::MessageBox::Confirm(question, plat::MessageBox::Icon::Warning)) return false;
    return LoadProject(project);
  }
  // Nothing is switched: no question about leaving, and the undo history stays.
  if (!IUnappliedEdits::ConfirmAction(question)) return false;
  return UserSave::Run("The project " + ProjectName(), [this] { SaveProject("Saving"); });
}

bool ProjectManager::LoadProject(const ProjectPtr& project) {
  if (!project) throw FException("LoadProject needs a project");
  if (mCurrentProject) {
    if (!SaveForSwitch()) return false;
    if (IsOpen(*project)) return true;
  }
  FireUnloading();
  DropCurrentProject();
  mThumbLoadTimer->Stop();
  mThumbLoadTimerIndex = 0;

  const ProjectPreviewPtr preview = project->Id ? PreviewOf(*project->Id) : nullptr;
  BusyOverlay::Scope overlay("Loading: " + project->Name, preview);
  bool valid = false;
  try {
    valid = DatabaseManager::Instance()->LoadProjectDatabase(*project);
  } catch (const std::exception& e) {
    // The file is sound but not for this version: it stays in the list and on the disk.
    Debug::Error(kSender, "The project " + ShownName::Of(project->Name) +
                              " could not be opened: " + e.what());
    plat::MessageBox::Alert("The project '" + ShownName::Of(project->Name) +
                            "' could not be opened: " + e.what() +
                            ".\n\nIts file was left as it is.");
    // The project open before was closed for this one: none is open now, and the home
    // shows, as after closing a project, rather than a view of no project.
    UnloadProject();
    return false;
  }
  if (valid) {
    SetCurrentProject(project);
    project->LastModified = Date::Now();
    // Only the date of opening would be lost: the project opens all the same.
    UserSave::Run("The project " + project->Name, [&project] { saveProjectRow(*project); });
    OpenImagesAndItems(true);
    AppServices::GetEventManager()->FireEvent(
        std::make_shared<ProjectLoadedEvent>(mCurrentProject));
    UpdateProjectMap(mCurrentProject);
  } else {
    plat::MessageBox::Alert("The database for project '" + ShownName::Of(project->Name) +
                            "' is not valid and will be removed from the list.  Please contact "
                            "Korvo Support.");
    UnloadProject();
    RemoveFromProjectMap(project);
  }
  return valid;
}

void ProjectManager::SaveProject(const std::string& caption) {
  if (!mCurrentProject) return;
  KeepOwnFile();
  BusyOverlay::Scope overlay(caption + ": " + mCurrentProject->Name,
                             mCurrentProject->Id ? PreviewOf(*mCurrentProject->Id) : nullptr);
  mCurrentProject->LastModified = Date::Now();
  saveProjectRow(*mCurrentProject);
  SaveSubProjects();
}

void ProjectManager::KeepOwnFile() {
  const fs::path replaced = mCurrentProject->ProjectDbFileRef;
  const fs::path kept = DatabaseManager::Instance()->KeepReplacedProject();
  if (kept.empty()) return;
  mCurrentProject->ProjectDbFileRef = kept;
  UpdateProjectMap(mCurrentProject);
  Debug::Error(kSender, "The file of the project " + ShownName::Of(mCurrentProject->Name) +
                            " was replaced by another file; the project is kept in " +
                            kept.filename().string());
  UserSave::Tell("The file of the project '" + ShownName::Of(mCurrentProject->Name) + "' (" +
                 replaced.string() +
                 ") was replaced by another file while the project was "
                 "open.\n\nKorvo Vovovoda left that file as it is and keeps the "
                 "project in " +
                 kept.string() + ".");
}

void ProjectManager::Autosave() {
  // No one asked for this save: a failure is told once, and each period tries again.
  if (mCurrentProject)
    UserSave::Run(
        "The project " + ProjectName(), [this] { SaveProject("Autosaving"); },
        UserSave::Telling::OnceUntilSaved);
}

void ProjectManager::UnloadProject() {
  ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::ProjectHome);
  ForgetClosedProject();
}

void ProjectManager::ForgetClosedProject() {
  DropCurrentProject();
  // Nothing is saved here, so the closed project's undo subject is dropped unsaved: left
  // in place, the next Reset would save it into whatever project is open by then. Saves
  // still running finish now, before the file may be deleted.
  History::Instance().Reset(nullptr, false);
  History::Instance().FinishBackgroundSaves();
  // The closed project's images give their pictures back.
  mThumbLoadTimer->Stop();
  ClearImages();
  if (auto bar = MainBar::Instance()) bar->RemoveImagesButton();
}

void ProjectManager::CloseAtExit() {
  mThumbLoadTimer->Stop();
  // The map's readers stop after the file each is reading and are waited for now: left to
  // the manager's own end, they would still be deriving keys while the process's exit
  // tears the crypto library down under them.
  mMapTimer->Stop();
  mMapReader.reset();
  // The old subject's save may still be trying on its thread: it ends now, and what it had
  // not written is written here, while its file is still the loaded one.
  History::Instance().FinishBackgroundSaves();
  DropCurrentProject();
  ClearImages();
}

bool ProjectManager::DeleteProject(const ProjectPtr& project) {
  if (!project) return false;
  if (IsOpen(*project)) UnloadProject();
  const fs::path file = project->ProjectDbFileRef;
  SqlConnection::ReleaseCachedHandles(file);
  DatabaseManager::Instance()->ReleaseProjectFile(file);
  std::error_code ec;
  fs::remove(file, ec);
  if (ec || fs::exists(file)) {
    Debug::Error(kSender, "Unable to delete project file " + file.string() + ": " + ec.message());
    return false;
  }
  RemoveFromProjectMap(project);
  return true;
}

void ProjectManager::DeleteProject(const fs::path& file) {
  for (const auto& [id, preview] : HomeProjectMap()) {
    auto project = preview ? std::dynamic_pointer_cast<Project>(preview->Project) : nullptr;
    if (project && project->ProjectDbFileRef == file) {
      DeleteProject(project);
      return;
    }
  }
}

// ---------------------------------------------------------------- the project map

const ProjectManager::ProjectMapType& ProjectManager::ProjectMap() {
  StartProjectMap();
  if (mMapReader) {
    mMapReader->WaitForAll();
    MapTimerAction();
  }
  return mProjectMap;
}

const ProjectManager::ProjectMapType& ProjectManager::HomeProjectMap() {
  StartProjectMap();
  return mProjectMap;
}

void ProjectManager::StartProjectMap() {
  if (mProjectMapBuilt) return;
  mProjectMapBuilt = true;
  const ProjectQueries::ProjectFileNames files = ProjectQueries::ListProjectFileNames();
  if (files.mNames.empty()) return;
  mMapReader = std::make_unique<ProjectMapReader>(files);
  mProjectMap = mMapReader->PendingEntries();
  mMapTimer->Start(kMapTickPeriodMs, true);
}

void ProjectManager::MapTimerAction() {
  if (!mMapReader) return;
  // The first tick comes after the pending entries were painted.
  mMapReader->Start();
  auto entryOf = [this](const std::string& key) {
    return std::find_if(mProjectMap.begin(), mProjectMap.end(),
                        [&](const auto& entry) { return entry.first == key; });
  };
  const auto arrivals = mMapReader->TakeArrivals(
      [&](const std::string& key) { return entryOf(key) != mProjectMap.end(); });
  for (const ProjectMapReader::Arrival& arrival : arrivals) {
    auto entry = entryOf(arrival.mKey);
    if (entry == mProjectMap.end()) continue;
    if (arrival.mPreview)
      *entry = {arrival.mPreview->Id->GuidString(), arrival.mPreview};
    else
      mProjectMap.erase(entry);  // not a readable project: the log says why
  }
  const bool finished = mMapReader->AllArrived();
  if (finished) FinishProjectMap();
  if (finished || !arrivals.empty())
    AppServices::GetEventManager()->FireEvent(
        std::make_shared<EventObject>(EventCode::ProjectMapChanged));
}

// Every file is in: the entries read take the map's order by date, one per project, behind
// those that use put first meanwhile (a project opened, created or imported), which stay.
void ProjectManager::FinishProjectMap() {
  const std::unique_ptr<ProjectMapReader> reader = std::move(mMapReader);
  mMapTimer->Stop();
  std::set<const ProjectPreview*> listed, read;
  for (const auto& [key, preview] : mProjectMap) listed.insert(preview.get());
  for (const ProjectPreviewPtr& preview : reader->Previews()) read.insert(preview.get());
  ProjectMapType ordered;
  std::set<std::string, plat::NoCaseLess> used;
  for (const auto& entry : mProjectMap)
    if (!read.count(entry.second.get())) {
      ordered.push_back(entry);
      used.insert(entry.first);
    }
  for (auto& entry : reader->FinalEntries())
    if (listed.count(entry.second.get()) && !used.count(entry.first))
      ordered.push_back(std::move(entry));
  mProjectMap = std::move(ordered);
}

ProjectPreviewPtr ProjectManager::PreviewOf(const Guid& id) {
  const std::string key = id.GuidString();
  for (const auto& [entryId, preview] : HomeProjectMap())
    if (plat::SameNoCase(entryId, key)) return preview;
  return nullptr;
}

bool ProjectManager::ProjectNameExists(const std::string& name) {
  // A file still being read counts by its file's name, which is its project's but for
  // what making the name safe for a file changed.
  for (const auto& [id, preview] : HomeProjectMap())
    if (preview && plat::SameNoCase(preview->Name, name)) return true;
  return false;
}

bool ProjectManager::ProjectNameTaken(const std::string& name) {
  if (ProjectNameExists(name)) return true;
  const fs::path file = DatabaseManager::Instance()->ProjectDataFolder() /
                        (ProjectFiles::SafeFileName(name) + KorvoFileTypes::kProjectExtension);
  std::error_code ec;
  return fs::exists(file, ec);
}

void ProjectManager::RemoveFromProjectMap(const ProjectPtr& project) {
  if (!project) return;
  StartProjectMap();
  // A pending entry's record has no id yet: it goes by identity.
  const std::string key = project->Id ? project->Id->GuidString() : std::string();
  std::erase_if(mProjectMap, [&](const auto& entry) {
    return (entry.second && entry.second->Project == project) ||
           (!key.empty() && plat::SameNoCase(entry.first, key));
  });
}

void ProjectManager::UpdateProjectMap(const fs::path& file) {
  auto project = std::dynamic_pointer_cast<Project>(ProjectQueries::GetProject(file));
  if (!project) {
    Debug::Error(kSender, "Unable to update project map because " + file.filename().string() +
                              " could not be opened as a project database.");
    return;
  }
  UpdateProjectMap(project);
}

void ProjectManager::UpdateProjectMap(const ProjectPtr& project) {
  if (!project || !project->Id) return;
  StartProjectMap();
  const std::string key = project->Id->GuidString();
  ProjectMapType updated;
  updated.emplace_back(key, ProjectPreview::Make(project));
  // The file's pending entry, if it is still being read, is this entry now.
  auto pendingOfFile = [&](const ProjectPreviewPtr& preview) {
    auto record = preview && preview->Pending ? std::dynamic_pointer_cast<Project>(preview->Project)
                                              : nullptr;
    return record && record->ProjectDbFileRef == project->ProjectDbFileRef;
  };
  for (auto& entry : mProjectMap)
    if (!plat::SameNoCase(entry.first, key) && !pendingOfFile(entry.second))
      updated.push_back(std::move(entry));
  mProjectMap = std::move(updated);
}

std::vector<fs::path> ProjectManager::ProjectMapFiles() {
  std::vector<fs::path> files;
  for (const auto& [id, preview] : HomeProjectMap())
    if (auto project = preview ? std::dynamic_pointer_cast<Project>(preview->Project) : nullptr)
      files.push_back(project->ProjectDbFileRef);
  return files;
}

bool ProjectManager::IsReadableProject(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) && ProjectQueries::GetProject(file) != nullptr;
}

void ProjectManager::LinkImages() {
  Image::SetProjectLink({
      [] { return Instance()->CurrentProject() != nullptr; },
      [] { return Instance()->UseFullResolutionImages; },
      [] { Instance()->FlushProxies(); },
  });
}
