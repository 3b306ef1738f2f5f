#pragma once
// The batch export of branded images: every page is written once for every export size,
// one (page, size) item per tick, all sizes of a page before the next page. Each size has
// its own sub-folder, longest side, format, quality and resolution; a JPEG file carries the
// photograph's own profile, EXIF block (marked upright, without the original's thumbnail and
// with the written size) and XMP packet; each file is named after its photograph.
//
// The base name is made one safe file-name component (no separators, control characters or
// leading dots), so every file lands inside its size's folder. Two photographs of one base
// name in one run do not overwrite each other: within a size's folder the later one gets
// " (2)", " (3)" and so on. Failures are reported per item as in
// the album run, and Finished always comes.
//
// While an item is written, the originals of the next few items decode on worker threads
// (learned from their frames, a few decodes at most waiting), so the run is not held up
// by one decode after another; the files are the same bytes either way. A run destroyed
// midway abandons the decodes not begun and waits for those under way; each file is
// written whole or not at all. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/BatchExportSize.h"
#include "export/ExportTimer.h"
#include "images/OriginalsPrefetch.h"
#include "platform/FreedBuffersKept.h"

class BatchExportTimer : public ExportTimer {
 public:
  std::vector<BatchExportSizePtr> ExportSizes;  // the sizes of every page, in this order
  // Items learned beyond the one being written, so their originals decode meanwhile; 0 draws
  // each item with its own decode, as it comes.
  std::int32_t ItemsAhead = kItemsAhead;
  static constexpr std::int32_t kItemsAhead = 3;

  BatchExportTimer();
  ~BatchExportTimer() override;

  // The photograph's file name without its extension, wherever it recurs ("IMG.JPG.jpg" gives
  // "IMG"); the whole name when nothing would remain.
  static std::string BaseName(const std::string& fileName);
  // A branded page's picture on a fresh off-screen canvas, its longer side the size's
  // MaxSize (below 1: full resolution).
  static plat::PicturePtr RenderAtSize(const CanvasContentPtr& page, const BatchExportSize& size);

  // The read-ahead of the items learned and not yet written.
  const OriginalsPrefetch& ReadAhead() const { return *mAhead; }

 protected:
  void RunLogic() override;

 private:
  // The tick's work for item k; may throw.
  Notice ExportItem(std::int32_t item);
  // The item's page and size; null members when either is missing.
  std::pair<CanvasContentPtr, BatchExportSizePtr> ItemAt(std::int32_t item) const;
  // Learns the items up to `ItemsAhead` past `item` that are not learned yet.
  void LearnAhead(std::int32_t item);
  // The item's picture, its original from the read-ahead.
  plat::PicturePtr RenderItem(std::int32_t item, const CanvasContentPtr& page,
                              const BatchExportSize& size);
  // The base name made unique within the folder among the files of this run.
  std::string UniqueName(const std::filesystem::path& folder, const std::string& base,
                         const std::string& extension);

  std::map<std::filesystem::path, std::set<std::string>> mWritten;  // names taken per folder
  std::unique_ptr<OriginalsPrefetch> mAhead;  // the originals of the items learned
  std::unique_ptr<plat::FreedBuffersKept> mKeptFreed;  // while the run's items are written
  std::int32_t mLearned = 0;                  // the items before this one are learned
};
