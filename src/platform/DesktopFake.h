#pragma once
// Desktop services for tests: records what the program asked for and starts nothing.
// Launch applies the same check as the real service, so a test sees which programs
// would have been refused.

#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace plat {

class DesktopFake final : public Desktop {
 public:
  struct Launched {
    std::filesystem::path program;
    std::vector<std::string> arguments;
  };

  // Records the address; false while RefusesUrls, as on a desktop without a browser.
  bool OpenUrl(const std::string& url) override;
  bool Launch(const std::filesystem::path& program,
              const std::vector<std::string>& arguments) override;
  void Quit(int exitCode) override;

  bool RefusesUrls = false;

  const std::vector<std::string>& OpenedUrls() const { return mUrls; }
  const std::vector<Launched>& LaunchedPrograms() const { return mLaunched; }
  // The exit codes of every quit request, in order.
  const std::vector<int>& QuitRequests() const { return mQuits; }

 private:
  std::vector<std::string> mUrls;   // every address opened
  std::vector<Launched> mLaunched;  // every program that would have started
  std::vector<int> mQuits;          // every quit request
};

}  // namespace plat
