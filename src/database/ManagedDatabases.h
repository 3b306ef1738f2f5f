#pragma once
// The persistence's view of the database manager: connections and locks of the manager
// that DatabaseManager::Instance() gives at the time of each call, so one installation at
// start-up serves the whole run (and a test's reset manager too).

#include "persistence/DatabaseProvider.h"

class ManagedDatabases final : public DatabaseProvider {
 public:
  SqlConnectionPtr AppDataDb() override;
  SqlConnectionPtr ProjectDb() override;
  SimpleLock& AppDbLock() override;
  SimpleLock& ProjDbLock() override;
};
