#pragma once
// A home folder of the test's own for as long as the scope lives, with or without a
// Pictures folder in it; the user's folders (and their configuration) are put back after.

#include <filesystem>

#include "common/ScopedEnv.h"
#include "common/TestSupport.h"

class HomeScope final {
 public:
  explicit HomeScope(bool withPictures)
      : mHome(MadeHome(withPictures)),
        mHomeVar("HOME", mHome.string()),
        mConfigVar("XDG_CONFIG_HOME", (mHome / ".config").string()) {}

  const std::filesystem::path& Home() const { return mHome; }
  std::filesystem::path Pictures() const { return mHome / "Pictures"; }

 private:
  static std::filesystem::path MadeHome(bool withPictures) {
    auto home = testsupport::FreshFolder("home");
    if (withPictures) std::filesystem::create_directory(home / "Pictures");
    return home;
  }

  std::filesystem::path mHome;
  testsupport::ScopedEnv mHomeVar;
  testsupport::ScopedEnv mConfigVar;
};
