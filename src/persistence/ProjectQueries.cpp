/*
 * Reads projects, their images and their sub-projects straight from project database files. Each
 * query takes the project lock, gets a connection, opens it, selects, and turns the rows into
 * registered objects through ReadRows or NewObject. Failures to connect or select are logged and
 * give an empty or null result, while a class that cannot be made raises an FException.
 * GetProjectMap sits on top: it scans the project folder, loads each file with GetProject and
 * builds previews from the records it keeps.
 */
#include "persistence/ProjectQueries.h"

#include <strings.h>

#include <algorithm>
#include <climits>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "persistence/ColumnConversion.h"
#include "persistence/DatabaseScope.h"
#include "persistence/ProjectRecord.h"
#include "persistence/Registry.h"

using namespace DatabaseScope;

namespace {

// Raises instead of returning null, so callers use the result unchecked.
PersistentObjectPtr NewObject(const char* className) {
  const ClassInfo* cls = Registry::Instance().Find(className);
  if (!cls) throw FException(std::string("The class ") + className + " is not registered");
  PersistentObjectPtr object = PersistentObject::Make(*cls);
  if (!object) throw FException(std::string("Cannot make a ") + className);
  return object;
}

// The length test matters because strncasecmp compares four characters only: "a.KSD" passes, while
// "a.ksdx" would pass too without it.
bool HasProjectExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  return ext.size() == 4 && strncasecmp(ext.c_str(), ".ksd", 4) == 0;
}

}  // namespace

// A null record set, as after a failed select, gives an empty list, so callers log the error and
// still pass the pointer on. The loop counts all rows but starts at the current one, so the record
// set must stand on its first row.
std::vector<PersistentObjectPtr> ProjectQueries::ReadRows(const char* className, RecordSet* rs, bool includeLazy,
                                                              bool takeCachedCopy) {
  std::vector<PersistentObjectPtr> out;
  if (!rs) return out;
  for (int i = 0, n = rs->RecordCount(); i < n; ++i, rs->MoveNext()) {
    PersistentObjectPtr object = NewObject(className);
    object->FromRecord(*rs, includeLazy, takeCachedCopy);
    out.push_back(std::move(object));
  }
  return out;
}

// Null means the file could not be opened, the select failed or the table is empty; each case is
// logged. Only the first row is read.
PersistentObjectPtr ProjectQueries::GetProject(const std::filesystem::path& file) {
  std::shared_ptr<DatabaseProvider> provider = PersistenceManager::Databases();
  Held held(provider->ProjDbLock());
  SqlConnectionPtr db = Own(provider->GetProjectDatabase(file));
  if (!db || !db->Connect()) {
    Debug::Error(kSender, "Could Not Load Project Data From File " + FileName(file));
    return nullptr;
  }
  // Declared after held and db, so it is destroyed before both of them.
  Opened opened(db);
  RecordSetPtr rs = db->Select("SELECT * FROM \"Project\"");
  if (!rs) {
    Debug::Error(kSender, "ProjectTable: " + db->ErrorMessage());
    return nullptr;
  }
  if (rs->AtEnd()) {
    Debug::Error(kSender, "The project file " + FileName(file) + " holds no project");
    return nullptr;
  }
  PersistentObjectPtr project = NewObject("Project");
  auto* record = dynamic_cast<ProjectRecord*>(project.get());
  if (!record) throw FException("The Project class is not a project record");
  project->FromRecord(*rs, true, false);
  // The image and sub-project queries find their database through this path, so it must be set
  // before the record is passed to them.
  record->SetProjectDbFile(file);
  return project;
}

std::vector<PersistentObjectPtr> ProjectQueries::GetProjectImages(const ProjectRecord& project, bool includeLazy) {
  std::shared_ptr<DatabaseProvider> provider = PersistenceManager::Databases();
  Held held(provider->ProjDbLock());
  SqlConnectionPtr db = Own(provider->GetProjectDatabase(project.ProjectDbFile()));
  if (!db || !db->Connect()) {
    Debug::Error(kSender, "Could Not Load Images From Project " + FileName(project.ProjectDbFile()));
    if (db && db->Error()) Debug::Error(kSender, "ImagesTable: " + db->ErrorMessage());
    return {};
  }
  Opened opened(db);
  // No picture column is selected. FromRecord leaves the properties of absent columns unchanged
  // and notes them as unread, so includeLazy cannot bring pictures in here.
  RecordSetPtr rs = db->Select("SELECT Id, FileName, CaptureDate, LastModified, Height, Width, FolderPath FROM Images");
  if (!rs) Debug::Error(kSender, "ImagesTable: " + db->ErrorMessage());
  return ReadRows("Image", rs.get(), includeLazy, true);
}

std::vector<PersistentObjectPtr> ProjectQueries::GetProjectImages(const ProjectRecord& project, std::int32_t limit,
                                                                      bool randomOrder, bool wholeRows) {
  std::shared_ptr<DatabaseProvider> provider = PersistenceManager::Databases();
  Held held(provider->ProjDbLock());
  SqlConnectionPtr db = Own(provider->GetProjectDatabase(project.ProjectDbFile()));
  if (!db || !db->Connect()) {
    Debug::Error(kSender, "Failed to connect to database " + FileName(project.ProjectDbFile()));
    return {};
  }
  Opened opened(db);
  // wholeRows decides both the columns selected and, below, whether lazy columns are filled.
  std::string sql = wholeRows ? "SELECT * FROM Images" : "SELECT Id, FileName, Thumb FROM Images";
  // The ordering applies before the limit, so the sample is drawn from the whole table rather than
  // being a shuffle of its first rows. SQLite takes a negative limit as no limit.
  if (randomOrder) sql += " ORDER BY RANDOM()";
  RecordSetPtr rs = db->Select(sql + " LIMIT ?", {SqlValue(limit)});
  if (!rs) Debug::Error(kSender, "ImagesTable: " + db->ErrorMessage());
  return ReadRows("Image", rs.get(), wholeRows, true);
}

