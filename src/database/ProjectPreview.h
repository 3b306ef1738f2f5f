#pragma once
// One entry of the project map: a project with a sample of its images (up to 15, with
// thumbnails) and its sub-projects with their stored print sizes, read when the entry is made.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "persistence/PersistentObject.h"
#include "platform/NoCase.h"

struct ProjectPreview;
using ProjectPreviewPtr = std::shared_ptr<ProjectPreview>;

struct ProjectPreview {
  static constexpr int kSampleImages = 15;
  // The setting under which a sub-project stores its size text.
  static constexpr const char* kPrintSizeName = "PrintSize";

  // Reads the sample and the sub-projects of a project record (which implements ProjectRecord).
  static ProjectPreviewPtr Make(const PersistentObjectPtr& project);
  // A preview of rows already read: the sample of images, the sub-projects and their stored
  // size texts.
  static ProjectPreviewPtr FromRows(
      const PersistentObjectPtr& project, std::vector<PersistentObjectPtr> images,
      std::vector<PersistentObjectPtr> subProjects,
      std::map<std::string, std::string, plat::NoCaseLess> printSizes);
  // The preview of the project stored in a file; null (the read is logged) when the file
  // holds no readable project.
  static ProjectPreviewPtr Make(const std::filesystem::path& file);

  // Read the sample again, e.g. after images were imported into the project.
  void UpdateImages();
  // Read the sub-project rows again.
  void UpdateSubProjects();

  GuidPtr Id;                                    // the project's id
  std::vector<PersistentObjectPtr> Images;       // up to 15 images: sizes and thumbnails
  std::string Name;                              // the project's name
  PersistentObjectPtr Project;                   // the project record
  std::vector<PersistentObjectPtr> SubProjects;  // plain sub-project records
  // The print size text each sub-project stores (its setting "PrintSize"), by its id text:
  // the plain records carry no settings, and lists of the projects' sizes read them here
  // rather than open every project file again.
  std::map<std::string, std::string, plat::NoCaseLess> StoredPrintSizes;
  // Only the file is known yet, its reading under way: Name is the file's name, Project a
  // record that knows only its file, Id null and the lists empty. The project map replaces
  // the entry once the file is read.
  bool Pending = false;
};
