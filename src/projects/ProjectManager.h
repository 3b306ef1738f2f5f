#pragma once
// The single owner of the open project: the project record, the loaded sub-project of each
// kind, the project's images, the map of every project file (most recently used first),
// the open project's sub-project rows by kind, the dragged images and frame, and the flags
// other layers consult.
//
// Project switches are announced on the event bus, synchronously: project unloading (14)
// with the project being closed, then project loaded (4) with the new one. Creating a
// project closes the open one exactly as opening another does (saved, undo history reset
// and its saves finished, unloading event), so nothing of the old project reaches the new
// file.
//
// Timers: the autosave repeats every 300,000 ms while a project is open; the thumbnail
// tick (15 ms) loads one image's thumbnail per tick after a project is opened, through the
// project database's one cached connection; the map tick (15 ms) fills in the project map
// while its files are read in the background. Main thread only.
//
// The project map is built from the projects folder on first use. Reading a project file
// costs a key derivation, so the files are read on worker threads (ProjectMapReader): at
// first the map holds a pending entry per file (ProjectPreview::Pending), and each tick
// puts the previews read since in their place and fires the project map changed event
// (16); once all are in, the map takes its order by the projects' dates. HomeProjectMap
// and the operations on single entries never wait for the reading; ProjectMap waits for it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/ProjectPreview.h"
#include "foundation/Guid.h"
#include "foundation/ModuleViews.h"
#include "images/Image.h"
#include "platform/NoCase.h"
#include "platform/Timer.h"
#include "projects/Project.h"
#include "projects/ProjectItem.h"
#include "shell/IProjectManager.h"

class EventObject;
class ImageFrame;
class ProjectMapReader;
using EventObjectPtr = std::shared_ptr<EventObject>;

class ProjectManager : public IProjectManager, public std::enable_shared_from_this<ProjectManager> {
 public:
  static constexpr int kAutosavePeriodMs = 300'000;
  static constexpr int kThumbLoadPeriodMs = 15;
  // The share of a tick the thumbnail loader may take before it leaves the rest to the next.
  static constexpr int kThumbLoadBudgetMs = 4;
  static constexpr int kMapTickPeriodMs = 15;

  // Ordered by insertion: the project's id text and its preview, most recent first.
  using ProjectMapType = std::vector<std::pair<std::string, ProjectPreviewPtr>>;
  // Sub-project kind to its rows, in database order.
  using SubProjectMapType = std::map<std::int32_t, std::vector<ProjectItemPtr>>;
  // File name (or path) to image; keys without regard to case.
  using ImageMap = std::map<std::string, ImagePtr, plat::NoCaseLess>;
  // Full path to image, keyed exactly: on this file system two paths that differ only in
  // letter case are two files.
  using ImagePathMap = std::map<std::string, ImagePtr>;

  // The one project manager, created on first use.
  static std::shared_ptr<ProjectManager> Instance();
  // Tests: drop the instance (its timers stop); the next Instance starts afresh.
  static void ResetInstance();
  // Lets image records draw on the open project (its proxies, the full-resolution flag of
  // an export); start-up installs it once.
  static void LinkImages();
  ~ProjectManager() override;

  // ---------------------------------------------------------------- projects
  ProjectPtr CurrentProject() const { return mCurrentProject; }
  // Also clears DisallowExport.
  void SetCurrentProject(ProjectPtr project);
  // Closes the open project as LoadProject does, then creates, opens and lists a new one
  // under the name without its surrounding blanks (CleanName). False (logged, nothing left
  // behind, the open project untouched) when that name is blank or taken by a listed
  // project or an existing file; false with no project open when the file cannot be made
  // (the user told). False, the open project kept open, when it cannot be saved (told).
  bool AddProject(const std::string& name);
  // The name a project is created under: without leading and trailing spaces and tabs, so
  // "Holiday " and "Holiday" cannot become two projects that look alike.
  static std::string CleanName(const std::string& name);
  // Opens a listed project; false when its database is not valid (it leaves the list), or
  // when the open project cannot be saved first (the user told; it stays open).
  bool LoadProject(const ProjectPtr& project);
  // Readies the project for a change of one of its items that the question (an OK or Cancel
  // question: "Delete Item: Album 1?") confirms. The open project stays open: the question
  // is asked once, together with any work still unapplied in its views, and the project is
  // saved, its undo history kept. Another project is asked about, then opened as
  // LoadProject opens it. True when the change may go on.
  bool OpenForItemChange(const ProjectPtr& project, const std::string& question);
  // Writes the open project's row and loaded sub-projects behind "caption: name". When
  // another project's file was put at the project's path while it was open, nothing is
  // written into that file: the project goes on in a new file beside it (the user told).
  void SaveProject(const std::string& caption) override;
  // Closes the open project without saving and shows the project home.
  void UnloadProject();
  // Drops the open project and its images without saving or showing anything, and stops
  // the map's readers after their files, waiting for them; the history's background saves
  // end, what they had not written written first.
  void CloseAtExit() override;
  // Deletes a project's file and its map entry, unloading it first when it is the open
  // project (the same id, whichever record object stands for it). False
  // (logged) when the file could not be deleted: the entry then stays.
  bool DeleteProject(const ProjectPtr& project);
  // Whether a listed project has that name (no case).
  bool ProjectNameExists(const std::string& name);
  // Whether AddProject refuses the name as taken: a listed project has it, or the file a
  // project of that name would get exists already.
  bool ProjectNameTaken(const std::string& name);
  void RemoveFromProjectMap(const ProjectPtr& project);
  void UpdateProjectMap(const std::filesystem::path& file) override;
  // Puts the project first with a freshly built preview.
  void UpdateProjectMap(const ProjectPtr& project);
  // Every project of the projects folder, read in full: waits for a reading under way.
  const ProjectMapType& ProjectMap();
  // The map as it stands, without waiting: entries of files not yet read are Pending.
  const ProjectMapType& HomeProjectMap();
  // Whether files of the map are still being read.
  bool ProjectMapReading() const { return mMapReader != nullptr; }
  // The preview of the project with the id, or null.
  ProjectPreviewPtr PreviewOf(const Guid& id);
  SubProjectMapType& SubProjectMap() { return mSubProjectMap; }

