#pragma once
// One entry of the project map: a project with a sample of its images (up to 15, their
// sizes) and its sub-projects with their stored print sizes, read when the entry is made.
//
// The sample's thumbnails are read from the project's file when the preview is to be drawn
// (ShowPictures): the previews drawn most recently, at most kPicturesKept of them, keep
// theirs, and the one drawn longest ago lets its pictures go, so a home of a thousand
// projects holds a few previews' pictures, not all; each sample's thumbnail is held at most
// at a photograph's thumbnail's size (kMostSamplePixels). Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "persistence/PersistentObject.h"
#include "platform/NoCase.h"
#include "platform/imaging/PictureLimits.h"

struct ProjectPreview;
using ProjectPreviewPtr = std::shared_ptr<ProjectPreview>;

struct ProjectPreview {
  static constexpr int kSampleImages = 15;
  // Previews whose sample keeps its thumbnails in memory.
  static constexpr int kPicturesKept = 8;
  // The most pixels a sample image's thumbnail is drawn from: a photograph's thumbnail (350
  // on its shorter side, 2:3 at the longest). A stored thumbnail past it is decoded scaled
  // down to it, so a preview of panoramas holds what one of photographs does.
  static constexpr double kMostSamplePixels = plat::PictureLimits::kMostWholeThumbPixels;
  // What a sample image shows whose thumbnail is missing or does not decode.
  static constexpr std::uint32_t kPlaceholderColor = 0xD8D8D8u;

  ProjectPreview() = default;
  ~ProjectPreview();
  ProjectPreview(const ProjectPreview&) = delete;
  ProjectPreview& operator=(const ProjectPreview&) = delete;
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
  // Every sample image holds a thumbnail to draw: read from the project's own file when
  // not in memory (never from the open project's), a placeholder for one that is missing
  // or does not decode. The preview counts as the one drawn most recently.
  // A thumbnail that was in memory already stays as it is, here and in LetPicturesGo.
  void ShowPictures();
  // The sample's thumbnails go; the next ShowPictures reads them again. (The sample's
  // records are for drawing only: nothing saves them.)
  void LetPicturesGo();
  // Whether the sample holds its thumbnails.
  bool HasPictures() const { return mHasPictures; }
  // Previews holding their sample's thumbnails, over all previews.
  static size_t PicturesHeld();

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

 private:
  bool mHasPictures = false;
  std::vector<PersistentObjectPtr> mFilled;  // the images ShowPictures gave their thumbnail
};
