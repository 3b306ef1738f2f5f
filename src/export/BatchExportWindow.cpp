/*
 * Turns a batch run into a progress range of pages times sizes and finds an item's page by integer
 * division: with 3 sizes, items 3 to 5 preview page 1.
 */
#include "export/BatchExportWindow.h"

BatchExportWindow::BatchExportWindow(std::unique_ptr<ExportWindowRun> timerWorker,
                                     std::vector<CanvasContentPtr> content, std::int32_t sizeCount)
    : ExportWindow(std::move(timerWorker), std::move(content), LayoutOnly{}), SizeCount(sizeCount) {
  Begin(static_cast<std::int32_t>(mContent.size()) * SizeCount);
}

void BatchExportWindow::UpdateProgImg(std::int32_t item) {
  // Without the size check, the division below could divide by zero.
  if (item >= mProgMax || SizeCount < 1) return;
  const auto page = static_cast<std::size_t>(item / SizeCount);
  if (page >= mContent.size()) return;
  if (auto preview = RenderPreview(mContent[page])) ShowPreview(preview);
}
