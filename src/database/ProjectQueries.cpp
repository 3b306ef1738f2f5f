#include "database/ProjectQueries.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "database/DatabaseManager.h"
#include "database/ProjectFiles.h"
#include "database/ProjectRecord.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "persistence/ColumnConversion.h"
#include "persistence/DatabaseSession.h"
#include "persistence/IdStatement.h"
#include "persistence/Registry.h"

namespace {

constexpr const char* kSender = "PersistenceManager";

std::string FileName(const std::filesystem::path& file) { return file.filename().string(); }

PersistentObjectPtr NewObject(const char* className) {
  const ClassInfo* cls = Registry::Instance().Find(className);
  if (!cls) throw FException(std::string("The class ") + className + " is not registered");
  PersistentObjectPtr object = PersistentObject::Make(*cls);
  if (!object) throw FException(std::string("Cannot make a ") + className);
  return object;
}

// What a project query logs when its database does not open or its statement fails.
struct Messages {
  std::string mConnect;             // the database does not open
  std::string mError;               // before the database's message when the statement fails
  bool mErrorAfterConnect = false;  // also log the database's message when it does not open
};

using ConnectionOf = std::function<SqlConnectionPtr(DatabaseManager&)>;

// The frame of every project query: one statement on a project database under ProjDbLock,
// left on every exit. Null (logged) when the database does not open or the statement
// fails. The rows are read in full, so they are turned into objects after the lock is left.
RecordSetPtr LockedSelect(const ConnectionOf& connection, const Messages& messages,
                          const std::string& sql, const std::vector<SqlValue>& params = {}) {
  DatabaseManagerPtr manager = DatabaseManager::Instance();
  DatabaseSession session(manager->ProjDbLock(), [&] { return connection(*manager); });
  const SqlConnectionPtr& db = session.Db();
  if (!db) throw FException("There is no project database to read");  // the manager logged why
  if (!session.Connect()) {
    Debug::Error(kSender, messages.mConnect);
    if (messages.mErrorAfterConnect && db->Error())
      Debug::Error(kSender, messages.mError + db->ErrorMessage());
    return nullptr;
  }
  RecordSetPtr rs = db->Select(sql, params);
  if (!rs) Debug::Error(kSender, messages.mError + db->ErrorMessage());
  return rs;
}

ConnectionOf FileOf(const std::filesystem::path& file) {
  return [file](DatabaseManager& m) { return m.GetProjectDatabase(file); };
}

SqlConnectionPtr OpenProject(DatabaseManager& m) { return m.ProjectDb(); }

}  // namespace

std::vector<PersistentObjectPtr> ProjectQueries::ReadRows(const char* className, RecordSet* rs,
                                                          bool includeLazy, bool takeCachedCopy) {
  std::vector<PersistentObjectPtr> out;
  if (!rs) return out;
  for (int i = 0, n = rs->RecordCount(); i < n; ++i, rs->MoveNext()) {
    PersistentObjectPtr object = NewObject(className);
    object->FromRecord(*rs, includeLazy, takeCachedCopy);
    out.push_back(std::move(object));
  }
  return out;
}

PersistentObjectPtr ProjectQueries::GetProject(const std::filesystem::path& file) {
  RecordSetPtr rs = LockedSelect(
      FileOf(file), {"Could Not Load Project Data From File " + FileName(file), "ProjectTable: "},
      "SELECT * FROM \"Project\"");
  if (!rs) return nullptr;
  if (rs->AtEnd()) {
    Debug::Error(kSender, "The project file " + FileName(file) + " holds no project");
    return nullptr;
  }
  PersistentObjectPtr project = NewObject("Project");
  auto* record = dynamic_cast<ProjectRecord*>(project.get());
  if (!record) throw FException("The Project class is not a project record");
  project->FromRecord(*rs, true, false);
  record->SetProjectDbFile(file);
  return project;
}

std::vector<PersistentObjectPtr> ProjectQueries::GetProjectImages(const ProjectRecord& project,
                                                                  bool includeLazy) {
  const std::filesystem::path file = project.ProjectDbFile();
  RecordSetPtr rs = LockedSelect(
      FileOf(file), {"Could Not Load Images From Project " + FileName(file), "ImagesTable: ", true},
      "SELECT Id, FileName, CaptureDate, LastModified, Height, Width, FolderPath FROM Images");
  return ReadRows("Image", rs.get(), includeLazy, true);
}

std::vector<PersistentObjectPtr> ProjectQueries::GetProjectImages(const ProjectRecord& project,
                                                                  std::int32_t limit,
                                                                  bool randomOrder,
                                                                  bool wholeRows) {
  const std::filesystem::path file = project.ProjectDbFile();
  // A project's preview lays these records out by their sizes; a record lacking them would
  // read its row from the open project's database, which is another file or none at all.
  std::string sql =
      wholeRows ? "SELECT * FROM Images" : "SELECT Id, FileName, Height, Width, Thumb FROM Images";
  if (randomOrder) sql += " ORDER BY RANDOM()";
  RecordSetPtr rs = LockedSelect(
      FileOf(file), {"Failed to connect to database " + FileName(file), "ImagesTable: "},
      sql + " LIMIT ?", {SqlValue(limit)});
  return ReadRows("Image", rs.get(), wholeRows, true);
}

