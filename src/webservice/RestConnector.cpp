#include "webservice/RestConnector.h"

#include "database/SettingsManager.h"
#include "foundation/Debug.h"

bool RestConnector::IsOnline() {
  Debug::Info("", "Unable check online status via /health");
  return false;
}

std::optional<std::string> RestConnector::SendUserLog(const std::string& userId, const std::string&,
                                                      const std::string&, const std::string&) {
  Debug::Info("", "Unable to submit error log for user " + userId + ": ");
  return std::nullopt;
}

std::string RestConnector::UserId() {
  return SettingsManager::Instance()->GetPreference(SettingsManager::kUserID).ToText();
}
