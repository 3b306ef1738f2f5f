#include "updater/UpdaterEngine.h"

#include "platform/Desktop.h"

void UpdaterEngine::Init(const std::string& applicationName) {
  mApplicationName = applicationName.empty() ? plat::Desktop::ExecutableName() : applicationName;
  for (const char* suffix : {".exe", ".app", ".debug"}) {
    const std::string s = suffix;
    if (mApplicationName.size() > s.size() && mApplicationName.ends_with(s))
      mApplicationName.erase(mApplicationName.size() - s.size());
  }
}
