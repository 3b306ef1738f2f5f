#include "database/ProjectQueries.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <set>
#include <thread>

#include "database/DatabaseManager.h"
#include "database/ProjectFiles.h"
#include "database/ProjectRecord.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/SimpleLock.h"
#include "foundation/ShownName.h"
#include "persistence/ColumnConversion.h"
#include "persistence/DatabaseSession.h"
#include "persistence/IdStatement.h"
#include "persistence/Registry.h"
#include "platform/FolderEntries.h"
#include "platform/Threads.h"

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

// The sample of a preview: the first images with their sizes only.
// A project's preview lays these records out by their sizes; a record lacking them would
// read its row from the open project's database, which is another file or none at all.
// Their thumbnails are read by kSampleThumbsSql, from the same rows, when they are drawn:
// a home of a thousand projects would otherwise hold fifteen thumbnails of each.
constexpr const char* kSampleImagesSql = "SELECT Id, FileName, Height, Width FROM Images";
// The id under another name, so that reading the row into an image leaves its id alone.
constexpr const char* kSampleThumbsSql = "SELECT Id AS SampleId, Thumb FROM Images LIMIT ?";
// The stored text of one setting of every sub-project, by the sub-project's id.
constexpr const char* kItemDataTextsSql =
    "SELECT ItemId, Value FROM ProjectItemData WHERE Name = ? COLLATE NOCASE";

// The rows of kItemDataTextsSql by sub-project id; a sub-project's first entry counts.
std::map<std::string, std::string, plat::NoCaseLess> ItemDataTexts(RecordSet* rs) {
  std::map<std::string, std::string, plat::NoCaseLess> texts;
  for (; rs && !rs->AtEnd(); rs->MoveNext())
    texts.emplace(rs->Value(0).AsText(), rs->Value(1).AsText());
  return texts;
}

}  // namespace