  // ---------------------------------------------------------------- sub-projects
  ProjectItemPtr CurrentAlbum() const { return mCurrentAlbum; }
  ProjectItemPtr CurrentStampra() const { return mCurrentStampra; }
  ProjectItemPtr CurrentCollage() const { return mCurrentCollage; }
  ProjectItemPtr CurrentPrint() const { return mCurrentPrint; }
  // Setting one of album, branding batch and collage releases the other two.
  void SetCurrentAlbum(ProjectItemPtr item);
  void SetCurrentStampra(ProjectItemPtr item);
  void SetCurrentCollage(ProjectItemPtr item);
  void SetCurrentPrint(ProjectItemPtr item);
  // A new stored sub-project with the lowest free "<prefix> n", loaded as current.
  void AddSubProject(GlobalDefs::EnumSubProjects kind);
  // A fresh, fully loaded object of the row's kind becomes current; the album or print it
  // replaces is saved first, and stays current (the user told) when that fails.
  void LoadSubProject(const ProjectItemPtr& item);
  ProjectItemPtr GetSubProject(GlobalDefs::EnumSubProjects kind, const Guid& id) const;
  ProjectItemPtr GetCurrentProjectItem(const Guid& id) const;
  void DeleteSubProject(const ProjectItemPtr& item);
  // Albums only: a stored deep copy named "<name> - Copy"; the open album stays the source.
  void DuplicateSubProject(const ProjectItemPtr& item);
  void SaveSubProjects();
  // The placed image files of the current album (native paths), branding batch or collage
  // (shell paths, a backslash escaping the next character) that do not exist, each once.
  // An FException when no sub-project of the kind is current.
  static std::vector<std::string> CheckAlbumPaths();
  static std::vector<std::string> CheckStampraPaths();
  static std::vector<std::string> CheckCollagePaths();

  // ---------------------------------------------------------------- images
  std::vector<ImagePtr> Images;
  std::vector<ImagePtr> DraggedImages;
  std::pair<std::shared_ptr<ImageFrame>, std::string> DraggedImageFrame;
  bool UseFullResolutionImages = false;
  void AddImage(const ImagePtr& image);
  // A new image the import has just stored: the ImageImported event that announces it
  // adds this record, as its row would read without pictures, rather than reading the row
  // back while the import goes on writing. Without a call the event reads the row.
  void TakeStoredImport(const ImagePtr& record);
  void DeleteImage(const Guid& id);
  // Saves, asks, and deletes the images no frame of the project uses. An image whose use
  // cannot be read counts as used.
  void DeleteUnusedImages() override;
  void FlushProxies();
  // The profile embedded in the first image of the project's stored order (the order of
  // import): the grid's sorts reorder Images, and an export's profile must not follow them.
  QByteArray GetColorProfile();
  ImagePtr GetImage(const Guid& id) const;
  ImageMap GetImageMapByName() const;
  ImagePathMap GetImagesByPath() const;
  void SaveImages();
  std::vector<ImagePtr>& SortedImagesByDate();
  std::vector<ImagePtr>& SortedImagesByFilename();
  void ClearDraggedImages() { DraggedImages.clear(); }
  const plat::Timer& ThumbLoadTimer() const { return *mThumbLoadTimer; }
  const plat::Timer& AutosaveTimer() const { return *mAutosaveTimer; }
  // An export pauses it while it writes and puts it back as it found it.
  plat::Timer& AutosaveTimer() { return *mAutosaveTimer; }

  // ---------------------------------------------------------------- export lock
  bool DisallowExport() const override { return mDisallowExport; }
  void SetDisallowExport(bool value) { mDisallowExport = value; }
  std::string DisallowExportMessage() const override { return mDisallowExportMessage; }
  void SetDisallowExportMessage(std::string text) { mDisallowExportMessage = std::move(text); }

