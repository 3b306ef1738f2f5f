#pragma once
// One JPEG file linked into the open project: a row of table "Images". It keeps the link
// to the file (name, full path, modification date at import), the file's pixel size, the
// capture date, the thumbnail and the proxy.
//
// Lazy reads: a record read with only some columns (the project's image list comes without
// pictures) fills the rest on first use. A small field that is empty, none or 0 loads the
// row (without the proxy) before it answers; Thumb reads the thumbnail column alone when it
// is not in memory; Proxy never loads. A field whose stored value is itself empty is
// loaded again at every read.
//
// Proxies: one count over all records tells how many proxies are held in memory; the
// Proxy setter and a lazy read keep it. Main thread only.

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "persistence/Date.h"
#include "persistence/PersistentObject.h"
#include "platform/Picture.h"

class Image;
using ImagePtr = std::shared_ptr<Image>;

class Image : public PersistentObject {
 public:
  static constexpr int kThumbSide = 350;  // shorter side of the thumbnail

  Image() = default;
  // Drops the proxy, so the shared count follows.
  ~Image() override;

  // A new unsaved record from an imported proxy picture (which must be present): the
  // thumbnail is made from it, the sizes are the picture's (the import overwrites them
  // with the file's), and the file's date is taken when the path names a file.
  static ImagePtr FromPicture(const PicturePtr& picture, const std::string& fileName,
                              const std::filesystem::path& path, std::optional<Date> captureDate,
                              GuidPtr id = nullptr);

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

  // --- pictures
  // Reads the thumbnail column when none is in memory.
  PicturePtr Thumb();
  void SetThumb(PicturePtr value) { mThumb = std::move(value); }
  // Whether the thumbnail is in memory (no load).
  bool HasThumb() const { return mThumb != nullptr; }
  // The proxy in memory, or null; never loads.
  PicturePtr Proxy() const { return mProxy; }
  void SetProxy(PicturePtr value);
  // Records holding a proxy in memory, over all records.
  static std::int32_t ProxyCount();
  // Negative values are ignored.
  static void SetProxyCount(std::int32_t value);

  // --- file blocks (raw bytes; empty means not read yet, or none in the file)
  QByteArray ExifData;
  QByteArray XMPData;
  QByteArray ProfileData;
  // Drops the proxy and the three blocks; they are read again on demand.
  virtual void FlushProxy();
  // The file's embedded ICC profile, read from the file when empty.
  virtual QByteArray GetColorProfile();
  virtual void UnloadMetaData();

  // Counts a proxy the row brought in.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  static void RegisterClass(Registry& registry);

 private:
  void LoadThumb();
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
};