namespace {

// Reads every file on a few worker threads, each with its own connections (a handle is
// never shared between threads), and gives the rows back in the files' order. The files
// are independent, so the key derivations run side by side.
std::vector<ProjectQueries::FileRows> ReadProjectFiles(
    const std::vector<std::filesystem::path>& files) {
  std::vector<ProjectQueries::FileRows> rows(files.size());
  const size_t workers =
      std::min<size_t>(files.size(), size_t(plat::Threads::UsableCores()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < files.size();)
      rows[i] = ProjectQueries::ReadProjectFile(files[i]);
  };
  std::vector<std::jthread> pool;
  for (size_t w = 1; w < workers; ++w) pool.emplace_back(work);
  work();        // the calling thread takes its share too
  pool.clear();  // joins: every file is read before the rows are handed out
  return rows;
}

// Holds a lock for a scope, left on every exit.
class HeldLock {
 public:
  explicit HeldLock(SimpleLock& lock) : mLock(lock) { mLock.Enter(); }
  ~HeldLock() { mLock.Leave(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  SimpleLock& mLock;
};

}  // namespace

std::vector<PersistentObjectPtr> ProjectQueries::ReadRows(const char* className, RecordSet* rs,
                                                          bool includeLazy, bool takeCachedCopy) {
  std::vector<PersistentObjectPtr> out;
  if (!rs) return out;
  std::set<Guid> seen;
  for (int i = 0, n = rs->RecordCount(); i < n; ++i, rs->MoveNext()) {
    // For the log: a damaged file's id may be of any length.
    const std::string id =
        rs->HasColumn("Id") ? rs->StringValue("Id").substr(0, 64) : std::string();
    // One damaged row must not take the rest with it (a whole project off the home): it is
    // skipped, and the log says which.
    PersistentObjectPtr object = NewObject(className);
    try {
      object->FromRecord(*rs, includeLazy, takeCachedCopy);
    } catch (const std::exception& e) {
      Debug::Error(kSender, std::string("The ") + className + " row " + id +
                                " could not be read and was skipped: " + e.what());
      continue;
    }
    // A table that lost its key may hold a row twice: the first of each id is the one.
    if (object->Id && !object->Id->IsEmpty() && !seen.insert(*object->Id).second) {
      Debug::Error(kSender, std::string("A second ") + className + " row with the id " + id +
                                " was skipped");
      continue;
    }
    out.push_back(std::move(object));
  }
  return out;
}

PersistentObjectPtr ProjectQueries::GetProject(const std::filesystem::path& file) {
  RecordSetPtr rs = LockedSelect(
      FileOf(file), {"Could Not Load Project Data From File " + FileName(file), "ProjectTable: "},
      "SELECT * FROM \"Project\"");
  return ProjectFromRows(file, rs.get());
}

PersistentObjectPtr ProjectQueries::ProjectFromRows(const std::filesystem::path& file,
                                                    const RecordSet* rs) {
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
  std::string sql = wholeRows ? "SELECT * FROM Images" : kSampleImagesSql;
  if (randomOrder) sql += " ORDER BY RANDOM()";
  RecordSetPtr rs = LockedSelect(
      FileOf(file), {"Failed to connect to database " + FileName(file), "ImagesTable: "},
      sql + " LIMIT ?", {SqlValue(limit)});
  return ReadRows("Image", rs.get(), wholeRows, true);
}

void ProjectQueries::ReadSampleThumbs(const ProjectRecord& project,
                                      const std::vector<PersistentObjectPtr>& images) {
  std::map<std::string, PersistentObject*, plat::NoCaseLess> byId;
  for (const PersistentObjectPtr& image : images)
    if (image && image->Id) byId.emplace(image->Id->GuidString(), image.get());
  if (byId.empty()) return;
  const std::filesystem::path file = project.ProjectDbFile();
  RecordSetPtr rs = LockedSelect(
      FileOf(file), {"Could Not Load Images From Project " + FileName(file), "ImagesTable: "},
      kSampleThumbsSql, {SqlValue(ProjectPreview::kSampleImages)});
  for (; rs && !rs->AtEnd(); rs->MoveNext())
    if (auto found = byId.find(rs->Value(0).AsText()); found != byId.end())
      found->second->FromRecord(*rs, false, false);
}

std::map<Guid, std::int64_t> ProjectQueries::GetImageImportOrder(const ProjectRecord& project) {
  const std::filesystem::path file = project.ProjectDbFile();
  RecordSetPtr rs = LockedSelect(
      FileOf(file), {"Could Not Load Images From Project " + FileName(file), "ImagesTable: "},
      "SELECT Id, rowid FROM Images");
  std::map<Guid, std::int64_t> order;
  for (; rs && !rs->AtEnd(); rs->MoveNext())
    order.emplace(Guid(rs->Value(0).AsText()), rs->Value(1).AsInt64());
  return order;
}

std::vector<PersistentObjectPtr> ProjectQueries::GetProjectItemList(const ProjectRecord& project) {
  RecordSetPtr rs = LockedSelect(FileOf(project.ProjectDbFile()), {"Could Not Load ProjectDb", ""},
                                 "SELECT * FROM ProjectItem");
  return ReadRows("ProjectItem", rs.get(), true, false);
}

std::map<std::string, std::string, plat::NoCaseLess> ProjectQueries::GetItemDataTexts(
    const ProjectRecord& project, const std::string& name) {
  RecordSetPtr rs = LockedSelect(FileOf(project.ProjectDbFile()), {"Could Not Load ProjectDb", ""},
                                 kItemDataTextsSql, {SqlValue(name)});
  return ItemDataTexts(rs.get());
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

std::vector<std::filesystem::path> ProjectQueries::ListProjectFiles() {
  const ProjectFileNames listed = ListProjectFileNames();
  std::vector<std::filesystem::path> files;
  files.reserve(listed.mNames.size());
  for (const std::string& name : listed.mNames) files.push_back(listed.mFolder / name);
  return files;
}

ProjectQueries::ProjectFileNames ProjectQueries::ListProjectFileNames() {
  ProjectFileNames listed;
  listed.mFolder = DatabaseManager::Instance()->ProjectDataFolder();
  listed.mNames = plat::FolderEntries(listed.mFolder).RegularFileNames();
  std::erase_if(listed.mNames,
                [](const std::string& name) { return !ProjectFiles::HasProjectExtensionName(name); });
  // The files share their folder, so their names' order is their paths' order.
  std::sort(listed.mNames.begin(), listed.mNames.end());
  return listed;
}

ProjectQueries::FileRows ProjectQueries::ReadProjectFile(const std::filesystem::path& file) {
  try {
    return ReadFileRows(file);
  } catch (const std::exception& e) {
    FileRows rows;
    rows.mErrors.push_back("Could Not Load Project Data From File " + FileName(file) + ": " +
                           e.what());
    return rows;
  }
}

ProjectQueries::FileRows ProjectQueries::ReadFileRows(const std::filesystem::path& file) {
  FileRows rows;
  SqlConnectionPtr db = DatabaseManager::Instance()->GetProjectDatabase(file);
  if (!db->Connect()) {
    rows.mErrors.push_back("Could Not Load Project Data From File " + FileName(file));
    return rows;
  }
  rows.mProject = db->Select("SELECT * FROM \"Project\"");
  if (!rows.mProject) {
    rows.mErrors.push_back("ProjectTable: " + db->ErrorMessage());
  } else if (!rows.mProject->AtEnd()) {
    rows.mImages = db->Select(std::string(kSampleImagesSql) + " LIMIT ?",
                              {SqlValue(ProjectPreview::kSampleImages)});
    if (!rows.mImages) rows.mErrors.push_back("ImagesTable: " + db->ErrorMessage());
    rows.mItems = db->Select("SELECT * FROM ProjectItem");
    if (!rows.mItems) rows.mErrors.push_back(db->ErrorMessage());
    rows.mPrintSizes = db->Select(kItemDataTextsSql, {SqlValue(ProjectPreview::kPrintSizeName)});
    if (!rows.mPrintSizes) rows.mErrors.push_back(db->ErrorMessage());
  }
  db->Close();
  return rows;
}

PersistentObjectPtr ProjectQueries::ProjectOfFile(const std::filesystem::path& file,
                                                  const FileRows& rows) {
  for (const std::string& error : rows.mErrors) Debug::Error(kSender, error);
  PersistentObjectPtr project;
  try {
    project = ProjectFromRows(file, rows.mProject.get());
  } catch (const FException&) {
    return nullptr;  // logged by the exception itself; the other projects still appear
  }
  if (project &&
      (!project->Id || project->Id->IsEmpty() || !Guid::ValidGuid(project->Id->GuidString()))) {
    // Such ids all compare equal: kept, the files would hide each other behind one key.
    Debug::Error(kSender,
                 "The project file " + FileName(file) + " has no valid project id and is left out");
    return nullptr;
  }
  return project;
}

std::vector<size_t> ProjectQueries::MapOrder(const std::vector<PersistentObjectPtr>& projects) {
  struct Kept {
    std::int64_t seconds;
    size_t file;  // index into projects
  };
  std::vector<Kept> kept;
  for (size_t i = 0; i < projects.size(); ++i) {
    const PersistentObjectPtr& project = projects[i];
    if (!project) continue;
    std::optional<Date> modified = dynamic_cast<ProjectRecord&>(*project).ProjectLastModified();
    const std::int64_t seconds = modified ? modified->TotalSeconds() : LLONG_MIN;
    auto same = std::find_if(kept.begin(), kept.end(),
                             [&](const Kept& k) { return *projects[k.file]->Id == *project->Id; });
    if (same == kept.end())
      kept.push_back({seconds, i});
    else if (seconds > same->seconds)
      *same = {seconds, i};
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Kept& a, const Kept& b) { return a.seconds > b.seconds; });
  std::vector<size_t> order;
  order.reserve(kept.size());
  for (const Kept& k : kept) order.push_back(k.file);
  return order;
}

ProjectPreviewPtr ProjectQueries::PreviewOfFile(const PersistentObjectPtr& project,
                                                const FileRows& rows) {
  try {
    return ProjectPreview::FromRows(project, ReadRows("Image", rows.mImages.get(), false, true),
                                    ReadRows("ProjectItem", rows.mItems.get(), true, false),
                                    ItemDataTexts(rows.mPrintSizes.get()));
  } catch (const FException&) {
    // A damaged image or sub-project row of one project must not hide all the others.
    Debug::Error(kSender, "The project " +
                              ShownName::Of(dynamic_cast<ProjectRecord&>(*project).ProjectName()) +
                              " could not be previewed and is left out");
    return nullptr;
  }
}

ProjectQueries::ProjectMap ProjectQueries::GetProjectMap() {
  DatabaseManagerPtr manager = DatabaseManager::Instance();
  const std::vector<std::filesystem::path> files = ListProjectFiles();
  std::vector<FileRows> rows;
  {
    // Held over the whole read, as every single query holds it over its own: no transaction
    // on a project database runs while the files are read.
    HeldLock held(manager->ProjDbLock());
    rows = ReadProjectFiles(files);
  }
  std::vector<PersistentObjectPtr> projects(files.size());
  for (size_t i = 0; i < files.size(); ++i) projects[i] = ProjectOfFile(files[i], rows[i]);

  ProjectQueries::ProjectMap map;
  for (size_t i : MapOrder(projects))
    if (ProjectPreviewPtr preview = PreviewOfFile(projects[i], rows[i]))
      map.emplace_back(projects[i]->Id->GuidString(), std::move(preview));
  return map;
}
