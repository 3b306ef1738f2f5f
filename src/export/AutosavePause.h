#pragma once
// Holds the open project's autosave off while an export writes, and puts it back as it was
// found when the export is over, however it ends (a return, a failure, an exception): a
// timer that was running runs again with its period, one that was off stays off. An
// autosave firing in the middle of an export would save the project while the export reads
// it. Main thread only.

#include "platform/Timer.h"

class AutosavePause final {
 public:
  explicit AutosavePause(plat::Timer& timer);
  ~AutosavePause();
  AutosavePause(const AutosavePause&) = delete;
  AutosavePause& operator=(const AutosavePause&) = delete;

 private:
  plat::Timer& mTimer;  // the project's autosave timer
  bool mWasRunning;     // running when the export began
  int mPeriodMs;        // its period then
};
