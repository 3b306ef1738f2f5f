#pragma once
// Drops the application-wide singletons that cache the main window, the settings, the
// database manager and its connections, the application's data and the log, so a case
// that starts them again (usually in a home of its own) sees none of an earlier case's
// (header only: the test executables that use it link the layers it names).

#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppData.h"
#include "foundation/Debug.h"
#include "persistence/SqlConnection.h"
#include "shell/MainFrame.h"

namespace testsupport {

inline void ResetApplicationSingletons() {
  MainFrame::ResetInstance();
  SettingsManager::ResetInstance();
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  AppData::Reset();
  Debug::Reset();
}

}  // namespace testsupport
