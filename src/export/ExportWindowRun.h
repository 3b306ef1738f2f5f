#pragma once
// What a progress window needs of the export timer it owns: the three settings it hands
// over, a way to start the ticks, and the two events it binds. The album and batch export
// timers implement it; the window creates its run, sets it up and owns it.
//
// Contract for an implementation: after each item it raises UpdateUI once with that item's
// notice; after the last item it stops its ticks and raises Finished in the same tick,
// straight after the last UpdateUI. Every file of the run, written or not, is in Summary
// by the time Finished is raised. Handlers may close the window that owns the run while
// they run. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "export/ExportSummary.h"
#include "toolkit/Event.h"

class ExportWindowRun {
 public:
  // One written item, as the progress window shows it.
  struct Notice {
    std::string FileName;  // the file just written (a split spread: both names, " and ")
    bool Error = false;    // a file of the item is missing after the write
  };

  virtual ~ExportWindowRun();

  // ---- settings handed over by the window when the export starts
  std::int32_t FixedHeight = -1;    // height of every rendered page; below 1 full resolution
  bool ProoferAdjustments = false;  // adapt the output for a proofer
  bool SplitSpreads = false;        // write each double page as two files

  // Starts the ticks, one item per period, repeating until the last item.
  virtual void StartRepeating(int periodMs) = 0;

  // What the run has written so far, and what it could not.
  const ExportSummary& Summary() const { return mSummary; }

  // ---- events the owner binds; each gets the run first
  Event<void(ExportWindowRun&, const Notice&)> UpdateUI;
  Event<void(ExportWindowRun&)> Finished;

 protected:
  // Runs one item's export. Whatever it throws is logged by sender as "<what> failed" and
  // marks the item "Error", so one bad item never ends the run before Finished. An item
  // that failed without noting a file in the summary is noted under fileName (or the
  // notice's own name, once the item gave one).
  Notice GuardedItem(const char* sender, const std::string& what, const std::string& fileName,
                     const std::function<Notice()>& exportItem);

  ExportSummary mSummary;  // every file of the run
};
