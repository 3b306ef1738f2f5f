#include "images/Image.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "database/ProjectQueries.h"
#include "foundation/Debug.h"
#include "foundation/Extensions.h"
#include "images/ImageHelper.h"
#include "images/OriginalsPrefetch.h"
#include "images/UnreadableOriginals.h"
#include "images/ThumbCache.h"
#include "persistence/Registry.h"
#include "platform/Desktop.h"
#include "platform/FolderItem.h"
#include "platform/MessageBox.h"
#include "platform/NoCase.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/ScaledPngDecode.h"
#include "shell/App.h"

namespace fs = std::filesystem;

namespace {

std::int32_t gProxyCount = 0;  // main thread only, as every record
Image::ProjectLink gProject;   // installed at start-up

constexpr std::string_view kSender = "Image";
// What the editor message reports when the editor could not be started at all: there is
// no exit status of a program that never ran.
constexpr int kNotStarted = -1;

std::optional<Date> fileDate(const fs::path& path) {
  const auto written = plat::FolderItem(path).ModificationDate();
  return written ? std::optional<Date>(Date::FromLocalTime(*written)) : std::nullopt;
}

std::optional<Date> dateOf(const QDateTime& moment) {
  if (!moment.isValid()) return std::nullopt;
  return Date::FromLocalTime(
      std::chrono::system_clock::time_point(std::chrono::milliseconds(moment.toMSecsSinceEpoch())));
}

// The date alone, in the desktop's short date form.
std::string abbreviated(const Date& date) {
  return QLocale::system()
      .toString(QDate(date.Year(), date.Month(), date.Day()), QLocale::ShortFormat)
      .toStdString();
}

// The preference holds no program: empty, or the word "default" in any letter case.
bool noEditor(const std::string& editor) {
  return editor.empty() || plat::SameNoCase(editor, "default");
}

// The thumbnail's pixels once decoded, as its size declares them before.
std::int64_t DecodedSize(const plat::Picture& thumb) {
  return std::int64_t{4} * thumb.Width() * thumb.Height();
}

// What a thumbnail read from the project takes in memory before it is decoded: its stored
// bytes, or its pixels when it was decoded at once.
std::int64_t HeldSize(const plat::Picture& thumb) {
  const std::int64_t encoded = thumb.EncodedSize();
  return encoded > 0 ? encoded : DecodedSize(thumb);
}

// The size a picture of width x height is decoded at to cover a drawing of at least
// drawnWidth x drawnHeight, its proportions kept; never larger than it is.
QSize CoveringSize(int width, int height, int drawnWidth, int drawnHeight) {
  const double scale =
      std::min(1.0, std::max(double(drawnWidth) / width, double(drawnHeight) / height));
  return {std::clamp(static_cast<int>(std::ceil(width * scale)), 1, width),
          std::clamp(static_cast<int>(std::ceil(height * scale)), 1, height)};
}

}  // namespace

void Image::SetProjectLink(ProjectLink link) { gProject = std::move(link); }

Image::~Image() {
  // A record goes on the main thread only: its proxy count and the thumbnail cache are there.
  SetProxy(nullptr);
  ThumbCache::Forget(*this);
}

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

