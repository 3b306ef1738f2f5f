#include "database/ProjectPreview.h"

#include "database/ProjectQueries.h"
#include "database/ProjectRecord.h"
#include "foundation/FException.h"

ProjectPreviewPtr ProjectPreview::Make(const PersistentObjectPtr& project) {
  auto record = std::dynamic_pointer_cast<ProjectRecord>(project);
  if (!record) throw FException("A project preview needs a project record");
  auto preview = std::make_shared<ProjectPreview>();
  preview->Project = project;
  preview->Images = ProjectQueries::GetProjectImages(*record, kSampleImages, false, false);
  preview->SubProjects = ProjectQueries::GetProjectItemList(*record);
  preview->Name = record->ProjectName();
  preview->Id = project->Id;
  return preview;
}
