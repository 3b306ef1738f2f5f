#include "database/ProjectPreview.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "database/ProjectQueries.h"
#include "database/ProjectRecord.h"
#include "foundation/FException.h"
#include "persistence/ClassInfo.h"
#include "persistence/PropertyInfo.h"
#include "platform/Picture.h"
#include "platform/imaging/ScaledPngDecode.h"

namespace {

// The previews holding their sample's thumbnails, drawn most recently first.
std::list<ProjectPreview*>& Shown() {
  // Never destroyed: previews held by other statics still leave it on their way out.
  static auto* const shown = new std::list<ProjectPreview*>;
  return *shown;
}

// The preview's records are the images layer's, above this one: they are reached through
// their mapped columns, as the project queries fill them.
const PropertyInfo* ColumnProperty(const PersistentObject& record, const char* column) {
  for (const auto& c : record.ClassDescription().Mapping().mColumns)
    if (c.mColumn == column) return c.mProperty;
  return nullptr;
}

Variant ColumnValue(const PersistentObject& record, const char* column) {
  const PropertyInfo* property = ColumnProperty(record, column);
  return property ? property->GetValue(record) : Variant();
}

int IntColumn(const PersistentObject& record, const char* column) {
  return static_cast<int>(ColumnValue(record, column).ToDouble());
}

void SetThumb(PersistentObject& record, const PicturePtr& thumb) {
  if (const PropertyInfo* property = ColumnProperty(record, "Thumb"))
    property->SetValue(record, Variant(thumb));
}

// The record lets its thumbnail go, and with it what it knew of the stored one: kept, that
// knowledge held the picture's allocation for every preview ever shown, and a save would have
// taken the empty column for a change and emptied the stored thumbnail.
void DropThumb(PersistentObject& record) {
  record.ForgetStoredPicture("Thumb", ColumnValue(record, "Thumb").ToPicture());
  SetThumb(record, nullptr);
}

// A thumbnail-sized picture of the image's shape (3:2 when its size is unknown), its short
// side that of a stored thumbnail.
PicturePtr Placeholder(const PersistentObject& record) {
  constexpr int kSide = 350, kLongest = 4 * kSide;
  const int width = IntColumn(record, "Width"), height = IntColumn(record, "Height");
  const bool known = width > 0 && height > 0;
  const double w = known ? width : 3, h = known ? height : 2;
  const double scale = kSide / std::min(w, h);
  PicturePtr picture = plat::Picture::Create(std::min(kLongest, static_cast<int>(w * scale)),
                                             std::min(kLongest, static_cast<int>(h * scale)));
  picture->Fill(plat::Color(ProjectPreview::kPlaceholderColor));
  return picture;
}

// The sample's thumbnail as the preview draws it: one larger than a photograph's (a
// panorama's, as long as 32,000 pixels) decoded scaled down to a photograph's thumbnail's
// pixels, its proportions kept; any other as it is stored, decoded here. Null when its bytes
// do not decode.
PicturePtr Shown(const PicturePtr& thumb) {
  const double pixels = static_cast<double>(thumb->Width()) * thumb->Height();
  if (pixels <= ProjectPreview::kMostSamplePixels) return thumb->HasPixels() ? thumb : nullptr;
  const double scale = std::sqrt(ProjectPreview::kMostSamplePixels / pixels);
  const QSize size(std::max(1, static_cast<int>(thumb->Width() * scale)),
                   std::max(1, static_cast<int>(thumb->Height() * scale)));
  QImage shown = plat::DecodePngScaled(thumb->ToPng(), size);
  return shown.isNull() ? nullptr : plat::Picture::FromImage(std::move(shown));
}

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
  LetPicturesGo();
  Images = ProjectQueries::GetProjectImages(RecordOf(Project), kSampleImages, false, false);
}

void ProjectPreview::UpdateSubProjects() {
  SubProjects = ProjectQueries::GetProjectItemList(RecordOf(Project));
  StoredPrintSizes = ProjectQueries::GetItemDataTexts(RecordOf(Project), kPrintSizeName);
}

ProjectPreview::~ProjectPreview() {
  if (mHasPictures) Shown().remove(this);
}

void ProjectPreview::ShowPictures() {
  std::list<ProjectPreview*>& shown = Shown();
  if (mHasPictures) {
    shown.remove(this);
    shown.push_front(this);
    return;
  }
  std::vector<PersistentObjectPtr> missing;
  for (const PersistentObjectPtr& image : Images)
    if (image && !ColumnValue(*image, "Thumb").ToPicture()) missing.push_back(image);
  if (Project && !missing.empty()) ProjectQueries::ReadSampleThumbs(RecordOf(Project), missing);
  // Decoded now, as they are about to be drawn: one whose bytes turn out damaged gets the
  // placeholder too.
  for (const PersistentObjectPtr& image : missing) {
    const PicturePtr thumb = ColumnValue(*image, "Thumb").ToPicture();
    const PicturePtr shown = thumb ? Shown(thumb) : nullptr;
    if (shown != thumb) DropThumb(*image);  // it no longer holds the stored one
    SetThumb(*image, shown ? shown : Placeholder(*image));
  }
  mFilled = std::move(missing);
  mHasPictures = true;
  shown.push_front(this);
  while (shown.size() > static_cast<size_t>(kPicturesKept)) shown.back()->LetPicturesGo();
}

void ProjectPreview::LetPicturesGo() {
  if (!mHasPictures) return;
  for (const PersistentObjectPtr& image : mFilled) DropThumb(*image);
  mFilled = {};
  mHasPictures = false;
  Shown().remove(this);
}

size_t ProjectPreview::PicturesHeld() { return Shown().size(); }
