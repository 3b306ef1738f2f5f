/*
 * Passes RegisterOnce one callback in which each record class describes itself; a new stored
 * record class needs its own line there.
 */
#include "database/DatabaseClasses.h"

#include "database/BatchExportSize.h"
#include "database/Company.h"
#include "database/Preference.h"
#include "database/PrintSize.h"
#include "database/UserInfo.h"
#include "persistence/Registry.h"

void DatabaseClasses::Register() {
  Registry::Instance().RegisterOnce("DatabaseClasses", [](Registry& registry) {
    Preference::RegisterClass(registry);
    UserInfo::RegisterClass(registry);
    Company::RegisterClass(registry);
    PrintSize::RegisterClass(registry);
    BatchExportSize::RegisterClass(registry);
  });
}
