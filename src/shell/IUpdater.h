#pragma once
// What the shell asks of the software updater, which lives in a layer above the shell and
// installs itself here at start-up. Until one is installed there is no update framework
// and no connection to the update host. Main thread only.

#include <memory>
#include <string>

class IUpdater {
 public:
  virtual ~IUpdater() = default;

  // Reads the update feed's address, hands the check to an update framework when present
  // and records the launch; an empty name means the executable's.
  virtual void Init(const std::string& applicationName) { (void)applicationName; }
  virtual void SetAutomaticallyCheckForUpdates(bool on) { (void)on; }
  // True when the update feed's host resolves to an address.
  virtual bool HasInternetConnection() { return false; }
  // Starts the update framework's user-initiated check; nothing without a framework.
  virtual void CheckForUpdates() {}

  static IUpdater& Instance();
  // Installs the updater every later Instance() returns; null restores the idle one.
  static void SetInstance(std::shared_ptr<IUpdater> updater);
};
