/*
 * Forwards each request for a connection or lock to the manager instance current at that call,
 * keeping nothing here between calls.
 */
#include "database/ManagedDatabases.h"

#include "database/DatabaseManager.h"

SqlConnectionPtr ManagedDatabases::AppDataDb() { return DatabaseManager::Instance()->AppDataDb(); }

SqlConnectionPtr ManagedDatabases::ProjectDb() { return DatabaseManager::Instance()->ProjectDb(); }

SimpleLock& ManagedDatabases::AppDbLock() { return DatabaseManager::Instance()->AppDbLock(); }

SimpleLock& ManagedDatabases::ProjDbLock() { return DatabaseManager::Instance()->ProjDbLock(); }
