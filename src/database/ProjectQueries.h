#pragma once
// The queries that read whole projects rather than one mapped object. Each holds
// ProjDbLock for its statements on a project database (so none may be called by code
// holding that lock).
// Objects are made by their class's plain constructor (the registered "Project", "Image"
// and "ProjectItem") and filled from their rows.
//
// Failures are logged (sender PersistenceManager) and give an empty list or map, or null;
// a missing current project file or a null project raises an FException.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/ProjectPreview.h"
#include "foundation/Guid.h"
#include "persistence/PersistentObject.h"
#include "persistence/RecordSet.h"
#include "persistence/Variant.h"
#include "platform/NoCase.h"

class ProjectRecord;

class ProjectQueries {
 public:
  // Project id text to its preview, newest project first.
  using ProjectMap = std::vector<std::pair<std::string, ProjectPreviewPtr>>;
  // Sub-project kind ("Type" column) to the items of that kind, in row order.
  using ProjectItemMap = std::map<std::int32_t, std::vector<PersistentObjectPtr>>;

  // The project record of a project database file, its ProjectDbFile set; null (logged)
  // when the file cannot be read or holds no project.
  static PersistentObjectPtr GetProject(const std::filesystem::path& file);
  // The seven small columns of every image, no pictures; each with its cached copy.
  static std::vector<PersistentObjectPtr> GetProjectImages(const ProjectRecord& project,
                                                           bool includeLazy);
  // Up to `limit` images, with their ids, names and sizes only unless whole rows are asked
  // for. The file is the project's own, which need not be the open project's: the records
  // carry what laying them out needs, so they never have to read their rows again; their
  // thumbnails come from GetSampleThumbs when they are to be drawn.
  static std::vector<PersistentObjectPtr> GetProjectImages(const ProjectRecord& project,
                                                           std::int32_t limit, bool randomOrder,
                                                           bool wholeRows);
  // Reads the thumbnails of the images (of the sample GetProjectImages gives without whole
  // rows) from the project's own file into them, as their own column, so that they know
  // it for the stored one; an image whose thumbnail is missing or does not decode is left
  // without. Nothing is read (logged) when the file cannot be.
  static void ReadSampleThumbs(const ProjectRecord& project,
                               const std::vector<PersistentObjectPtr>& images);
  // Every image's place in the project's image table, by its id. The import writes each
  // row once and everything later only updates it, so the places keep the order in which
  // the images were imported, across openings. Empty (logged) when the table cannot be read.
  static std::map<Guid, std::int64_t> GetImageImportOrder(const ProjectRecord& project);
  static std::vector<PersistentObjectPtr> GetProjectItemList(const ProjectRecord& project);
  // The stored text of the setting of that name (no case) of every sub-project that has one,
  // by the sub-project's id text; a sub-project's first entry of the name counts.
  static std::map<std::string, std::string, plat::NoCaseLess> GetItemDataTexts(
      const ProjectRecord& project, const std::string& name);
  // The sub-projects of the open project by kind.
  static ProjectItemMap GetProjectItemMap();
  // Every project of the projects folder (files whose last extension is the project one),
  // newest first; of several files with the same project id, the newest wins. A file whose
  // stored id is not a valid id is left out (logged), never merged with another.
  // Each file is opened once, for its project row and its preview's rows together, and the
  // files are read side by side on a few worker threads while ProjDbLock is held; the
  // objects are made and the failures logged on the calling thread, in file order.
  static ProjectMap GetProjectMap();

  // ---- the project map one file at a time, for a reader that fills it in as files are read
  // What one project file gives the project map: its project row, its sample of images, its
  // sub-project rows and their stored size texts, read on one connection so the file's key
  // is needed once; and the messages to log about it.
  struct FileRows {
    RecordSetPtr mProject;
    RecordSetPtr mImages;
    RecordSetPtr mItems;
    RecordSetPtr mPrintSizes;  // the sub-projects' stored size texts
    std::vector<std::string> mErrors;
  };
  // The project files of the projects folder (files whose last extension is the project
  // one), in the order of their paths.
  static std::vector<std::filesystem::path> ListProjectFiles();
  // The same files by name, in the same order, with the folder they lie in: a folder of a
  // thousand projects is listed in one pass, without making a path of each file.
  struct ProjectFileNames {
    std::filesystem::path mFolder;
    std::vector<std::string> mNames;
  };
  static ProjectFileNames ListProjectFileNames();
  // Reads one file; any thread, on that thread's own connections. Takes no lock: SQLite's
  // own file locks keep a reader of one file out of another handle's transaction on it.
  // Never raises and logs nothing: what went wrong is in mErrors.
  static FileRows ReadProjectFile(const std::filesystem::path& file);
  // The project of a file's rows, its file set; null when there is none or its id is not a
  // valid id. Logs the rows' messages and why a file is left out. Calling thread's objects.
  static PersistentObjectPtr ProjectOfFile(const std::filesystem::path& file, const FileRows& rows);
  // Of the projects of files (null for a file left out), the indices of those the map
  // keeps, newest first: of several with one id the newest, the first file on a tie.
  static std::vector<size_t> MapOrder(const std::vector<PersistentObjectPtr>& projects);
  // The preview of a project from its file's rows; null (logged) when a row is damaged.
  static ProjectPreviewPtr PreviewOfFile(const PersistentObjectPtr& project, const FileRows& rows);
  static PicturePtr GetProxyImage(const Guid& imageId);
  static PicturePtr GetThumbImage(const Guid& imageId);
  // The thumbnail of an image object of the open project, read into the object itself as
  // its "Thumb" column (see FromRecord); null when the row or the thumbnail is missing.
  static PicturePtr GetThumbImage(PersistentObject& image);

 private:
  // ReadProjectFile, raising what the reading raised.
  static FileRows ReadFileRows(const std::filesystem::path& file);
  // The project of the first row of a file's "Project" table; null (logged) without one.
  static PersistentObjectPtr ProjectFromRows(const std::filesystem::path& file,
                                             const RecordSet* rs);
  // One picture column ("Thumb" or "Proxy") of an image of the open project, its id
  // matched without case; null (logged) when the statement fails.
  static RecordSetPtr SelectPicture(const Guid& imageId, const char* column);
  // The picture of the first column of the current row; null past the last row.
  static PicturePtr PictureOf(const RecordSet& rs);
  // One new object of the named class per row, filled from it.
  static std::vector<PersistentObjectPtr> ReadRows(const char* className, RecordSet* rs,
                                                   bool includeLazy, bool takeCachedCopy);
};
