#pragma once
// The progress window of a batch export of branded images: as the album window, with one
// item per (page, size) pair, all sizes of a page before the next page, so the preview
// before item k shows page k div the number of sizes.

#include "export/ExportWindow.h"

class BatchExportWindow final : public ExportWindow {
 public:
  // A batch window over its run, which already holds the folder, the pages and the sizes;
  // content is the same page list (at least one page) and sizeCount the number of sizes (at
  // least one). The run gets the window's defaults when it starts: FixedHeight -1 and no
  // split spreads.
  BatchExportWindow(std::unique_ptr<ExportWindowRun> timerWorker,
                    std::vector<CanvasContentPtr> content, std::int32_t sizeCount);

 protected:
  void UpdateProgImg(std::int32_t item) override;

 private:
  std::int32_t SizeCount = 0;  // the number of export sizes
};
