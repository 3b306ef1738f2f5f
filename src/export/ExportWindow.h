#pragma once
// The progress window of an album export. It owns the export run and starts it a moment
// after it is on screen (a one-shot 15 ms start timer, so the window appears before the
// first item is written), shows after every item the running count, the bar, the name of
// the file just written (emptied for an item marked "Error") and a preview of the page that
// comes next, and closes itself when the run reports Finished. It writes nothing itself
// and offers no way to stop the export: it handles no keys and has no close control.
//
// The caller may set SplitSpreads and FixedHeight between construction and display (they
// reach the run when it starts) and ProoferAdjustments at any time (it goes straight to
// the run), then shows the window modally; that call returns once the window has closed.
// Main thread only; the run's events and the start timer run from the event loop while
// the caller waits in its modal display.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportWindowRun.h"
#include "platform/ExportWindows.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

class CanvasContent;
using CanvasContentPtr = std::shared_ptr<CanvasContent>;

namespace plat {
class DesktopWindow;
}

class ExportWindow {
 public:
  // ---- construction
  // An album window over its run, which already holds the writer, the folder, the pages and
  // the album's cover and single-page flags; content is the same page list (at least one
  // page), one item a page. Drops the open project's proxies and shows the first preview.
  ExportWindow(std::unique_ptr<ExportWindowRun> timerWorker, std::vector<CanvasContentPtr> content);
  virtual ~ExportWindow();
  ExportWindow(const ExportWindow&) = delete;
  ExportWindow& operator=(const ExportWindow&) = delete;

  // ---- settings
  std::int32_t FixedHeight = -1;  // handed to the run when it starts
  bool SplitSpreads = false;      // handed to the run when it starts
  bool ProoferAdjustments() const;
  void SetProoferAdjustments(bool value);

  // ---- display
  // Shows the window modally, centred on the screen of the parent, and returns once the
  // export has finished and the window closed itself.
  void ShowModalWithin(plat::DesktopWindow* parent);
  // Closes the window; nothing on one that has already closed.
  void Close();
  // What the run has written so far, and what it could not.
  const ExportSummary& Summary() const { return mTimerWorker->Summary(); }

  // ---- the start timer's action: starts the run with a 15 ms period
  void StartTimer_Action();

 protected:
  // ---- construction for a derived window, which then calls Begin itself
  struct LayoutOnly {};
  ExportWindow(std::unique_ptr<ExportWindowRun> timerWorker, std::vector<CanvasContentPtr> content,
               LayoutOnly);
  // Binds the run, resets count, bar and file line for the item count, drops the proxies,
  // shows the preview of item 0 and arms the start timer.
  void Begin(std::int32_t itemCount);

  // ---- the run's events
  void Finished(ExportWindowRun& timer);
  // The preview of the item about to be written (the completed count); nothing once every
  // item is done, and the previous preview stays when the page gives no picture.
  virtual void UpdateProgImg(std::int32_t item);
  void UpdateUI(ExportWindowRun& timer, const ExportWindowRun::Notice& notice);

  // ---- helpers
  // The page drawn 300 pixels wide and fitted, whole and centred, into 250 x 150; null when
  // the page gives no picture.
  static plat::PicturePtr RenderPreview(const CanvasContentPtr& page);
  // Hands a preview to the picture area.
  void ShowPreview(const plat::PicturePtr& picture);
  // "<item now being written> of <item count>".
  std::string CountText() const;

  std::vector<CanvasContentPtr> mContent;         // the pages of the export, as the run has them
  std::int32_t mProgMax = 0;                      // the item count
  std::int32_t mProgVal = 0;                      // items completed (notices received)
  plat::PicturePtr mStartImage;                   // the preview last shown by the album window
  std::unique_ptr<ExportWindowRun> mTimerWorker;  // the run, owned here
  std::unique_ptr<plat::ExportWindows::Progress> mWindow;  // the controls on screen
  std::unique_ptr<plat::Timer> mStartTimer;                // one-shot start, 15 ms
};
