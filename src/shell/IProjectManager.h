#pragma once
// What the shell asks of the project manager. The project manager owns the open project,
// its sub-projects and images, and lives in a layer above the shell; it installs itself
// here at start-up. Until one is installed no project is ever open and every action on a
// project does nothing. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/Date.h"
#include "shell/ImportBehaviorType.h"

class IProjectManager {
 public:
  // What the shell reads of one image of the open project.
  struct ImageRecord {
    std::string FileName;              // name of the original file
    std::filesystem::path FolderPath;  // full path of the original file
    std::optional<Date> LastModified;  // the original's date when last imported
  };

  virtual ~IProjectManager() = default;

  // ---- the open project
  virtual bool HasProject() const { return false; }
  virtual std::string ProjectName() const { return {}; }
  // The open project's database file.
  virtual std::filesystem::path ProjectDbFile() const { return {}; }
  // Saves the open project and its loaded sub-projects behind the caption ("Saving");
  // nothing without a project. Failures pass to the caller.
  virtual void SaveProject(const std::string& caption) { (void)caption; }

  // ---- the project map: every project file of the projects folder, most recent first
  virtual size_t ProjectCount() { return ProjectMapFiles().size(); }
  virtual std::vector<std::filesystem::path> ProjectMapFiles() { return {}; }
  // Deletes the project of the file: unloads it first when it is the open one, deletes the
  // file and removes its map entry.
  virtual void DeleteProject(const std::filesystem::path& file) { (void)file; }
  // Reads the project of the file and puts it first in the map; logs when it cannot.
  virtual void UpdateProjectMap(const std::filesystem::path& file) { (void)file; }
  // Whether the file opens as a project database with the project key and holds a project.
  virtual bool IsReadableProject(const std::filesystem::path& file) {
    (void)file;
    return false;
  }

  // ---- the current sub-projects
  virtual bool HasAlbum() const { return false; }
  virtual bool HasCollage() const { return false; }
  virtual bool HasStampra() const { return false; }
  virtual bool HasPrint() const { return false; }
  virtual std::string AlbumName() const { return {}; }
  // The distinct values of an image property ("FolderPath" or "FileName") over the images
  // placed in the current album, cover included, in the order the set yields them.
  virtual std::vector<std::string> AlbumImageStats(const std::string& property) {
    (void)property;
    return {};
  }
  // The branding item's pages: one per branded image.
  virtual size_t StampraPageCount() { return 0; }
  // The collage's page starts with a drop zone that holds at least one image frame.
  virtual bool CollageHasImage() { return false; }
  // Saves a sub-project and its object graph (a module panel with auto-save closing).
  virtual void SaveCurrentItem(const std::shared_ptr<void>& item) { (void)item; }

  // ---- images of the open project
  // File name to image; a later image of the same name replaces an earlier one.
  virtual std::map<std::string, ImageRecord> GetImagesByName() { return {}; }
  // Saves, asks, and deletes the images that no image frame uses.
  virtual void DeleteUnusedImages() {}
  // The run is ending (what was to be saved is saved): the open project is dropped and its
  // images go now, and the threads still reading project files end, while everything they
  // reach on the way out still exists.
  virtual void CloseAtExit() {}

  // ---- the export lock of the module views
  virtual bool DisallowExport() const { return false; }
  virtual std::string DisallowExportMessage() const { return {}; }

  // The installed project manager, or the one that never has a project.
  static IProjectManager& Instance();
  // Installs the manager every later Instance() returns; null restores the empty one.
  static void SetInstance(std::shared_ptr<IProjectManager> manager);
};
