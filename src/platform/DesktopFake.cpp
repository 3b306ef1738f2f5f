/*
 * Records requests in order and starts nothing.
 */
#include "platform/DesktopFake.h"

namespace plat {

bool DesktopFake::OpenUrl(const std::string& url) {
  mUrls.push_back(url);
  return !RefusesUrls;
}

bool DesktopFake::Launch(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments) {
  // A refused program leaves no record, whereas a refused address is recorded.
  if (!IsExecutableFile(program)) return false;
  mLaunched.push_back({program, arguments});
  return true;
}

void DesktopFake::Quit(int exitCode) { mQuits.push_back(exitCode); }

}  // namespace plat
