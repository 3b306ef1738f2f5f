#pragma once
// The software updater as the application shell uses it today. There is no update
// framework beside the executable and no update feed is read yet, so there is never a
// connection to the update host: Check for Updates says so, and nothing runs in the
// background.

#include <string>

#include "shell/IUpdater.h"

class UpdaterEngine : public IUpdater {
 public:
  void Init(const std::string& applicationName) override;
  void SetAutomaticallyCheckForUpdates(bool on) override { mAutomaticChecks = on; }
  bool AutomaticallyCheckForUpdates() const { return mAutomaticChecks; }

 private:
  std::string mApplicationName;  // the executable's name when none was given
  bool mAutomaticChecks = false;
};