std::vector<PersistentObjectPtr> ProjectQueries::GetProjectItemList(const ProjectRecord& project) {
  RecordSetPtr rs = LockedSelect(FileOf(project.ProjectDbFile()), {"Could Not Load ProjectDb", ""},
                                 "SELECT * FROM ProjectItem");
  return ReadRows("ProjectItem", rs.get(), true, false);
}

std::map<std::string, std::string, plat::NoCaseLess> ProjectQueries::GetItemDataTexts(
    const ProjectRecord& project, const std::string& name) {
  RecordSetPtr rs = LockedSelect(FileOf(project.ProjectDbFile()), {"Could Not Load ProjectDb", ""},
                                 "SELECT ItemId, Value FROM ProjectItemData WHERE Name = ? "
                                 "COLLATE NOCASE",
                                 {SqlValue(name)});
  std::map<std::string, std::string, plat::NoCaseLess> texts;
  for (; rs && !rs->AtEnd(); rs->MoveNext())
    texts.emplace(rs->Value(0).AsText(), rs->Value(1).AsText());
  return texts;
}

ProjectQueries::ProjectItemMap ProjectQueries::GetProjectItemMap() {
  ProjectQueries::ProjectItemMap map;
  RecordSetPtr rs =
      LockedSelect(OpenProject, {"Could Not Load ProjectDb", ""}, "SELECT * FROM ProjectItem");
  for (int i = 0, n = rs ? rs->RecordCount() : 0; i < n; ++i, rs->MoveNext()) {
    const std::int32_t kind = rs->IntegerValue("Type");
    PersistentObjectPtr item = NewObject("ProjectItem");
    item->FromRecord(*rs, true, false);
    map[kind].push_back(std::move(item));
  }
  return map;
}

PicturePtr ProjectQueries::GetThumbImage(const Guid& imageId) {
  RecordSetPtr rs = SelectPicture(imageId, "Thumb");
  return rs ? PictureOf(*rs) : nullptr;
}

PicturePtr ProjectQueries::GetThumbImage(PersistentObject& image) {
  if (!image.Id) return nullptr;
  RecordSetPtr rs = SelectPicture(*image.Id, "Thumb");
  if (!rs || rs->AtEnd() || rs->Value(0).IsNull()) return nullptr;
  // Read as the image's own column: the image then knows the data its row holds, so
  // saving it with that thumbnail unchanged writes nothing.
  image.FromRecord(*rs, false, false);
  for (const auto& c : image.ClassDescription().Mapping().mColumns)
    if (c.mColumn == "Thumb") return c.mProperty->GetValue(image).ToPicture();
  return nullptr;
}

PicturePtr ProjectQueries::GetProxyImage(const Guid& imageId) {
  RecordSetPtr rs = SelectPicture(imageId, "Proxy");
  return rs ? PictureOf(*rs) : nullptr;
}

RecordSetPtr ProjectQueries::SelectPicture(const Guid& imageId, const char* column) {
  const std::string file = FileName(DatabaseManager::Instance()->ProjectDataFile());
  const IdStatement select = MatchingId(std::string("SELECT ") + column + " FROM Images WHERE ",
                                        "\"Id\"", "", imageId.GuidString());
  return LockedSelect(OpenProject, {"Could Not Load Images From Project " + file, "ImagesTable: "},
                      select.sql, select.params);
}

PicturePtr ProjectQueries::PictureOf(const RecordSet& rs) {
  if (rs.AtEnd()) return nullptr;
  static const TypeInfo* pictureType = Registry::Instance().TypeOf<PicturePtr>();
  return ColumnConversion::ConvertFromSqlValue(*pictureType, rs.Value(0)).ToPicture();
}

ProjectQueries::ProjectMap ProjectQueries::GetProjectMap() {
  std::filesystem::path folder = DatabaseManager::Instance()->ProjectDataFolder();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && ProjectFiles::HasProjectExtension(it->path()))
      files.push_back(it->path());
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
    if (!project) continue;
    if (!project->Id || project->Id->IsEmpty() || !Guid::ValidGuid(project->Id->GuidString())) {
      // Such ids all compare equal: kept, the files would hide each other behind one key.
      Debug::Error(kSender, "The project file " + FileName(file) +
                                " has no valid project id and is left out");
      continue;
    }
    std::optional<Date> modified = dynamic_cast<ProjectRecord&>(*project).ProjectLastModified();
    const std::int64_t seconds = modified ? modified->TotalSeconds() : LLONG_MIN;
    auto same = std::find_if(kept.begin(), kept.end(),
                             [&](const Kept& k) { return *k.project->Id == *project->Id; });
    if (same == kept.end())
      kept.push_back({project, seconds});
    else if (seconds > same->seconds)
      *same = {project, seconds};
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Kept& a, const Kept& b) { return a.seconds > b.seconds; });

  ProjectQueries::ProjectMap map;
  for (const Kept& k : kept) {
    try {
      map.emplace_back(k.project->Id->GuidString(), ProjectPreview::Make(k.project));
    } catch (const FException&) {
      // A damaged image or sub-project row of one project must not hide all the others.
      Debug::Error(kSender, "The project " +
                                dynamic_cast<ProjectRecord&>(*k.project).ProjectName() +
                                " could not be previewed and is left out");
    }
  }
  return map;
}
