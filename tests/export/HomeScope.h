#pragma once
// A home folder of the test's own for as long as the scope lives, with or without a
// Pictures folder in it; the user's folders (and their configuration) are put back after.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/TestSupport.h"

class HomeScope final {
 public:
  explicit HomeScope(bool withPictures)
      : mHome(testsupport::FreshFolder("home")),
        mOldHome(Get("HOME")),
        mOldConfig(Get("XDG_CONFIG_HOME")) {
    if (withPictures) std::filesystem::create_directory(Pictures());
    ::setenv("HOME", mHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (mHome / ".config").c_str(), 1);
  }
  ~HomeScope() {
    Put("HOME", mOldHome);
    Put("XDG_CONFIG_HOME", mOldConfig);
  }
  HomeScope(const HomeScope&) = delete;
  HomeScope& operator=(const HomeScope&) = delete;

  const std::filesystem::path& Home() const { return mHome; }
  std::filesystem::path Pictures() const { return mHome / "Pictures"; }

 private:
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

  std::filesystem::path mHome;
  std::optional<std::string> mOldHome;
  std::optional<std::string> mOldConfig;
};
