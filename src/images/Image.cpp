#include "images/Image.h"

#include <QString>
#include <atomic>

#include "database/ProjectQueries.h"
#include "foundation/Extensions.h"
#include "images/ImageHelper.h"
#include "persistence/Registry.h"
#include "platform/FolderItem.h"
#include "platform/imaging/JpegCodec.h"

namespace fs = std::filesystem;

namespace {

std::int32_t gProxyCount = 0;  // main thread only, as every record

std::optional<Date> fileDate(const fs::path& path) {
  const auto written = plat::FolderItem(path).ModificationDate();
  return written ? std::optional<Date>(Date::FromLocalTime(*written)) : std::nullopt;
}

}  // namespace

Image::~Image() { SetProxy(nullptr); }

ImagePtr Image::FromPicture(const PicturePtr& picture, const std::string& fileName,
                            const fs::path& path, std::optional<Date> captureDate, GuidPtr id) {
  auto image = PersistentObject::New<Image>(std::move(id));
  image->mThumb = ImageHelper::ScalePictureToMin(picture, kThumbSide, false);
  image->SetProxy(picture);
  image->mOriginalHeight = picture->Height();
  image->mOriginalWidth = picture->Width();
  image->mFileName = fileName;
  image->mFolderPath = path.string();
  image->mCaptureDate = captureDate;
  if (Extensions::CheckPath(path.string())) image->mLastModified = fileDate(path);
  return image;
}

void Image::LoadRow() {
  if (Id) Load(false);
}

std::optional<Date> Image::CaptureDate() {
  if (!mCaptureDate) LoadRow();
  return mCaptureDate;
}

std::string Image::FileName() {
  if (mFileName.empty()) LoadRow();
  return mFileName;
}

std::string Image::FolderPath() {
  if (mFolderPath.empty()) LoadRow();
  return mFolderPath;
}

std::optional<Date> Image::LastModified() {
  if (!mLastModified) LoadRow();
  return mLastModified;
}

std::int32_t Image::OriginalHeight() {
  if (mOriginalHeight == 0) LoadRow();
  return mOriginalHeight;
}

std::int32_t Image::OriginalWidth() {
  if (mOriginalWidth == 0) LoadRow();
  return mOriginalWidth;
}

PicturePtr Image::Thumb() {
  if (!mThumb) LoadThumb();
  return mThumb;
}

void Image::LoadThumb() {
  if (Id) mThumb = ProjectQueries::GetThumbImage(*Id);
}

void Image::SetProxy(PicturePtr value) {
  if (value && !mProxy) ++gProxyCount;
  if (!value && mProxy && gProxyCount > 0) --gProxyCount;
  mProxy = std::move(value);
}

std::int32_t Image::ProxyCount() { return gProxyCount; }

void Image::SetProxyCount(std::int32_t value) {
  if (value >= 0) gProxyCount = value;
}

void Image::FlushProxy() {
  SetProxy(nullptr);
  UnloadMetaData();
}

void Image::UnloadMetaData() {
  ExifData.clear();
  ProfileData.clear();
  XMPData.clear();
}

QByteArray Image::GetColorProfile() {
  if (ProfileData.isEmpty()) LoadMetaData();
  return ProfileData;
}

void Image::LoadMetaData() {
  const std::string path = FolderPath();
  if (path.empty()) return;
  plat::JpegReadOptions options;
  options.decodePixels = false;
  const plat::JpegReadResult read = plat::JpegCodec::Read(QString::fromStdString(path), options);
  ExifData = read.exif;
  XMPData = read.xmp;
  ProfileData = read.iccProfile;
}

void Image::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  const bool hadProxy = mProxy != nullptr;
  PersistentObject::FromRecord(rs, includeLazy, takeCachedCopy);
  if (includeLazy && !hadProxy && mProxy) ++gProxyCount;
}

void Image::RegisterClass(Registry& registry) {
  using namespace Map;
  registry.cls<Image, PersistentObject>("Image")
      .attr("table", "Images")
      .field<&Image::mCaptureDate>("CaptureDate", Stored("CaptureDate"))
      .field<&Image::mFileName>("FileName", Stored("FileName"))
      .field<&Image::mFolderPath>("FolderPath", Stored("FolderPath"))
      .field<&Image::mLastModified>("LastModified", Stored("LastModified"))
      .field<&Image::mOriginalHeight>("OriginalHeight", Stored("Height"))
      .field<&Image::mOriginalWidth>("OriginalWidth", Stored("Width"))
      .field<&Image::mProxy>("Proxy", {Persist(), Column("Proxy"), Lazy()})
      .field<&Image::mThumb>("Thumb", Stored("Thumb"));
}

void Image::SetProjectLink(ProjectLink) {}
std::int32_t Image::Height() { return mOriginalHeight; }
std::int32_t Image::Width() { return mOriginalWidth; }
PicturePtr Image::Picture(int, int) { return ProxyPicture(); }
PicturePtr Image::ProxyPicture() { return mProxy ? mProxy : Thumb(); }
QByteArray Image::GetExifData() { return ExifData; }
QByteArray Image::GetXMPData() { return XMPData; }
bool Image::FileExists() { return false; }
bool Image::FileCurrent() { return false; }
bool Image::UpdateFromFile(const plat::FolderItem&) { return false; }
void Image::OpenEdit() {}