  // ---------------------------------------------------------------- what the shell asks
  bool HasProject() const override { return mCurrentProject != nullptr; }
  std::string ProjectName() const override;
  std::filesystem::path ProjectDbFile() const override;
  size_t ProjectCount() override { return HomeProjectMap().size(); }
  std::vector<std::filesystem::path> ProjectMapFiles() override;
  void DeleteProject(const std::filesystem::path& file) override;
  bool IsReadableProject(const std::filesystem::path& file) override;
  bool HasAlbum() const override { return mCurrentAlbum != nullptr; }
  bool HasCollage() const override { return mCurrentCollage != nullptr; }
  bool HasStampra() const override { return mCurrentStampra != nullptr; }
  bool HasPrint() const override { return mCurrentPrint != nullptr; }
  std::string AlbumName() const override;
  std::vector<std::string> AlbumImageStats(const std::string& property) override;
  size_t StampraPageCount() override;
  bool CollageHasImage() override;
  // Saves the item when it is one of the current sub-projects; nothing otherwise.
  void SaveCurrentItem(const std::shared_ptr<void>& item) override;
  std::map<std::string, ImageRecord> GetImagesByName() override;

 private:
  ProjectManager();
  void Start();
  // Saves and closes the open project before another is opened or created: its undo
  // history is reset and its background saves finished, then the unloading event fires.
  void CloseForSwitch();
  // CloseForSwitch under the user-save guard; false (told) when the project could not be
  // stored, and then it stays open. True without an open project.
  bool SaveForSwitch();
  // Saves the sub-project another is to replace; false (told) when it could not be stored.
  static bool SaveBeforeReplacing(const ProjectItemPtr& current);
  // Stores every current item a switch to an item of that kind drops; false when one could
  // not be stored (the user was told).
  bool SaveItemsReplacedBy(GlobalDefs::EnumSubProjects kind);
  // How a failed save names the sub-project: "The album \"Wedding\"".
  static std::string SavedWhat(const ProjectItem& item);
  void DropCurrentProject();
  // Moves the open project to a file of its own when its file was replaced (SaveProject).
  void KeepOwnFile();
  // The project is the open one, as this record or another record of it.
  bool IsOpen(const Project& project) const;
  // What closing a project leaves behind (its undo subject, its images, the images button)
  // goes with it, so nothing of it is saved into, or shown for, the project opened next.
  void ForgetClosedProject();
  void FireUnloading();
  void OpenImagesAndItems(bool readImages);
  void ClearImages();
  // The first image of Images in the order of import (see ImportOrder); an image not yet
  // stored counts after the stored ones, in the list's order.
  ImagePtr FirstStoredImage();
  void Autosave();
  void ThumbLoadTimerAction();
  // Starts the map's reading from the folder, once.
  void StartProjectMap();
  // Puts the previews read since the last tick in the map; ends the reading once all are in.
  void MapTimerAction();
  void FinishProjectMap();
  void OnImageImported(const EventObjectPtr& event);
  // The ids of images some frame of the project uses; false when that cannot be read.
  bool ReadUsedImageIds(std::vector<std::string>& ids) const;
  // Each image's place in the order of import, by id; read again from the project's image
  // table whenever an image of the list is not in it (imported since, or another project).
  const std::map<Guid, std::int64_t>& ImportOrder();
  ProjectItemPtr MakeItem(GlobalDefs::EnumSubProjects kind, GuidPtr id) const;
  ProjectItemPtr LoadedCopy(const ProjectItemPtr& item) const;

  ProjectPtr mCurrentProject;                    // the open project, or null
  ProjectItemPtr mCurrentAlbum;                  // the loaded album, or null
  ProjectItemPtr mCurrentStampra;                // the loaded branding batch, or null
  ProjectItemPtr mCurrentCollage;                // the loaded collage, or null
  ProjectItemPtr mCurrentPrint;                  // the loaded gallery print, or null
  ProjectMapType mProjectMap;                    // see ProjectMap
  bool mProjectMapBuilt = false;                 // mProjectMap's reading has begun
  std::unique_ptr<ProjectMapReader> mMapReader;  // reads the map's files; null when all are in
  SubProjectMapType mSubProjectMap;              // the open project's rows by kind
  bool mDisallowExport = false;                  // the export button refuses
  std::string mDisallowExportMessage;            // what it says then
  std::unique_ptr<plat::Timer> mAutosaveTimer;   // 300,000 ms while a project is open
  std::unique_ptr<plat::Timer> mThumbLoadTimer;  // 15 ms while thumbnails remain
  std::unique_ptr<plat::Timer> mMapTimer;        // 15 ms while the map's files are read
  std::int32_t mThumbLoadTimerIndex = 0;         // next image the tick loads
  std::map<Guid, std::int64_t> mImportOrder;     // see ImportOrder
  std::map<Guid, ImagePtr> mStoredImports;       // see TakeStoredImport; until announced
};