ImagePtr Image::FromImported(const ImportedImage& imported) {
  // The import made the thumbnail already; scaling the proxy again would only cost time.
  auto image = PersistentObject::New<Image>();
  image->mThumb = imported.Thumb;
  image->SetProxy(imported.Proxy);
  image->mOriginalHeight = imported.OriginalHeight;
  image->mOriginalWidth = imported.OriginalWidth;
  image->mFileName = imported.FileName.toStdString();
  image->mFolderPath = imported.FolderPath.toStdString();
  image->mCaptureDate = dateOf(imported.CaptureDate);
  image->mLastModified = dateOf(imported.LastModified);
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

std::int32_t Image::Height() {
  if (mOriginalHeight > 0) return mOriginalHeight;
  if (mProxy) return mProxy->Height();
  const PicturePtr& thumb = StoredThumb();
  return thumb ? thumb->Height() : 0;
}

std::int32_t Image::Width() {
  if (mOriginalWidth > 0) return mOriginalWidth;
  if (mProxy) return mProxy->Width();
  const PicturePtr& thumb = StoredThumb();
  return thumb ? thumb->Width() : 0;
}

PicturePtr Image::Thumb() {
  if (StoredThumb()) ThumbCache::Used(*this, ThumbCost(true));
  return mThumb;
}

ThumbCache::Cost Image::ThumbCost(bool wholeDrawn) const {
  ThumbCache::Cost cost{HeldSize(*mThumb), 0};
  if (mThumb->EncodedSize() > 0 && (wholeDrawn || mThumb->IsDecoded()))
    cost.mDecoded = DecodedSize(*mThumb);
  if (mDrawnThumb) cost.mDecoded += DecodedSize(*mDrawnThumb);
  return cost;
}

PicturePtr Image::ThumbAtDrawnSize(int width, int height) {
  const PicturePtr& thumb = StoredThumb();
  // Pixels already decoded whole (or made from pixels) cost nothing more to draw from.
  if (!thumb || thumb->IsDecoded() || width < 1 || height < 1) return nullptr;
  if (std::int64_t{thumb->Width()} * thumb->Height() <= plat::PictureLimits::kMostWholeThumbPixels)
    return nullptr;
  if (thumb->Width() < width || thumb->Height() < height) return nullptr;
  const QSize size = CoveringSize(thumb->Width(), thumb->Height(), width, height);
  if (size == QSize(thumb->Width(), thumb->Height())) return nullptr;
  if (!mDrawnThumb || mDrawnThumb->Width() < size.width() ||
      mDrawnThumb->Height() < size.height()) {
    mDrawnThumb = nullptr;
    // The whole picture is decoded for a moment first: the budget makes room for it before,
    // as for a thumbnail drawn whole, rather than holding it on top of a full budget.
    ThumbCache::Used(*this, ThumbCost(true));
    // Bytes that do not decode are told of where the whole thumbnail is decoded.
    QImage drawn = plat::DecodePngScaled(thumb->ToPng(), size);
    if (drawn.isNull()) return nullptr;
    mDrawnThumb = plat::Picture::FromImage(std::move(drawn));
  }
  ThumbCache::Used(*this, ThumbCost(false));
  return mDrawnThumb;
}

void Image::PreloadThumb() {
  if (!mThumb && ThumbCache::HasRoomToReadAhead()) StoredThumb();
}

const PicturePtr& Image::StoredThumb() {
  if (mThumb || !Id) return mThumb;
  ThumbCache::AssertMainThread();
  // Read as the record's own column, so that the record knows the thumbnail for the stored
  // one and may let it go again (ReleaseStoredThumb) without a save losing it.
  mThumb = ProjectQueries::GetThumbImage(*this);
  if (mThumb) ThumbCache::Held(*this, HeldSize(*mThumb));
  return mThumb;
}

void Image::HoldStoredThumb() {
  if (mThumb && Id) ThumbCache::Held(*this, HeldSize(*mThumb));
}

bool Image::ReleaseStoredThumb() {
  ThumbCache::AssertMainThread();
  if (!mThumb || !ForgetStoredPicture("Thumb", mThumb)) return false;
  mThumb = nullptr;
  mDrawnThumb = nullptr;
  return true;
}

bool Image::ReleaseStoredProxy() {
  ThumbCache::AssertMainThread();
  if (!mProxy || !ForgetStoredPicture("Proxy", mProxy)) return false;
  SetProxy(nullptr);
  return true;
}

void Image::LetPicturesGo() {
  if (!ReleaseStoredThumb()) DropDecodedThumb();
  FlushProxy();
  ThumbCache::Forget(*this);
}

void Image::DropDecodedThumb() {
  ThumbCache::AssertMainThread();
  mDrawnThumb = nullptr;
  if (!mThumb || !mThumb->IsDecoded()) return;
  PicturePtr undecoded = mThumb->Undecoded();
  if (!undecoded) return;
  RebindStoredPicture("Thumb", mThumb, undecoded);
  mThumb = std::move(undecoded);
}

void Image::SetThumb(PicturePtr value) {
  ThumbCache::AssertMainThread();
  mThumb = std::move(value);
  mDrawnThumb = nullptr;
}

void Image::SetProxy(PicturePtr value) {
  ThumbCache::AssertMainThread();
  if (value && !mProxy) ++gProxyCount;
  if (!value && mProxy && gProxyCount > 0) --gProxyCount;
  mProxy = std::move(value);
}

std::int32_t Image::ProxyCount() { return gProxyCount; }

void Image::SetProxyCount(std::int32_t value) {
  if (value >= 0) gProxyCount = value;
}

PicturePtr Image::Picture(int width, int height) {
  if (gProject.UseFullResolutionImages && gProject.UseFullResolutionImages()) {
    const std::string path = FolderPath();
    const double fraction = DrawnFraction(width, height);
    // A page learned first composes nothing, so it gets no picture (not even a stored
    // thumbnail, which would cost a read of the project); drawn for real, its originals come
    // from the decodes that started in between.
    if (OriginalsPrefetch::Listening(path, fraction)) return nullptr;
    bool prefetched = false;
    PicturePtr original = OriginalsPrefetch::Take(path, fraction, prefetched);
    // A decode read ahead answers only for a path the check lets through, as one made here.
    if (!Extensions::CheckPath(path))
      original = nullptr;
    else if (!prefetched)
      original = ImageHelper::ImportPictureAtLeast(plat::FolderItem(path), fraction);
    if (!original) UnreadableOriginals::Note(FileName());
    return original;
  }
  if (!mProxy) {
    if (PicturePtr drawn = ThumbAtDrawnSize(width, height)) return drawn;
    const PicturePtr thumb = Thumb();
    if (thumb && thumb->Width() >= width && thumb->Height() >= height && thumb->HasPixels())
      return thumb;
  }
  return ProxyPicture();
}

double Image::DrawnFraction(int width, int height) {
  // Asked for no size, or the file's size unknown: the whole picture, as it always was.
  const std::int32_t fullWidth = OriginalWidth(), fullHeight = OriginalHeight();
  if (width < 1 || height < 1 || fullWidth < 1 || fullHeight < 1) return 1;
  return std::min(1.0, std::max(double(width) / fullWidth, double(height) / fullHeight));
}

PicturePtr Image::ProxyPicture() {
  if (!mProxy) {
    if (gProxyCount > kMaxProxies && gProject.FlushProxies) gProject.FlushProxies();
    if (!gProject.HasProject || !gProject.HasProject()) return Thumb();
    if (Id) Load(true);
  }
  // A proxy whose stored bytes turn out damaged stands as one the row could not give.
  return mProxy && mProxy->HasPixels() ? mProxy : Thumb();
}

void Image::FlushProxy() {
  // The stored proxy goes as an unread column, so a later save leaves the row's copy; a
  // plain drop would look like a proxy taken away and the save would clear it.
  if (!ReleaseStoredProxy()) SetProxy(nullptr);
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

QByteArray Image::GetExifData() {
  if (ExifData.isEmpty()) LoadMetaData();
  return ExifData;
}

QByteArray Image::GetXMPData() {
  if (XMPData.isEmpty()) LoadMetaData();
  return XMPData;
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

bool Image::FileExists() {
  const std::string path = FolderPath();
  return Extensions::CheckPath(path) && plat::FolderItem(path).Exists();
}

bool Image::FileCurrent() {
  if (!FileExists()) {
    mLoggedCurrency.clear();
    return false;
  }
  const std::optional<Date> onDisk = fileDate(FolderPath());
  const std::optional<Date> stored = LastModified();
  if (onDisk == stored) {
    mLoggedCurrency.clear();
    return true;
  }
  std::string line = "File " + FileName();
  bool current = false;
  if (!stored) {
    line += " has no LastModified date, assumed not current.";
  } else if (!onDisk) {
    line += " assumed current: Imported " + abbreviated(*stored) + ", modification date nil.";
    current = true;
  } else {
    line += " not current: Imported " + abbreviated(*stored) + ", modified " + abbreviated(*onDisk);
  }
  // Grids and checks ask again and again; the log only needs to hear of a new answer.
  if (line != mLoggedCurrency) Debug::Info(kSender, line);
  mLoggedCurrency = std::move(line);
  return current;
}

bool Image::UpdateFromFile(const plat::FolderItem& file) {
  const auto imported = ImageHelper::ImportPictureToImageMBS(file, true, {}, true);
  if (!imported) return false;
  const ImagePtr fresh = FromImported(*imported);
  Image before;
  before.TakeFileState(*this);
  TakeFileState(*fresh);
  if (!Save()) {
    // The row still holds the old file; the record goes on showing it too.
    TakeFileState(before);
    return false;
  }
  FlushProxy();
  return true;
}

void Image::TakeFileState(Image& from) {
  SetProxy(from.mProxy);
  mThumb = from.mThumb;
  mDrawnThumb = from.mDrawnThumb;
  mOriginalHeight = from.mOriginalHeight;
  mOriginalWidth = from.mOriginalWidth;
  mFileName = from.mFileName;
  mFolderPath = from.mFolderPath;
  mCaptureDate = from.mCaptureDate;
  mLastModified = from.mLastModified;
}

void Image::OpenEdit() {
  if (!FileExists()) {
    plat::MessageBox::Alert(
        "Unable to find original image at " + FolderPath() +
        "\n\nGo to Edit->Manage Images->Re-Sync to update from the new location");
    return;
  }
  App* app = App::Instance();
  if (!app || !app->UserPrefs) return;
  if (noEditor(app->UserPrefs->EditAppPath)) app->ChooseEditor();
  const std::string editor = app->UserPrefs->EditAppPath;
  if (noEditor(editor)) return;
  // The editor gets the path as one argument, never through a shell, so no character of
  // either path is read as syntax.
  if (!plat::Desktop::Instance().Launch(editor, {FolderPath()})) {
    plat::MessageBox::Alert(
        "Error while launching photo editing application. (Shell error code:  " +
        std::to_string(kNotStarted) +
        ")\n\nPlease verify locations of image and editing application");
    return;
  }
  const auto self = std::dynamic_pointer_cast<PersistentObject>(weak_from_this().lock());
  if (app->ImageWatcher && self) app->ImageWatcher->AddImage(self);
}

void Image::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  const bool hadProxy = mProxy != nullptr;
  const PicturePtr thumb = mThumb;
  PersistentObject::FromRecord(rs, includeLazy, takeCachedCopy);
  if (includeLazy && !hadProxy && mProxy) ++gProxyCount;
  // The pixels decoded at a drawn size stand for the thumbnail they came from: the row read
  // again may hold another (a copy of this record stored it).
  if (mThumb != thumb) mDrawnThumb = nullptr;
}

plat::EncodedCheck Image::StoredPictureCheck(const std::string& column) const {
  plat::EncodedCheck check = PersistentObject::StoredPictureCheck(column);
  // The largest the import makes on either side: a thumbnail is kThumbSide on its shorter
  // side, and a panorama's as long as the longest side a picture may have; a proxy is at
  // most kProxySize on its longer side.
  if (column == "Thumb") {
    check.mMaxShorterSide = kThumbSide;
    check.mMaxLongerSide = ImageHelper::kMaxSide;
  }
  if (column == "Proxy") {
    check.mMaxLongerSide = ImageHelper::kProxySize;
    check.mMaxShorterSide = ImageHelper::kProxySize;
  }
  return check;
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
