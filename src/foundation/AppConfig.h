#pragma once
// The environment the application runs against, and every value that differs between
// environments. Development until the application object sets Production at start-up.
// Each value is computed on every call, so a change of configuration takes effect at once.
//
// The web-service hosts, the port and the update-feed host are settings (AppSettings),
// so no address is built into the program; Local points at this machine for tests.

#include <cstdint>
#include <filesystem>
#include <string>

class AppConfig {
 public:
  enum class EnumConfiguration : int32_t {
    Development = 0,
    Test = 1,
    Production = 2,
    Local = 3,
  };

  static EnumConfiguration Configuration();
  static void SetConfiguration(EnumConfiguration configuration);
  // "Development", "Test", "Production" or "Local".
  static std::string ConfigurationName(EnumConfiguration configuration);

  // The application database's file name in the application-data folder.
  static std::string AppDbFIleName();
  // The default projects folder inside Documents, created with its parents when missing.
  static std::filesystem::path DefaultProjectFolder();
  // "https://" + the configuration's web-service host + ":8443".
  static std::string ServerAddress();
  // ServerAddress without its scheme: the host and port, sent as the "Host" header.
  static std::string ServerHostName();
  // The update-feed host's base address + the configuration's feed folder +
  // "korvodesigner_mac.xml".
  static std::string UpdaterAddress();

  // Names of the settings behind the addresses.
  static std::string ServerHostSetting(EnumConfiguration configuration);
  static constexpr const char* kServerPortSetting = "ServerPort";
  static constexpr const char* kUpdateFeedHostSetting = "UpdateFeedHost";
};
