#include "export/ExportWindowRun.h"

#include <exception>

#include "foundation/Debug.h"

ExportWindowRun::~ExportWindowRun() = default;

ExportWindowRun::Notice ExportWindowRun::GuardedItem(const char* sender, const std::string& what,
                                                     const std::function<Notice()>& exportItem) {
  Notice notice;
  try {
    notice = exportItem();
  } catch (const std::exception& e) {
    Debug::Error(sender, what + " failed: " + e.what());
    notice.Error = true;
  } catch (...) {
    Debug::Error(sender, what + " failed");
    notice.Error = true;
  }
  return notice;
}
