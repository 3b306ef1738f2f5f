#include "database/ProjectPreview.h"

#include "database/ProjectQueries.h"
#include "database/ProjectRecord.h"
#include "foundation/FException.h"

namespace {

const ProjectRecord& RecordOf(const PersistentObjectPtr& project) {
  auto record = std::dynamic_pointer_cast<ProjectRecord>(project);
  if (!record) throw FException("A project preview needs a project record");
  return *record;
}

}  // namespace

ProjectPreviewPtr ProjectPreview::Make(const PersistentObjectPtr& project) {
  const ProjectRecord& record = RecordOf(project);
  auto preview = std::make_shared<ProjectPreview>();
  preview->Project = project;
  preview->UpdateImages();
  preview->UpdateSubProjects();
  preview->Name = record.ProjectName();
  preview->Id = project->Id;
  return preview;
}

ProjectPreviewPtr ProjectPreview::FromRows(
    const PersistentObjectPtr& project, std::vector<PersistentObjectPtr> images,
    std::vector<PersistentObjectPtr> subProjects,
    std::map<std::string, std::string, plat::NoCaseLess> printSizes) {
  const ProjectRecord& record = RecordOf(project);
  auto preview = std::make_shared<ProjectPreview>();
  preview->Project = project;
  preview->Images = std::move(images);
  preview->SubProjects = std::move(subProjects);
  preview->StoredPrintSizes = std::move(printSizes);
  preview->Name = record.ProjectName();
  preview->Id = project->Id;
  return preview;
}

ProjectPreviewPtr ProjectPreview::Make(const std::filesystem::path& file) {
  PersistentObjectPtr project = ProjectQueries::GetProject(file);
  return project ? Make(project) : nullptr;
}

void ProjectPreview::UpdateImages() {
  Images = ProjectQueries::GetProjectImages(RecordOf(Project), kSampleImages, false, false);
}

void ProjectPreview::UpdateSubProjects() {
  SubProjects = ProjectQueries::GetProjectItemList(RecordOf(Project));
  StoredPrintSizes = ProjectQueries::GetItemDataTexts(RecordOf(Project), kPrintSizeName);
}
