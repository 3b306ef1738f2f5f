/*
 * Gathers a project's sample images, sub-projects, name and id into one preview, reading the first
 * two through the persistence manager.
 */
#include "persistence/ProjectPreview.h"

#include "foundation/FException.h"
#include "persistence/PersistenceManager.h"
#include "persistence/ProjectRecord.h"

ProjectPreviewPtr ProjectPreview::Make(const PersistentObjectPtr& project) {
  // A null project fails this cast too, so it raises here before anything is dereferenced.
  auto record = std::dynamic_pointer_cast<ProjectRecord>(project);
  if (!record) throw FException("A project preview needs a project record");
  auto preview = std::make_shared<ProjectPreview>();
  PersistenceManager& pm = PersistenceManager::Instance();
  preview->Project = project;
  preview->Images = pm.GetProjectImages(*record, kSampleImages, false, false);
  preview->SubProjects = pm.GetProjectItemList(*record);
  preview->Name = record->ProjectName();
  preview->Id = project->Id;
  return preview;
}
