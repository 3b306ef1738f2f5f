#include "foundation/AppConfig.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "foundation/Extensions.h"
#include "foundation/FileError.h"
#include "platform/FolderItem.h"
#include "platform/PrivateFiles.h"
#include "platform/SpecialFolders.h"

namespace {

using Config = AppConfig::EnumConfiguration;

std::atomic<Config> gConfiguration{Config::Development};

struct Values {
  const char* name;
  const char* dbFileName;
  const char* projectFolder;  // inside Documents
  const char* defaultHost;    // default of the host setting
  const char* feedFolder;
};

// Hosts under the reserved ".example" domain stand in until the real ones are configured
// in the settings file; Local is this machine, where tests run a server of their own.
const Values& valuesOf(Config c) {
  static const Values kDevelopment{"Development", "KSAppData-Dev.ksa",
                                   "KorvoSoftware/KorvoVovovoda/Develop",
                                   "dev.korvosoftware.example", "kdd-develop/updater/"};
  static const Values kTest{"Test", "KSAppData-Test.ksa", "KorvoSoftware/KorvoVovovoda/Test",
                            "test.korvosoftware.example", "kdd-test/updater/"};
  static const Values kProduction{"Production", "KSAppData.ksa",
                                  "KorvoSoftware/KorvoVovovoda/Projects",
                                  "api.korvosoftware.example", "kdd-production/updater/"};
  static const Values kLocal{"Local", "KSAppData-Dev.ksa", "KorvoSoftware/KorvoVovovoda/Develop",
                             "127.0.0.1", "kdd-develop/updater/"};
  switch (c) {
    case Config::Test: return kTest;
    case Config::Production: return kProduction;
    case Config::Local: return kLocal;
    default: return kDevelopment;
  }
}

constexpr const char* kDefaultPort = "8443";
constexpr const char* kDefaultFeedHost = "updates.korvosoftware.example";

}  // namespace

AppConfig::EnumConfiguration AppConfig::Configuration() { return gConfiguration.load(); }

void AppConfig::SetConfiguration(EnumConfiguration configuration) {
  gConfiguration.store(configuration);
  Debug::Print("Application Configuration: " + ConfigurationName(configuration));
}

std::string AppConfig::ConfigurationName(EnumConfiguration configuration) {
  return valuesOf(configuration).name;
}

std::string AppConfig::AppDbFIleName() { return valuesOf(Configuration()).dbFileName; }

std::filesystem::path AppConfig::DefaultProjectFolder() {
  auto documents = std::make_shared<plat::FolderItem>(plat::SpecialFolders::Documents());
  const std::string folder = valuesOf(Configuration()).projectFolder;
  try {
    std::error_code ec;
    const bool existed = std::filesystem::is_directory(documents->Path() / folder, ec);
    // A new account may have no Documents folder yet: the whole path is made, so the walk
    // below starts from a folder that is there.
    std::filesystem::create_directories(documents->Path(), ec);
    const std::filesystem::path made = Extensions::CreatePath(documents, folder)->Path();
    // The projects folder the application makes is its owner's alone; one that was there
    // (or the Documents folder itself) keeps the mode its owner gave it.
    if (!existed && !folder.empty()) plat::PrivateFiles::MakeFolder(made);
    return made;
  } catch (const FileError&) {
    // The caller checks the folder and tells the user; the path is still the one to use.
    return documents->Path() / folder;
  }
}

std::string AppConfig::ServerHostSetting(EnumConfiguration configuration) {
  return std::string("ServerHost") + valuesOf(configuration).name;
}

std::string AppConfig::ServerAddress() {
  const Config c = Configuration();
  return "https://" + AppSettings::Get(ServerHostSetting(c), valuesOf(c).defaultHost) + ":" +
         AppSettings::Get(kServerPortSetting, kDefaultPort);
}

std::string AppConfig::ServerHostName() {
  const std::string address = ServerAddress();
  const size_t scheme = address.find("://");
  return scheme == std::string::npos ? address : address.substr(scheme + 3);
}

std::string AppConfig::UpdaterAddress() {
  // The feed tells the updater what to download and run, so it is fetched over HTTPS only.
  return "https://" + AppSettings::Get(kUpdateFeedHostSetting, kDefaultFeedHost) + "/" +
         valuesOf(Configuration()).feedFolder + "korvodesigner_mac.xml";
}
