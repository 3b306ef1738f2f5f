/*
 * Drives the progress display of an export from two sources of control: a one-shot timer that
 * starts the run, and the run's notices, which move the count, bar and preview forward.
 * Construction stores the pages and the run, then Begin binds the events before arming the start
 * timer. mProgVal ties the display together, being both the number of finished items and the
 * position of the item previewed next. The run's Finished event closes the window.
 */
#include "export/ExportWindow.h"

#include "canvas/KorvoCanvas.h"
#include "images/ImageHelper.h"
#include "pages/CanvasContent.h"
#include "projects/ProjectManager.h"

namespace {

constexpr int kStartDelayMs = 15;   // lets the window come up before the first item
constexpr int kRunPeriodMs = 15;    // one item per tick
constexpr int kRenderWidth = 300;   // the page is drawn this wide, at its own proportions
constexpr int kPreviewWidth = 250;  // the picture area
constexpr int kPreviewHeight = 150;

}  // namespace

// Begin calls the virtual UpdateProgImg, and during this constructor that call reaches only this
// class's version. A derived window therefore takes the LayoutOnly constructor and calls Begin
// from its own.
ExportWindow::ExportWindow(std::unique_ptr<ExportWindowRun> timerWorker,
                           std::vector<CanvasContentPtr> content)
    : ExportWindow(std::move(timerWorker), std::move(content), LayoutOnly{}) {
  Begin(static_cast<std::int32_t>(mContent.size()));
}

ExportWindow::ExportWindow(std::unique_ptr<ExportWindowRun> timerWorker,
                           std::vector<CanvasContentPtr> content, LayoutOnly)
    : mContent(std::move(content)),
      mTimerWorker(std::move(timerWorker)),
      mWindow(plat::ExportWindows::CreateProgress()),
      mStartTimer(plat::TimerService::Instance().CreateTimer()) {
  // The start timer and the run belong to the window, so neither outlives it.
  mStartTimer->Action = [this] { StartTimer_Action(); };
}

ExportWindow::~ExportWindow() {
  // Members are destroyed in reverse order of declaration, the controls before the run, so a
  // handler still bound could reach controls that are gone.
  mTimerWorker->UpdateUI.Unbind();
  mTimerWorker->Finished.Unbind();
}

void ExportWindow::Begin(std::int32_t itemCount) {
  mTimerWorker->UpdateUI.Bind(
      [this](ExportWindowRun& timer, const ExportWindowRun::Notice& notice) {
        UpdateUI(timer, notice);
      });
  mTimerWorker->Finished.Bind([this](ExportWindowRun& timer) { Finished(timer); });
  mProgVal = 0;
  mProgMax = itemCount;
  mWindow->SetBar(mProgMax, 0);
  mWindow->SetCountText(CountText());
  mWindow->SetFileLine("");
  ProjectManager::Instance()->FlushProxies();
  // Needs mProgMax already set: with its initial 0 the range check would return at once and no
  // first preview would show.
  UpdateProgImg(0);
  mStartTimer->Start(kStartDelayMs, false);
}

bool ExportWindow::ProoferAdjustments() const { return mTimerWorker->ProoferAdjustments; }

void ExportWindow::SetProoferAdjustments(bool value) { mTimerWorker->ProoferAdjustments = value; }

void ExportWindow::ShowModalWithin(plat::DesktopWindow* parent) {
  mWindow->ShowModalWithin(parent);
}

void ExportWindow::Close() { mWindow->Close(); }

void ExportWindow::StartTimer_Action() {
  // Both settings are copied once, here, so a change made after the start no longer reaches the
  // run.
  mTimerWorker->SplitSpreads = SplitSpreads;
  mTimerWorker->FixedHeight = FixedHeight;
  mTimerWorker->StartRepeating(kRunPeriodMs);
}

void ExportWindow::Finished(ExportWindowRun&) { Close(); }

void ExportWindow::UpdateProgImg(std::int32_t item) {
  if (item >= mProgMax || item >= static_cast<std::int32_t>(mContent.size())) return;
  if (auto preview = RenderPreview(mContent[static_cast<std::size_t>(item)])) {
    ShowPreview(preview);
    mStartImage = preview;
  }
}

void ExportWindow::UpdateUI(ExportWindowRun&, const ExportWindowRun::Notice& notice) {
  // Counting first lets the text and the preview speak of the next item: after the second notice
  // of five the value is 2, the text "3 of 5" and the preview that of index 2.
  ++mProgVal;
  mWindow->SetCountText(CountText());
  mWindow->SetBar(mProgMax, mProgVal);
  mWindow->SetFileLine(notice.Error ? std::string() : notice.FileName + " complete");
  UpdateProgImg(mProgVal);
  mWindow->Repaint();
}

plat::PicturePtr ExportWindow::RenderPreview(const CanvasContentPtr& page) {
  auto canvas = KorvoCanvas::Create();
  canvas->SetPage(page);
  canvas->ExportMode = true;
  auto picture = canvas->RenderToImage(kRenderWidth, -1);
  if (!picture) return nullptr;
  return ImageHelper::MakeThumbnailAtSize(picture, kPreviewWidth, kPreviewHeight, false);
}

void ExportWindow::ShowPreview(const plat::PicturePtr& picture) { mWindow->SetPreview(picture); }

std::string ExportWindow::CountText() const {
  return std::to_string(mProgVal + 1) + " of " + std::to_string(mProgMax);
}
