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
// the album run, and Finished always comes. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/BatchExportSize.h"
#include "export/ExportTimer.h"

class BatchExportTimer : public ExportTimer {
 public:
  std::vector<BatchExportSizePtr> ExportSizes;  // the sizes of every page, in this order

  // The photograph's file name without its extension, wherever it recurs ("IMG.JPG.jpg" gives
  // "IMG"); the whole name when nothing would remain.
  static std::string BaseName(const std::string& fileName);

 protected:
  void RunLogic() override;

 private:
  // The tick's work for item k; may throw.
  Notice ExportItem(std::int32_t item);
  // The base name made unique within the folder among the files of this run.
  std::string UniqueName(const std::filesystem::path& folder, const std::string& base,
                         const std::string& extension);

  std::map<std::filesystem::path, std::set<std::string>> mWritten;  // names taken per folder
};
