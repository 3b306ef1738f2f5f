#pragma once
// One JPEG file linked into the open project: a row of table "Images". It keeps the link
// to the file (name, full path, modification date at import), the file's pixel size, the
// capture date, the thumbnail and the proxy.
//
// Lazy reads: a record read with only some columns (the project's image list comes without
// pictures) fills the rest on first use. A small field that is empty, none or 0 loads the
// row (without the proxy) before it answers; Thumb reads the thumbnail column alone when it
// is not in memory (which it may stop being again: ThumbCache bounds the thumbnails held);
// Proxy never loads. A field whose stored value is itself empty is
// loaded again at every read.
//
// Proxies: one count over all records tells how many proxies are held in memory; the
// Proxy setter and a lazy read keep it. Main thread only: the members that change the
// pictures assert it, since a record another thread stores must not change under it.

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "images/ImportedImage.h"
#include "images/ThumbCache.h"
#include "persistence/Date.h"
#include "persistence/PersistentObject.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

class Image;
using ImagePtr = std::shared_ptr<Image>;

class Image : public PersistentObject {
 public:
  static constexpr int kThumbSide = 350;  // shorter side of the thumbnail
  // Past this many proxies in memory, the next proxy load first drops every proxy of the
  // open project.
  static constexpr std::int32_t kMaxProxies = 150;

  // What the record asks of the project manager, which lives in a layer above and installs
  // it at start-up. Until then no project is open, nothing renders at full resolution and
  // there are no other proxies to drop.
  struct ProjectLink {
    std::function<bool()> HasProject;               // a project is open
    std::function<bool()> UseFullResolutionImages;  // an export renders for output
    std::function<void()> FlushProxies;             // drops the open project's proxies
  };
  static void SetProjectLink(ProjectLink link);

  Image() = default;
  // Drops the proxy, so the shared count follows.
  ~Image() override;

  // A new unsaved record from an imported proxy picture (which must be present): the
  // thumbnail is made from it, the sizes are the picture's (the import overwrites them
  // with the file's), and the file's date is taken when the path names a file.
  static ImagePtr FromPicture(const PicturePtr& picture, const std::string& fileName,
                              const std::filesystem::path& path, std::optional<Date> captureDate,
                              GuidPtr id = nullptr);

  // A new unsaved record from what the import read of a file: its proxy, thumbnail, full
  // size, name, path and dates.
  static ImagePtr FromImported(const ImportedImage& imported);

  // --- stored values, loading the row first when empty
  std::optional<Date> CaptureDate();
  void SetCaptureDate(std::optional<Date> value) { mCaptureDate = value; }
  std::string FileName();
  void SetFileName(std::string value) { mFileName = std::move(value); }
  // The full path of the file itself.
  std::string FolderPath();
  void SetFolderPath(std::string value) { mFolderPath = std::move(value); }
  std::optional<Date> LastModified();
  void SetLastModified(std::optional<Date> value) { mLastModified = value; }
  std::int32_t OriginalHeight();
  void SetOriginalHeight(std::int32_t value) { mOriginalHeight = value; }
  std::int32_t OriginalWidth();
  void SetOriginalWidth(std::int32_t value) { mOriginalWidth = value; }

  // --- derived sizes: the stored size, else the proxy's in memory, else the thumbnail's;
  // they never load the row. 0 when there is nothing to measure.
  std::int32_t Height();
  std::int32_t Width();

