/*
 * Forwards log lines to Debug under one shared sender.
 */
#include "database/DatabaseLog.h"

#include "foundation/Debug.h"
#include "foundation/FException.h"

void DatabaseLog::Info(std::string_view message) { Debug::Info(kSender, message); }

void DatabaseLog::Error(std::string_view message) { Debug::Error(kSender, message); }

void DatabaseLog::Fail(std::string_view logText, std::string_view exceptionText,
                       std::string_view dbMessage) {
  // The texts are joined without a separator, so any space or colon must come from the caller.
  Error(std::string(logText) + std::string(dbMessage));
  throw FException(std::string(exceptionText) + std::string(dbMessage));
}
