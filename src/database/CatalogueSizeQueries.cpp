/*
 * Both questions run a SELECT that stops at the first matching row, so the answer is whether the
 * record set holds one. They differ in who owns the connection and how a failure travels: the
 * first opens its own session and returns no value, the second uses the caller's connection and
 * throws.
 */
#include "database/CatalogueSizeQueries.h"

#include "database/DatabaseManager.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "persistence/DatabaseSession.h"
#include "persistence/IdStatement.h"

namespace {

constexpr const char* kSender = "CatalogueSizeQueries";

}  // namespace

std::optional<bool> CatalogueSizeQueries::HasSizeWithoutLab() {
  // The manager is kept beside the session, so the lock outlives a reset of the singleton.
  DatabaseManagerPtr manager = DatabaseManager::Available();
  SqlConnectionPtr shared;
  try {
    if (manager) shared = manager->AppDataDb();
  } catch (const std::exception&) {
    // Dropping the manager sends an exception from AppDataDb() down the same path as having no
    // manager.
    manager = nullptr;
  }
  if (!manager) {
    Debug::Error(kSender, "Could Not Connect to Application Database");
    return std::nullopt;
  }
  DatabaseSession session(manager->AppDbLock(), shared);
  if (!session.Connect()) {
    Debug::Error(kSender, "Could Not Connect to Application Database");
    return std::nullopt;
  }
  // A NULL CompanyId does not satisfy the equality, so only a stored empty id counts here.
  RecordSetPtr rows =
      session->Select("SELECT Id FROM PrintSizes WHERE CompanyId = ? AND Name NOT LIKE ? LIMIT 1",
                      {SqlValue(Guid::EmptyGuid()), SqlValue(kUserNamePattern)});
  if (!rows) {
    Debug::Error(kSender, "PrintSizes without a lab: " + session->ErrorMessage());
    return std::nullopt;
  }
  return !rows->AtEnd();
}

bool CatalogueSizeQueries::IsUsersOwnSize(SqlConnection& db, const Guid& id) {
  IdStatement query =
      MatchingId("SELECT Id FROM PrintSizes WHERE ", "\"Id\"",
                 " AND COALESCE(CompanyId, ?) = ? AND Name LIKE ? LIMIT 1", id.GuidString());
  // Appended in the order of the tail's question marks: the COALESCE fallback, the id compared
  // with, the name pattern.
  query.params.push_back(SqlValue(Guid::EmptyGuid()));
  query.params.push_back(SqlValue(Guid::EmptyGuid()));
  query.params.push_back(SqlValue(kUserNamePattern));
  RecordSetPtr rows = db.Select(query.sql, query.params);
  if (!rows) {
    Debug::Error(kSender, "PrintSizes of the user: " + db.ErrorMessage());
    throw FException("Could not read the print size's row: " + db.ErrorMessage());
  }
  return !rows->AtEnd();
}