  // --- pictures
  // Reads the thumbnail column when none is in memory. The thumbnail counts as used, so it
  // stays decoded among the most recent ones (ThumbCache).
  PicturePtr Thumb();
  // Reads the thumbnail column ahead of use when none is in memory and the thumbnails held
  // leave room for it (ThumbCache), without counting as a use: the bytes come in, the
  // pixels are decoded when the thumbnail is first drawn.
  void PreloadThumb();
  // Lets the decoded pixels of a stored thumbnail go (whole, and those decoded at a drawn
  // size), keeping its bytes for the next draw; a thumbnail made from pixels (a fresh
  // import) stays as it is.
  void DropDecodedThumb();
  // The record was just stored with the thumbnail it holds: it counts among the stored
  // thumbnails held, as one read from the project does, so the bound lets it go in its turn.
  void HoldStoredThumb();
  // Lets the stored thumbnail go entirely, to be read from the project when next needed;
  // false, and it stays, when the thumbnail in memory is not known to be the stored one.
  bool ReleaseStoredThumb();
  // Lets the stored proxy go, to be read from the project when next needed, as a record
  // read without its lazy columns would have it; false, and it stays, when the proxy in
  // memory is not known to be the stored one.
  bool ReleaseStoredProxy();
  // Its project is closing: the stored pictures go (a thumbnail not known to be the stored
  // one keeps only its bytes) and the record no longer counts in ThumbCache.
  void LetPicturesGo();
  void SetThumb(PicturePtr value);
  // Whether the thumbnail is in memory (no load).
  bool HasThumb() const { return mThumb != nullptr; }
  // Whether the thumbnail in memory holds its whole pixels decoded (no load, not counted as
  // a use); those decoded at a drawn size do not count here.
  bool HasDecodedThumb() const { return mThumb && mThumb->IsDecoded(); }
  // The proxy in memory, or null; never loads.
  PicturePtr Proxy() const { return mProxy; }
  void SetProxy(PicturePtr value);
  // Records holding a proxy in memory, over all records.
  static std::int32_t ProxyCount();
  // Negative values are ignored.
  static void SetProxyCount(std::int32_t value);
  // The picture to draw at that size: the decoded file while an export renders at full
  // resolution, decoded only as large as it must be to cover width x height (null when it
  // does not decode, which the open UnreadableOriginals scope hears of; nothing is kept;
  // none while a read-ahead of originals only listens), else the thumbnail while no
  // proxy is in memory and the thumbnail covers the size and decodes, else ProxyPicture.
  // A stored thumbnail of more pixels than plat::PictureLimits::kMostWholeThumbPixels, not
  // decoded yet, is then decoded only as large as it must be to cover width x height, its
  // proportions kept: the record keeps that picture (decoded again when a larger one is
  // asked for), and it counts in ThumbCache as the thumbnail's decoded pixels, which
  // DropDecodedThumb lets go.
  virtual PicturePtr Picture(int width, int height);
  // The proxy, loaded with the row's lazy columns when not in memory; the thumbnail when no
  // project is open, the row holds none or its stored bytes turn out damaged (it is
  // decoded here, for whoever asks is about to draw it).
  virtual PicturePtr ProxyPicture();

  // --- file blocks (raw bytes; empty means not read yet, or none in the file)
  QByteArray ExifData;
  QByteArray XMPData;
  QByteArray ProfileData;
  // Drops the proxy and the three blocks; they are read again on demand.
  virtual void FlushProxy();
  // The file's blocks, each read from the file when empty (so a file without the block is
  // read again at every call).
  virtual QByteArray GetColorProfile();
  virtual QByteArray GetExifData();
  virtual QByteArray GetXMPData();
  virtual void UnloadMetaData();

  // --- the file
  // The file at FolderPath exists.
  virtual bool FileExists();
  // The file exists and its modification date equals LastModified. Doubtful cases are
  // decided and logged, once each time the answer's reason changes, not at every call.
  virtual bool FileCurrent();
  // Re-imports the file into this record (pictures, sizes, name, path, dates) and saves it;
  // false, and nothing changed, when the file does not decode.
  virtual bool UpdateFromFile(const plat::FolderItem& file);
  // Opens the file in the user's external editor (chosen first when none is set) and hands
  // the record to the application's watcher; a missing file or a failed launch is told to
  // the user in a message box.
  virtual void OpenEdit();

  // Counts a proxy the row brought in.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;
  // A stored thumbnail is never more than kThumbSide on its shorter side nor longer than a
  // picture's longest side, nor a stored proxy more than the proxy size on either side: a
  // stored picture claiming more is damaged, and refused before it is decoded.
  plat::EncodedCheck StoredPictureCheck(const std::string& column) const override;

  static void RegisterClass(Registry& registry);

 private:
  // Takes the file's pictures, sizes, name, path and dates of another record.
  void TakeFileState(Image& from);
  // The thumbnail, read when none is in memory, without counting as a use.
  const PicturePtr& StoredThumb();
  // The stored thumbnail decoded at the size drawn, as Picture describes, counted as a use;
  // null when it is to be drawn from its whole pixels (or there is none, or its bytes do
  // not decode).
  PicturePtr ThumbAtDrawnSize(int width, int height);
  // What the thumbnail takes in memory: its held size, its whole pixels when decoded from
  // stored bytes (or about to be: wholeDrawn), and those decoded at a drawn size.
  ThumbCache::Cost ThumbCost(bool wholeDrawn) const;
  // The part of each side of the original a picture covering width x height needs, 0 to 1.
  double DrawnFraction(int width, int height);
  void LoadMetaData();
  // Loads the row without the proxy when the record is stored somewhere.
  void LoadRow();

  std::optional<Date> mCaptureDate;   // column "CaptureDate"
  std::string mFileName;              // column "FileName"
  std::string mFolderPath;            // column "FolderPath"
  std::optional<Date> mLastModified;  // column "LastModified"
  std::int32_t mOriginalHeight = 0;   // column "Height"
  std::int32_t mOriginalWidth = 0;    // column "Width"
  PicturePtr mProxy;                  // column "Proxy", lazy
  PicturePtr mThumb;                  // column "Thumb"
  PicturePtr mDrawnThumb;             // mThumb decoded at the size last drawn, or null
  // The doubtful FileCurrent answer last logged (empty after a plain answer), so that a
  // repeated answer is not logged again.
  std::string mLoggedCurrency;
};