// An empty list can mean either no sub-projects or a failed read; only the log tells them apart.
std::vector<PersistentObjectPtr> ProjectQueries::GetProjectItemList(const ProjectRecord& project) {
  std::shared_ptr<DatabaseProvider> provider = PersistenceManager::Databases();
  Held held(provider->ProjDbLock());
  SqlConnectionPtr db = Own(provider->GetProjectDatabase(project.ProjectDbFile()));
  if (!db || !db->Connect()) {
    Debug::Error(kSender, "Could Not Load ProjectDb");
    return {};
  }
  Opened opened(db);
  RecordSetPtr rs = db->Select("SELECT * FROM ProjectItem");
  if (!rs) Debug::Error(kSender, db->ErrorMessage());
  return ReadRows("ProjectItem", rs.get(), true, false);
}

// Works on the open project instead of a given record. Having no project database raises, but a
// failed connect or select gives an empty map.
PersistenceManager::ProjectItemMap ProjectQueries::GetProjectItemMap() {
  PersistenceManager::ProjectItemMap map;
  std::shared_ptr<DatabaseProvider> provider = PersistenceManager::Databases();
  Held held(provider->ProjDbLock());
  SqlConnectionPtr db = Own(provider->ProjectDb());
  if (!db) throw FException("There is no project database to read sub-projects from");
  if (!db->Connect()) {
    Debug::Error(kSender, "Could Not Load ProjectDb");
    return map;
  }
  Opened opened(db);
  RecordSetPtr rs = db->Select("SELECT * FROM ProjectItem");
  if (!rs) {
    Debug::Error(kSender, db->ErrorMessage());
    return map;
  }
  for (int i = 0, n = rs->RecordCount(); i < n; ++i, rs->MoveNext()) {
    // A NULL Type reads as 0, so such rows join group 0. Within a group the items keep the order
    // of the rows.
    const std::int32_t kind = rs->IntegerValue("Type");
    PersistentObjectPtr item = NewObject("ProjectItem");
    item->FromRecord(*rs, true, false);
    map[kind].push_back(std::move(item));
  }
  return map;
}

PicturePtr ProjectQueries::GetPicture(const Guid& imageId, const char* column) {
  std::shared_ptr<DatabaseProvider> provider = PersistenceManager::Databases();
  Held held(provider->ProjDbLock());
  SqlConnectionPtr db = Own(provider->ProjectDb());
  if (!db) throw FException("There is no project database to read pictures from");
  if (!db->Connect()) {
    Debug::Error(kSender, "Could Not Load Images From Project " + FileName(provider->ProjectDataFile()));
    return nullptr;
  }
  Opened opened(db);
  // A column name cannot be bound as a parameter, so it becomes part of the statement text; only
  // the id is bound.
  RecordSetPtr rs = db->Select(std::string("SELECT ") + column + " FROM Images WHERE Id = ?", {SqlValue(imageId.GuidString())});
  if (!rs) {
    Debug::Error(kSender, "ImagesTable: " + db->ErrorMessage());
    return nullptr;
  }
  static const TypeInfo* pictureType = Registry::Instance().TypeOf<PicturePtr>();
  // When no row has the id, Value(0) gives a NULL value, so a missing image takes the same path as
  // an empty column.
  return ColumnConversion::ConvertFromSqlValue(*pictureType, rs->Value(0)).ToPicture();
}

PersistenceManager::ProjectMap ProjectQueries::GetProjectMap() {
  std::filesystem::path folder = PersistenceManager::Databases()->ProjectDataFolder();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With an error code in place of exceptions, a folder that cannot be read ends the loop at once
  // and the map comes out empty.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && HasProjectExtension(it->path())) files.push_back(it->path());
  // Directory order is unspecified; sorting by path makes the choice between equally dated copies
  // repeatable.
  std::sort(files.begin(), files.end());

  struct Kept {
    PersistentObjectPtr project;
    std::int64_t seconds;
  };
  std::vector<Kept> kept;
  for (const auto& file : files) {
    PersistentObjectPtr project;
    try {
      project = GetProject(file);
    } catch (const FException&) {
      continue;  // logged by the exception itself; the other projects still appear
    }
    if (!project || !project->Id) continue;
    std::optional<Date> modified = dynamic_cast<ProjectRecord&>(*project).ProjectLastModified();
    // An undated project gets the lowest value, so it loses to a dated copy and sorts last.
    const std::int64_t seconds = modified ? modified->TotalSeconds() : LLONG_MIN;
    auto same = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return *k.project->Id == *project->Id; });
    if (same == kept.end()) kept.push_back({project, seconds});
    else if (seconds > same->seconds) *same = {project, seconds};
  }
  // Newest first; being stable, the sort leaves equal dates in the order they were kept.
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.seconds > b.seconds; });

  PersistenceManager::ProjectMap map;
  // Previews are made only now because each one runs further queries, which dropped duplicates
  // would waste.
  for (const Kept& k : kept) map.emplace_back(k.project->Id->GuidString(), ProjectPreview::Make(k.project));
  return map;
}

