#include "database/DatabaseKeys.h"

#include "foundation/AppSettings.h"

std::string DatabaseKeys::AppKey() { return AppSettings::Get(kAppKeySetting, kDefaultAppKey); }

std::string DatabaseKeys::ProjectKey() {
  return AppSettings::Get(kProjectKeySetting, kDefaultProjectKey);
}
