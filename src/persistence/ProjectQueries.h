#pragma once
// The queries that read whole projects rather than one mapped object, behind the project
// queries of PersistenceManager (see there). Each holds ProjDbLock for its query, except
// the project map, which calls the others one after another.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "persistence/PersistenceManager.h"

class ProjectRecord;

class ProjectQueries {
 public:
  static PersistentObjectPtr GetProject(const std::filesystem::path& file);
  static std::vector<PersistentObjectPtr> GetProjectImages(const ProjectRecord& project, bool includeLazy);
  static std::vector<PersistentObjectPtr> GetProjectImages(const ProjectRecord& project, std::int32_t limit,
                                                           bool randomOrder, bool wholeRows);
  static std::vector<PersistentObjectPtr> GetProjectItemList(const ProjectRecord& project);
  static PersistenceManager::ProjectItemMap GetProjectItemMap();
  static PersistenceManager::ProjectMap GetProjectMap();
  // One picture column ("Thumb" or "Proxy") of an image of the open project.
  static PicturePtr GetPicture(const Guid& imageId, const char* column);

 private:
  // One new object of the named class per row, filled from it.
  static std::vector<PersistentObjectPtr> ReadRows(const char* className, RecordSet* rs, bool includeLazy,
                                                   bool takeCachedCopy);
};
