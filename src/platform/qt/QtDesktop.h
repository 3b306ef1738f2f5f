#pragma once
// The desktop services over QDesktopServices, QProcess and the Qt event loop.

#include "platform/Desktop.h"

namespace plat {

class QtDesktop final : public Desktop {
 public:
  bool OpenUrl(const std::string& url) override;
  bool Launch(const std::filesystem::path& program,
              const std::vector<std::string>& arguments) override;
  void Quit(int exitCode) override;
};

}  // namespace plat
